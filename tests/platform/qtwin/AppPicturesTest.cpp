// The program's own pictures: sizes, colour counts, transparency of the pushpin glyph, and
// the decoding of their XPM text next to the toolkit's own reader.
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

// On a screen scaled by 2 each pixel of the picture is a 2 x 2 block, never smoothed; the
// program icon likewise. At 1.25 and 1.5 the picture holds only the picture's own colours.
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
    for (const qreal factor : {1.25, 1.5}) {
        const QImage scaled =
            icon.pixmap(QSize(16, 16), factor).toImage().convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(scaled.width(), qRound(16 * factor));
        const QImage source = PinGlyph(psUp).toImage().convertToFormat(QImage::Format_ARGB32);
        QSet<QRgb> own;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                own.insert(source.pixel(x, y));
        int foreign = 0;
        for (int y = 0; y < scaled.height(); ++y)
            for (int x = 0; x < scaled.width(); ++x)
                foreign += !own.contains(scaled.pixel(x, y));
        EXPECT_EQ(foreign, 0) << "smoothed at " << factor;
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
    for (const char* const* bad : {twoPerPixel, named, shortRow})
        EXPECT_TRUE(XpmImage(bad).isNull()) << bad[1];
}

} // namespace
