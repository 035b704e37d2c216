// Resolution of system colours from the application's palette, and conversion to Qt colours.
#include "platform/qt/Colors.h"

#include <QGuiApplication>
#include <QPalette>

namespace {

// The palette entry that plays the part of each system colour on this toolkit.
struct SystemColorRole {
    TColor color;
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

constexpr SystemColorRole SystemColorRoles[] = {
    {clWindow, QPalette::Active, QPalette::Base},
    {clWindowText, QPalette::Active, QPalette::Text},
    {clBtnFace, QPalette::Active, QPalette::Button},
    {clBtnShadow, QPalette::Active, QPalette::Dark},
    {clGrayText, QPalette::Disabled, QPalette::Text},
    {clBtnText, QPalette::Active, QPalette::ButtonText},
    {clBtnHighlight, QPalette::Active, QPalette::Light},
    {clInfoText, QPalette::Active, QPalette::ToolTipText},
    {clInfoBk, QPalette::Active, QPalette::ToolTipBase},
};

} // namespace

TColor Gdi::ColorToRGB(TColor color)
{
    if (color >= 0)
        return color & 0xFFFFFF;
    for (const SystemColorRole& entry : SystemColorRoles)
        if (entry.color == color)
            return FromQColor(QGuiApplication::palette().color(entry.group, entry.role));
    return clBlack;
}

QColor ToQColor(TColor color)
{
    const TColor rgb = Gdi::ColorToRGB(color);
    return QColor(Gdi::RedOf(rgb), Gdi::GreenOf(rgb), Gdi::BlueOf(rgb));
}

TColor FromQColor(const QColor& color)
{
    const QColor c = color.toRgb();
    return Gdi::Rgb(c.red(), c.green(), c.blue());
}
