// The program's own pictures: sizes, colour counts, transparency of the pushpin's drawings
// (the files in the program's resource) and the picture each scale factor gets.
#include "app/PinGlyph.h"
#include "app/ProgramIcon.h"

#include <QBitmap>
#include <QPixmap>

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

// The pin's drawing as the program's resource holds it: up or down, at 16, 32 or 64 pixels.
QImage Drawn(bool down, int size)
{
    return QImage(QStringLiteral(":/pictures/pin-%1-%2.png").arg(down ? u"down" : u"up").arg(size))
        .convertToFormat(QImage::Format_ARGB32);
}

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

// The 16-pixel drawing and the larger ones alike.
TEST(PinGlyph, DrawingsWithOliveTransparent)
{
    for (const int size : {16, 32, 64}) {
        const int area = (size / 16) * (size / 16);
        for (const bool down : {false, true}) {
            const QPixmap pixmap = QPixmap::fromImage(Drawn(down, size));
            ASSERT_EQ(pixmap.size(), QSize(size, size)) << down << " at " << size;
            const TPixels pixels = Count(pixmap);
            EXPECT_LT(pixels.Colours, 16) << down; // with the transparent olive: at most 16
            EXPECT_EQ(pixels.Olive, 0) << down;
            EXPECT_GT(pixels.Opaque, 60 * area) << down << " at " << size;
            EXPECT_GT(pixels.Transparent, 40 * area) << down << " at " << size;
        }
        EXPECT_NE(Drawn(false, size), Drawn(true, size));
    }
}

TEST(PinGlyph, IconShowsUpWhenOffAndDownWhenOn)
{
    const QIcon icon = PinGlyphIcon();
    auto image = [&](QIcon::Mode mode, QIcon::State state) {
        return icon.pixmap(QSize(16, 16), 1.0, mode, state)
            .toImage()
            .convertToFormat(QImage::Format_ARGB32);
    };
    EXPECT_EQ(image(QIcon::Normal, QIcon::Off), Drawn(false, 16));
    EXPECT_EQ(image(QIcon::Normal, QIcon::On), Drawn(true, 16));
    EXPECT_EQ(image(QIcon::Active, QIcon::On), Drawn(true, 16));
    EXPECT_EQ(Count(icon.pixmap(QSize(16, 16), 1.0, QIcon::Disabled, QIcon::On)).Opaque, 0);
}

// On a screen scaled by 2 each pixel of the picture is a 2 x 2 block, never smoothed; the
// program icon likewise.
TEST(PinGlyph, ScaledScreensRepeatPixels)
{
    const QIcon icon = PinGlyphIcon();
    const struct {
        QIcon::Mode Mode;
        QIcon::State State;
        QImage Source;
    } rows[] = {{QIcon::Normal, QIcon::Off, Drawn(false, 16)},
                {QIcon::Normal, QIcon::On, Drawn(true, 16)},
                {QIcon::Disabled, QIcon::On, QImage()}};
    for (const auto& row : rows) {
        QImage source = row.Source;
        if (source.isNull()) {
            source = QImage(16, 16, QImage::Format_ARGB32);
            source.fill(Qt::transparent);
        }
        const QImage doubled = icon.pixmap(QSize(16, 16), 2.0, row.Mode, row.State)
                                   .toImage()
                                   .convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(doubled.size(), QSize(32, 32)) << row.State;
        int wrong = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                wrong += doubled.pixel(x, y) != source.pixel(x / 2, y / 2);
        EXPECT_EQ(wrong, 0) << "pixels not a copy of their source pixel, mode " << row.Mode
                            << " state " << row.State;
    }
    const QImage icon64 =
        ProgramIcon().pixmap(QSize(32, 32), 2.0).toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage icon32 = ProgramIconPixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(icon64.size(), QSize(64, 64));
    int wrong = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            wrong += icon64.pixel(x, y) != icon32.pixel(x / 2, y / 2);
    EXPECT_EQ(wrong, 0);
}

QImage Argb(const QImage& image)
{
    return image.convertToFormat(QImage::Format_ARGB32);
}

QImage Argb(const QPixmap& pixmap)
{
    return Argb(pixmap.toImage());
}

// The colours of the visible pixels, and whether any pixel is transparent.
QSet<QRgb> Palette(const QImage& image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb rgb = image.pixel(x, y);
            colours.insert(qAlpha(rgb) == 0 ? 0 : rgb);
        }
    return colours;
}

// Every scale factor a desktop offers, as the button and the window ask for it: whole factors
// repeat the small picture's pixels, the others are made from the next larger drawing without
// smoothing (only the drawing's own colours, fully opaque or fully clear), never the small
// picture stretched. Disabled is empty and checked is pushed in at every factor.
TEST(PinGlyph, EveryScaleFactorGetsItsOwnPicture)
{
    const QIcon pin = PinGlyphIcon();
    const QIcon held = PinPressedIcon();
    const QIcon program = ProgramIcon();
    const QImage up = Drawn(false, 16), down = Drawn(true, 16);
    const struct {
        qreal Factor;
        int Drawing; // the pin drawing an in-between factor comes from; 0 for whole factors
    } rows[] = {{1, 0}, {1.25, 32}, {1.5, 32}, {1.75, 32}, {2, 0}, {2.5, 64}, {3, 0}, {4, 0}};
    for (const auto& row : rows) {
        const int side = qRound(16 * row.Factor);
        auto at = [&](const QIcon& icon, QIcon::Mode mode, QIcon::State state, int logical = 16) {
            const QPixmap pixmap = icon.pixmap(QSize(logical, logical), row.Factor, mode, state);
            EXPECT_DOUBLE_EQ(pixmap.devicePixelRatio(), row.Factor > 1 ? row.Factor : 1.0);
            return Argb(pixmap);
        };
        const QImage off = at(pin, QIcon::Normal, QIcon::Off);
        const QImage on = at(pin, QIcon::Normal, QIcon::On);
        ASSERT_EQ(off.size(), QSize(side, side)) << row.Factor;
        ASSERT_EQ(on.size(), QSize(side, side)) << row.Factor;
        const QSize size(side, side);
        if (row.Drawing == 0) {
            int wrong = 0;
            const int factor = side / 16;
            for (int y = 0; y < side; ++y)
                for (int x = 0; x < side; ++x)
                    wrong += off.pixel(x, y) != up.pixel(x / factor, y / factor) ||
                             on.pixel(x, y) != down.pixel(x / factor, y / factor);
            EXPECT_EQ(wrong, 0) << row.Factor;
        } else {
            const QImage drawnUp = Drawn(false, row.Drawing);
            const QImage drawnDown = Drawn(true, row.Drawing);
            EXPECT_TRUE(Palette(drawnUp).contains(Palette(off))) << row.Factor;
            EXPECT_TRUE(Palette(drawnDown).contains(Palette(on))) << row.Factor;
            EXPECT_EQ(off, drawnUp.scaled(size)) << row.Factor;
            EXPECT_EQ(on, drawnDown.scaled(size)) << row.Factor;
            EXPECT_NE(off, up.scaled(size)) << row.Factor;
        }
        const QImage icon = at(program, QIcon::Normal, QIcon::Off, 32);
        ASSERT_EQ(icon.size(), 2 * size) << row.Factor;
        EXPECT_EQ(at(held, QIcon::Normal, QIcon::Off), on) << row.Factor;
        EXPECT_EQ(at(held, QIcon::Normal, QIcon::On), on) << row.Factor;
        for (const QIcon::State state : {QIcon::Off, QIcon::On}) {
            const QPixmap disabled = pin.pixmap(QSize(16, 16), row.Factor, QIcon::Disabled, state);
            EXPECT_EQ(disabled.size(), QSize(side, side)) << row.Factor;
            EXPECT_EQ(Count(disabled).Opaque, 0) << row.Factor;
        }
    }
    // The window manager gets the program icon at each of these sizes.
    QList<QSize> sizes;
    for (const int side : {32, 40, 48, 56, 64, 80, 96, 128})
        sizes.append(QSize(side, side));
    EXPECT_EQ(program.availableSizes(), sizes);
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
