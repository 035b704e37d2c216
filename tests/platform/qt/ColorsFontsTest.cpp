// Colours in $00BBGGRR order with system colours from the palette, and fonts with their
// metric-compatible stand-ins.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>

#include "platform/qt/Colors.h"
#include "platform/qt/Fonts.h"
#include "tests/support/TestPalette.h"

// Checks the conversion between TColor and QColor, the lookup of system colours in the application
// palette, and the step from TFont to the font Qt really uses. In a TColor red is the lowest byte,
// so 0x00CEFFFF is red 255, green 255 and blue 206. The palette belongs to the whole application:
// the system colours expect TestPalette to be set already, and the test that changes it puts it
// back. The family checks need the expected fonts to be installed.
TEST(Colors, FixedColoursKeepRedInTheLowByte)
{
    EXPECT_EQ(ToQColor(clMaroon), QColor(128, 0, 0));
    EXPECT_EQ(ToQColor(clLime), QColor(0, 255, 0));
    EXPECT_EQ(ToQColor(clYellow), QColor(255, 255, 0));
    EXPECT_EQ(ToQColor(clSilver), QColor(192, 192, 192));
    EXPECT_EQ(ToQColor(0x00CEFFFF), QColor(255, 255, 206));
    EXPECT_EQ(FromQColor(QColor(255, 255, 128)), 0x0080FFFF);
}

TEST(Colors, SystemColoursFollowTheApplicationPalette)
{
    // The last two rows name no palette entry: system index 99 gives black, and 0x7F123456 just
    // loses its high byte.
    const struct {
        TColor system;
        TColor expected;
    } cases[] = {
        {clBtnFace, TestBtnFace},      {clBtnHighlight, TestBtnHighlight},
        {clBtnShadow, TestBtnShadow},  {clGrayText, TestGrayText},
        {clWindow, TestWindow},        {clWindowText, clBlack},
        {clSystemColor | 99, clBlack}, {0x7F123456, 0x123456},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Gdi::ColorToRGB(c.system), c.expected) << std::hex << c.system;
    }

    QPalette changed = TestPalette();
    changed.setColor(QPalette::Button, QColor(10, 20, 30));
    QApplication::setPalette(changed);
    // The lookup must read the palette at the time of the call; a colour remembered from the loop
    // above would fail here.
    EXPECT_EQ(Gdi::ColorToRGB(clBtnFace), Gdi::Rgb(10, 20, 30));
    QApplication::setPalette(TestPalette());
}

TEST(Fonts, MissingFamiliesGetTheirMetricTwins)
{
    const struct {
        const char* name;
        const char* family;
    } cases[] = {
        {"Arial", "Liberation Sans"},       {"Arial Narrow", "Liberation Sans Narrow"},
        {"Courier New", "Liberation Mono"}, {"MS Sans Serif", "Liberation Sans"},
        {"DejaVu Sans", "DejaVu Sans"},
    };
    for (const auto& c : cases) {
        const QFont font = ToQFont(TFont(c.name, -19, fsBold | fsItalic));
        // QFontInfo tells which font was matched, whereas QFont would only repeat the request.
        const QFontInfo info(font);
        EXPECT_EQ(info.family(), QString::fromLatin1(c.family)) << c.name;
        EXPECT_EQ(info.pixelSize(), 19) << c.name;
        EXPECT_TRUE(info.bold() && info.italic()) << c.name;
    }
}

TEST(Fonts, HeightsInPixelsAndPoints)
{
    const TFont standard;
    EXPECT_EQ(standard.Name, "MS Sans Serif");
    EXPECT_EQ(standard.Height, -11);
    EXPECT_EQ(standard.Size(), 8);
    EXPECT_EQ(standard.Color, clWindowText);

    TFont font("Arial", -13);
    font.SetSize(10);
    // The values fit 96 pixels per inch: 10 points are 10 * 96 / 72 = 13.3, rounded to 13, and the
    // standard 8 points are 10.7, rounded to 11. The minus sign marks a height without the cell's
    // extra room, which ToQFont takes as the pixel size.
    EXPECT_EQ(font.Height, -13);
    EXPECT_EQ(ToQFont(font).pixelSize(), 13);

    // A positive height is the whole cell, ascent plus descent.
    const QFontMetrics cell(ToQFont(TFont("Arial", 22)));
    // One pixel of tolerance, as the metrics are whole numbers and the pixel size must be chosen
    // to fit the cell.
    EXPECT_NEAR(cell.ascent() + cell.descent(), 22, 1);
}
