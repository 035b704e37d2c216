// The program's own pictures: sizes, colour counts, transparency of the pushpin glyph.
#include "PinGlyph.h"
#include "ProgramIcon.h"

#include <QImage>
#include <QSet>

#include <gtest/gtest.h>

namespace {

struct TPixels {
    int Colours = 0; // distinct colours of the visible pixels
    int Opaque = 0;
    int Transparent = 0;
    int Olive = 0;
};

TPixels Count(const QPixmap& pixmap)
{
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    QSet<QRgb> colours;
    TPixels pixels;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb rgb = image.pixel(x, y);
            if (qAlpha(rgb) == 0) {
                ++pixels.Transparent;
                continue;
            }
            ++pixels.Opaque;
            pixels.Olive += (rgb & 0xFFFFFF) == 0x808000;
            colours.insert(rgb);
        }
    pixels.Colours = int(colours.size());
    return pixels;
}

TEST(PinGlyph, FourImagesWithOliveTransparent)
{
    for (TPinState state : {psUp, psDisabled, psPressed, psDown}) {
        const QPixmap pixmap = PinGlyph(state);
        ASSERT_EQ(pixmap.size(), QSize(16, 16)) << state;
        const TPixels pixels = Count(pixmap);
        EXPECT_LT(pixels.Colours, 16) << state; // with the transparent olive: at most 16
        EXPECT_EQ(pixels.Olive, 0) << state;
        if (state == psDisabled) {
            EXPECT_EQ(pixels.Opaque, 0);
        } else {
            EXPECT_GT(pixels.Opaque, 60) << state;
            EXPECT_GT(pixels.Transparent, 40) << state;
        }
    }
    EXPECT_EQ(PinGlyph(psPressed).toImage(), PinGlyph(psDown).toImage());
    EXPECT_NE(PinGlyph(psUp).toImage(), PinGlyph(psDown).toImage());
}

TEST(PinGlyph, IconShowsUpWhenOffAndDownWhenOn)
{
    const QIcon icon = PinGlyphIcon();
    auto image = [&](QIcon::Mode mode, QIcon::State state) {
        return icon.pixmap(QSize(16, 16), 1.0, mode, state)
            .toImage()
            .convertToFormat(QImage::Format_ARGB32);
    };
    auto expected = [](TPinState state) {
        return PinGlyph(state).toImage().convertToFormat(QImage::Format_ARGB32);
    };
    EXPECT_EQ(image(QIcon::Normal, QIcon::Off), expected(psUp));
    EXPECT_EQ(image(QIcon::Normal, QIcon::On), expected(psDown));
    EXPECT_EQ(image(QIcon::Active, QIcon::On), expected(psDown));
    EXPECT_EQ(Count(icon.pixmap(QSize(16, 16), 1.0, QIcon::Disabled, QIcon::On)).Opaque, 0);
}

TEST(ProgramIcon, ThirtyTwoSquareInSixteenColours)
{
    const QPixmap pixmap = ProgramIconPixmap();
    ASSERT_EQ(pixmap.size(), QSize(32, 32));
    const TPixels pixels = Count(pixmap);
    EXPECT_LE(pixels.Colours + (pixels.Transparent > 0), 16);
    EXPECT_GT(pixels.Opaque, 600);
    EXPECT_EQ(qAlpha(pixmap.toImage().pixel(31, 0)), 0);
    EXPECT_FALSE(ProgramIcon().isNull());
}

} // namespace
