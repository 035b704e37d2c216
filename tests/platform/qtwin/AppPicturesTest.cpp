// The program's own pictures: sizes, colour counts, transparency of the pushpin glyph, the
// picture each scale factor gets, and the decoding of their XPM text next to the toolkit's
// own reader.
#include "app/PictureScale.h"
#include "app/PinGlyph.h"
#include "app/ProgramIcon.h"
#include "app/XpmImage.h"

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

// The 16-pixel glyph and the larger drawings alike.
TEST(PinGlyph, FourImagesWithOliveTransparent)
{
    for (const int size : {16, 32, 64}) {
        const int area = (size / 16) * (size / 16);
        for (TPinState state : {psUp, psDisabled, psPressed, psDown}) {
            const QPixmap pixmap =
                size == 16 ? PinGlyph(state) : QPixmap::fromImage(PinGlyphDrawing(state, size));
            ASSERT_EQ(pixmap.size(), QSize(size, size)) << state << " at " << size;
            const TPixels pixels = Count(pixmap);
            EXPECT_LT(pixels.Colours, 16) << state; // with the transparent olive: at most 16
            EXPECT_EQ(pixels.Olive, 0) << state;
            if (state == psDisabled) {
                EXPECT_EQ(pixels.Opaque, 0);
            } else {
                EXPECT_GT(pixels.Opaque, 60 * area) << state << " at " << size;
                EXPECT_GT(pixels.Transparent, 40 * area) << state << " at " << size;
            }
        }
        EXPECT_EQ(PinGlyphDrawing(psPressed, size), PinGlyphDrawing(psDown, size));
        EXPECT_NE(PinGlyphDrawing(psUp, size), PinGlyphDrawing(psDown, size));
    }
    EXPECT_EQ(PinGlyph(psUp).toImage().convertToFormat(QImage::Format_ARGB32),
              PinGlyphDrawing(psUp, 16).convertToFormat(QImage::Format_ARGB32));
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

// On a screen scaled by 2 each pixel of the picture is a 2 x 2 block, never smoothed; the
// program icon likewise.
TEST(PinGlyph, ScaledScreensRepeatPixels)
{
    const QIcon icon = PinGlyphIcon();
    const struct {
        QIcon::Mode Mode;
        QIcon::State State;
        TPinState Source;
    } rows[] = {{QIcon::Normal, QIcon::Off, psUp},
                {QIcon::Normal, QIcon::On, psDown},
                {QIcon::Disabled, QIcon::On, psDisabled}};
    for (const auto& row : rows) {
        const QImage source = PinGlyph(row.Source).toImage().convertToFormat(QImage::Format_ARGB32);
        const QImage doubled = icon.pixmap(QSize(16, 16), 2.0, row.Mode, row.State)
                                   .toImage()
                                   .convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(doubled.size(), QSize(32, 32)) << row.Source;
        int wrong = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                wrong += doubled.pixel(x, y) != source.pixel(x / 2, y / 2);
        EXPECT_EQ(wrong, 0) << "pixels not a copy of their source pixel, state " << row.Source;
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

// Every scale factor a desktop offers, as the button and the window ask for it: whole factors
// repeat the small picture's pixels, the others are made from the next larger drawing (the
// pin) or the pixel grid rendered at that size (the program icon), never the small picture
// stretched. Disabled is empty and checked is pushed in at every factor.
TEST(PinGlyph, EveryScaleFactorGetsItsOwnPicture)
{
    const QIcon pin = PinGlyphIcon();
    const QIcon held = PinPressedIcon();
    const QIcon program = ProgramIcon();
    const QImage up = Argb(PinGlyph(psUp)), down = Argb(PinGlyph(psDown));
    const QImage program32 = Argb(ProgramIconPixmap());
    const struct {
        qreal Factor;
        int Drawing; // the pin drawing an in-between factor comes from; 0 for whole factors
    } rows[] = {{1, 0}, {1.25, 32}, {1.5, 32}, {1.75, 32}, {2, 0}, {2.5, 64}, {3, 0}};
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
        const QImage icon = at(program, QIcon::Normal, QIcon::Off, 32);
        ASSERT_EQ(icon.size(), QSize(2 * side, 2 * side)) << row.Factor;
        if (row.Drawing == 0) {
            const int factor = side / 16;
            EXPECT_EQ(off, Argb(SharpScaled(up, factor))) << row.Factor;
            EXPECT_EQ(on, Argb(SharpScaled(down, factor))) << row.Factor;
            EXPECT_EQ(icon, Argb(SharpScaled(program32, factor))) << row.Factor;
        } else {
            const QSize size(side, side);
            EXPECT_EQ(off, Argb(AreaScaled(PinGlyphDrawing(psUp, row.Drawing), size)))
                << row.Factor;
            EXPECT_EQ(on, Argb(AreaScaled(PinGlyphDrawing(psDown, row.Drawing), size)))
                << row.Factor;
            EXPECT_NE(off, Argb(AreaScaled(up, size))) << row.Factor;
            EXPECT_EQ(icon, Argb(AreaScaled(program32, 2 * size))) << row.Factor;
            EXPECT_NE(icon, Argb(up.scaled(2 * size))) << row.Factor;
        }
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

// Whole factors repeat each pixel as a block, in the picture's own format, nothing blended.
TEST(PictureScale, WholeFactorsRepeatEachPixel)
{
    for (const QImage::Format format :
         {QImage::Format_ARGB32, QImage::Format_ARGB32_Premultiplied}) {
        QImage square(2, 2, format);
        square.setPixel(0, 0, qRgb(0, 0, 0));
        square.setPixel(1, 0, qRgb(255, 255, 255));
        square.setPixel(0, 1, 0); // transparent
        square.setPixel(1, 1, qRgb(0x80, 0x80, 0x00));
        for (const int factor : {2, 3, 4}) {
            const QImage grown = SharpScaled(square, factor);
            ASSERT_EQ(grown.size(), square.size() * factor) << factor;
            EXPECT_EQ(grown.format(), format) << factor;
            for (int y = 0; y < grown.height(); ++y)
                for (int x = 0; x < grown.width(); ++x)
                    ASSERT_EQ(grown.pixel(x, y), square.pixel(x / factor, y / factor))
                        << factor << ": " << x << "," << y;
        }
    }
}

// The area average: each pixel of the result weighs what it covers, a transparent pixel adds
// nothing of its colour, and growing by a fraction blends only across a source pixel's edge.
TEST(PictureScale, AreaAveragesWeighWhatEachPixelCovers)
{
    QImage row(3, 1, QImage::Format_ARGB32);
    row.setPixel(0, 0, qRgb(0, 0, 0));
    row.setPixel(1, 0, qRgb(255, 255, 255));
    row.setPixel(2, 0, qRgba(0x80, 0x80, 0x00, 0)); // the glyph's transparent olive
    const QImage half = Argb(AreaScaled(row, QSize(2, 1)));
    // [0, 1.5): black and half of white; [1.5, 3): the other half of white and the clear
    // olive, a third as opaque, and white.
    EXPECT_EQ(half.pixel(0, 0), qRgb(85, 85, 85));
    EXPECT_EQ(qAlpha(half.pixel(1, 0)), 85);
    EXPECT_EQ(half.pixel(1, 0) & 0xFFFFFF, 0xFFFFFFu);

    const QImage grown = Argb(AreaScaled(row, QSize(4, 2)));
    EXPECT_EQ(grown.pixel(0, 1), qRgb(0, 0, 0));
    EXPECT_EQ(grown.pixel(1, 0), qRgb(170, 170, 170)); // a third black, two thirds white
    EXPECT_EQ(qAlpha(grown.pixel(3, 0)), 0);
    EXPECT_TRUE(AreaScaled(QImage(), QSize(2, 2)).isNull());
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

// The pictures between whole scale factors are tables the compiler made from the drawing: at
// every size the icon reports they must be what the averaging makes of the drawing at run time.
TEST(ProgramIcon, EachSizeIsTheDrawingScaledAtRunTime)
{
    const QImage drawing = ProgramIconPicture(32);
    ASSERT_EQ(drawing.size(), QSize(32, 32));
    for (const qreal scale : PictureScales) {
        const int side = ScaledSide(32, scale);
        const QImage made = ProgramIconPicture(side), expected = PictureAt(drawing, side);
        EXPECT_EQ(made.format(), expected.format()) << side;
        EXPECT_EQ(made, expected) << side;
    }
}

// Our decoder against the toolkit's XPM reader: the same pixels, transparent where the
// reader's mask is (the glyph's olive included), and nothing for text it cannot take.
TEST(XpmImage, DecodesLikeTheToolkitsReader)
{
    // clang-format off
    const char* const picture[] = {
        "5 3 4 1",
        ". c None",
        "o c #808000",
        "a c #0aF0c3",
        "# c #000000",
        "a.o#a",
        "#ooa.",
        "..#aa",
    };
    // clang-format on
    auto same = [](const QImage& ours, const QImage& theirs) {
        const QImage a = ours.convertToFormat(QImage::Format_ARGB32);
        const QImage b = theirs.convertToFormat(QImage::Format_ARGB32);
        if (a.size() != b.size())
            return false;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) {
                const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
                if (qAlpha(p) != qAlpha(q) || (qAlpha(p) != 0 && p != q))
                    return false;
            }
        return true;
    };
    EXPECT_TRUE(same(XpmImage(picture), QImage(picture)));

    QPixmap masked(picture);
    masked.setMask(masked.createMaskFromColor(QColor(0x80, 0x80, 0x00), Qt::MaskInColor));
    EXPECT_TRUE(same(XpmImage(picture, qRgb(0x80, 0x80, 0x00)), masked.toImage()));

    const char* const twoPerPixel[] = {"1 1 1 2", "ab c #000000", "ab"};
    const char* const named[] = {"1 1 1 1", "a c red", "a"};
    const char* const shortRow[] = {"2 1 1 1", "a c #000000", "a"};
    const char* const threeNumbers[] = {"1 1 1", "a c #000000", "a"};
    const char* const notHex[] = {"1 1 1 1", "a c #00000G", "a"};
    for (const char* const* bad : {twoPerPixel, named, shortRow, threeNumbers, notHex})
        EXPECT_TRUE(XpmImage(bad).isNull()) << bad[1];
}

} // namespace
