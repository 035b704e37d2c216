// The palette the controls' tests run with, and the colours its system roles give.
#pragma once

#include <QPalette>

#include "platform/qt/Colors.h"

// Gives system roles fixed, mutually different colours, named here so that tests can compare
// painted pixels with them exactly.
inline constexpr TColor TestBtnFace = Gdi::Rgb(212, 208, 200);
inline constexpr TColor TestBtnHighlight = Gdi::Rgb(250, 250, 240);
inline constexpr TColor TestBtnShadow = Gdi::Rgb(120, 110, 100);
inline constexpr TColor TestGrayText = Gdi::Rgb(150, 140, 130);
// One step of blue away from pure white, so an exact comparison tells it from a hard-coded white.
inline constexpr TColor TestWindow = Gdi::Rgb(255, 255, 254);

inline QPalette TestPalette()
{
    QPalette palette;
    palette.setColor(QPalette::Button, ToQColor(TestBtnFace));
    palette.setColor(QPalette::Light, ToQColor(TestBtnHighlight));
    palette.setColor(QPalette::Dark, ToQColor(TestBtnShadow));
    // Only the disabled group is changed; the calls without a group set all groups.
    palette.setColor(QPalette::Disabled, QPalette::Text, ToQColor(TestGrayText));
    palette.setColor(QPalette::Base, ToQColor(TestWindow));
    palette.setColor(QPalette::Window, ToQColor(Gdi::Rgb(230, 230, 230)));
    palette.setColor(QPalette::WindowText, ToQColor(clBlack));
    return palette;
}
