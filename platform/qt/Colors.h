// Colours as the program stores them: $00BBGGRR values and negative constants that name a
// system colour, resolved at drawing time from the application's palette.
#pragma once

#include <cstdint>

#include <QColor>

using TColor = std::int32_t;

// Fixed colours, $00BBGGRR.
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clMaroon = 0x000080;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clOlive = 0x008080;
inline constexpr TColor clNavy = 0x800000;
inline constexpr TColor clPurple = 0x800080;
inline constexpr TColor clTeal = 0x808000;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clYellow = 0x00FFFF;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clFuchsia = 0xFF00FF;
inline constexpr TColor clAqua = 0xFFFF00;
inline constexpr TColor clWhite = 0xFFFFFF;

// System colours: the high byte marks them, the low byte is the classic colour index.
inline constexpr TColor clSystemColor = static_cast<TColor>(0xFF000000u);
inline constexpr TColor clWindow = clSystemColor | 5;
inline constexpr TColor clWindowText = clSystemColor | 8;
inline constexpr TColor clBtnFace = clSystemColor | 15;
inline constexpr TColor clBtnShadow = clSystemColor | 16;
inline constexpr TColor clGrayText = clSystemColor | 17;
inline constexpr TColor clBtnText = clSystemColor | 18;
inline constexpr TColor clBtnHighlight = clSystemColor | 20;
inline constexpr TColor clInfoText = clSystemColor | 23;
inline constexpr TColor clInfoBk = clSystemColor | 24;

// Helpers in the manner of the classic drawing interface, under names of our own: the
// system headers of one platform define RGB and GetRValue as macros.
namespace Gdi {

constexpr TColor Rgb(int red, int green, int blue)
{
    return static_cast<TColor>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}
constexpr int RedOf(TColor rgb)
{
    return rgb & 0xFF;
}
constexpr int GreenOf(TColor rgb)
{
    return (rgb >> 8) & 0xFF;
}
constexpr int BlueOf(TColor rgb)
{
    return (rgb >> 16) & 0xFF;
}

// The $00BBGGRR value a colour stands for now: system colours are looked up in the
// application's palette (button, light, dark, disabled text, base, ...); an unknown system
// colour gives black.
TColor ColorToRGB(TColor color);

} // namespace Gdi

QColor ToQColor(TColor color);
TColor FromQColor(const QColor& color);
