// The canvas: exact fills and one-pixel lines, text cells, and DrawText's layout rules.
#include <gtest/gtest.h>

#include <algorithm>

#include <QFontMetrics>

#include "platform/qt/Canvas.h"
#include "tests/support/RenderHelpers.h"

namespace {

// Checks the canvas by painting into small images and counting or bounding the pixels of one
// colour, and checks text layout by comparing sizes with one another. Measure, Advance and
// LineHeight each set CrispFont on a fresh canvas, so their results can be held against what Draw
// paints in the same font. Expected text sizes are thus built from measured widths and line
// heights, not from fixed pixel numbers that would tie the tests to one font.
constexpr TColor Paper = clWhite;
constexpr TColor Ink = clBlack;

// With dtCalcRect the needed size comes back in rect. The width passed in is the limit for word
// breaking; the result can be narrower, or wider when a single word does not fit.
TRect Measure(const QString& text, unsigned format, int width = 0)
{
    TCanvas canvas;
    canvas.Font() = CrispFont();
    TRect rect{0, 0, width, 0};
    Gdi::DrawFormattedText(canvas, text, rect, format | Gdi::dtCalcRect);
    return rect;
}

// Asks TextWidth, so that expected widths do not come from DrawFormattedText, which the tests
// compare with them.
int Advance(const QString& text)
{
    TCanvas canvas;
    canvas.Font() = CrispFont();
    return canvas.TextWidth(text);
}

int LineHeight()
{
    TCanvas canvas;
    canvas.Font() = CrispFont();
    return canvas.TextHeight(QStringLiteral("W"));
}

// The clear brush leaves the text cells unfilled, so whatever differs from Paper is glyph or
// underline.
QImage Draw(const QString& text, TRect rect, unsigned format, int width = 200, int height = 60)
{
    return Paint(width, height, Paper, [&](TCanvas& canvas) {
        canvas.Font() = CrispFont(Ink);
        canvas.Brush().SetStyle(bsClear);
        Gdi::DrawFormattedText(canvas, text, rect, format);
    });
}

} // namespace

TEST(Canvas, FillsExactlyAndNotWithAClearBrushOrEmptyRect)
{
    const QImage image = Paint(20, 20, Paper, [](TCanvas& canvas) {
        canvas.Brush().SetColor(clMaroon);
        // Right and bottom are exclusive: 2 to 7 by 3 to 5 gives 5 x 2 = 10 pixels, the whole
        // count expected below.
        canvas.FillRect(TRect{2, 3, 7, 5});
        canvas.FillRect(TRect{10, 10, 8, 15}); // inverted
        canvas.Brush().SetStyle(bsClear);
        canvas.FillRect(TRect{0, 10, 20, 20});
    });
    EXPECT_EQ(BoundsOf(image, clMaroon), QRect(2, 3, 5, 2));
    EXPECT_EQ(CountOf(image, clMaroon), 10);
}

TEST(Canvas, LinesLeaveOutTheirEndPoint)
{
    const QImage image = Paint(12, 12, Paper, [](TCanvas& canvas) {
        canvas.Pen().SetColor(clRed);
        // The first segment paints x 1 to 4 and the second y 1 to 3, so 4 + 3 = 7 pixels. The
        // corner (5, 1) is painted as the start of the second segment, while the last point (5, 4)
        // stays paper.
        canvas.Polyline({QPoint(1, 1), QPoint(5, 1), QPoint(5, 4)});
        canvas.Pen().SetColor(clBlue);
        canvas.MoveTo(10, 10);
        // Drawn up and to the left, this paints (10, 10), (9, 9) and (8, 8). The pixel left out is
        // the one where drawing ends, not the one with the larger coordinates.
        canvas.LineTo(7, 7);
    });
    EXPECT_EQ(CountOf(image, clRed), 7);
    EXPECT_EQ(BoundsOf(image, clRed), QRect(1, 1, 5, 3));
    EXPECT_EQ(PixelAt(image, 5, 4), Paper);
    EXPECT_EQ(CountOf(image, clBlue), 3);
    EXPECT_EQ(PixelAt(image, 10, 10), clBlue);
    EXPECT_EQ(PixelAt(image, 8, 8), clBlue);
    EXPECT_EQ(PixelAt(image, 7, 7), Paper);
}

TEST(Canvas, TextOutFillsItsCellWithASolidBrushOnly)
{
    for (bool solid : {true, false}) {
        QSize extent;
        const QImage image = Paint(120, 40, Paper, [&](TCanvas& canvas) {
            canvas.Font() = CrispFont(Ink);
            canvas.Brush().SetColor(clYellow);
            if (!solid)
                canvas.Brush().SetStyle(bsClear);
            extent = canvas.TextExtent(QStringLiteral("Wg"));
            canvas.TextOutAt(5, 7, QStringLiteral("Wg"));
        });
        const QRect cell(QPoint(5, 7), extent);
        EXPECT_TRUE(cell.contains(BoundsOfAllBut(image, Paper)));
        // With the solid brush, yellow and ink must add up to the full cell, which also rules out
        // blended shades at glyph edges. With the clear brush the equation holds only if no pixel
        // is yellow.
        EXPECT_EQ(CountOf(image, clYellow) + CountOf(image, Ink),
                  solid ? extent.width() * extent.height() : CountOf(image, Ink));
    }
}

TEST(DrawText, MeasuresLinesAndLineBreaks)
{
    const int h = LineHeight();
    // The widest line sets the width, and "\r\n", "\r" and "\n" each count as one break. An empty
    // line in the middle counts, so "ab\n\ncd" has three lines, but a break at the very end adds
    // none, and empty text has no height at all.
    const struct {
        const char* text;
        int width;
        int lines;
    } cases[] = {
        {"", 0, 0},
        {"Kategorie", Advance("Kategorie"), 1},
        {"ab\r\ncdef", Advance("cdef"), 2},
        {"abcd\ref", Advance("abcd"), 2},
        {"ab\n\ncd", Advance("ab"), 3},
        {"ab\n", Advance("ab"), 1},
    };
    for (const auto& c : cases) {
        const TRect rect = Measure(QString::fromUtf8(c.text), Gdi::dtLeft);
        EXPECT_EQ(rect, (TRect{0, 0, c.width, c.lines * h})) << c.text;
    }
}

TEST(DrawText, PrefixesUnderlineAndDoubleAmpersandsStayOne)
{
    // The width shows which characters are left: a lone ampersand takes no room, even as the last
    // character, a pair takes the room of one, and dtNoPrefix keeps them all.
    const struct {
        const char* text;
        unsigned format;
        const char* measuredAs;
    } cases[] = {
        {"&Datei", 0, "Datei"},
        {"A&&B", 0, "A&B"},
        {"Ende&", 0, "Ende"},
        {"&Datei", Gdi::dtNoPrefix, "&Datei"},
        {"A&&B", Gdi::dtNoPrefix, "A&&B"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Measure(QString::fromUtf8(c.text), c.format).Right,
                  Advance(QString::fromUtf8(c.measuredAs)))
            << c.text;

    // The underline lies below the baseline, under the marked character only.
    const QImage plain = Draw(QStringLiteral("ab"), TRect{0, 0, 200, 60}, 0);
    const QImage marked = Draw(QStringLiteral("a&b"), TRect{0, 0, 200, 60}, 0);
    // The ampersand takes no room, so both pictures have the same glyphs in the same places and
    // the pixels that differ are the underline.
    QImage difference(plain.size(), QImage::Format_RGB32);
    difference.fill(Qt::white);
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x)
            if (plain.pixel(x, y) != marked.pixel(x, y))
                difference.setPixel(x, y, qRgb(0, 0, 0));
    const QRect underline = BoundsOf(difference, clBlack);
    const QFontMetrics metrics(ToQFont(CrispFont()));
    // The text starts at row 0, so row ascent - 1 is the last one above the baseline.
    EXPECT_GT(underline.top(), metrics.ascent() - 1);
    EXPECT_EQ(underline.left(), Advance("a"));
    EXPECT_EQ(underline.width(), Advance("ab") - Advance("a"));
}

TEST(DrawText, TabsStopAtEveryEighthAverageWidth)
{
    const int tab = 8 * QFontMetrics(ToQFont(CrispFont())).averageCharWidth();
    // The width of "a" drops out of the sum because "b" starts at the stop, wherever "a" ended.
    EXPECT_EQ(Measure("a\tb", Gdi::dtExpandTabs).Right, tab + Advance("b"));
    EXPECT_EQ(Measure("a\t\tb", Gdi::dtExpandTabs).Right, 2 * tab + Advance("b"));
    // Unexpanded, a tab takes no room.
    EXPECT_EQ(Measure("a\tb", 0).Right, Advance("a") + Advance("b"));

    // Drawn, the text after a tab starts where the measure says: "b" as drawn alone, moved to
    // the stop (unexpanded, to the end of the space before it); a wide first run passes the
    // first stop.
    const QRect b = BoundsOfAllBut(Draw("b", TRect{0, 0, 300, 60}, 0, 300), Paper);
    // Only blanks stand before "b", and they leave no ink, so the bounds found are those of "b"
    // alone.
    const struct {
        const char* text;
        unsigned format;
        int shift;
    } cases[] = {
        {" \tb", Gdi::dtExpandTabs, tab},
        {" \t\tb", Gdi::dtExpandTabs, 2 * tab},
        {" \tb", 0, Advance(" ")},
        {"                        \tb", Gdi::dtExpandTabs, 2 * tab},
    };
    // The last case needs blanks that reach beyond the first stop; with a shorter run the tab
    // would end there and the shift would be one tab, not two.
    ASSERT_GT(Advance("                        "), tab);
    for (const auto& c : cases)
        EXPECT_EQ(BoundsOfAllBut(Draw(c.text, TRect{0, 0, 300, 60}, c.format, 300), Paper),
                  b.translated(c.shift, 0))
            << c.text;
}

TEST(DrawText, WordBreaksFitTheWidthAndLongWordsWidenIt)
{
    const int h = LineHeight();
    const int twoWords = Advance("aaa bbb");
    // A line exactly as wide as the limit still fits, and the blank at the break does not count
    // towards the width.
    EXPECT_EQ(Measure("aaa bbb ccc", Gdi::dtWordBreak, twoWords), (TRect{0, 0, twoWords, 2 * h}));
    // One pixel less and no two words fit together, so each takes a line and the width shrinks to
    // the widest word.
    EXPECT_EQ(Measure("aaa bbb ccc", Gdi::dtWordBreak, twoWords - 1),
              (TRect{0, 0, std::max({Advance("aaa"), Advance("bbb"), Advance("ccc")}), 3 * h}));
    EXPECT_EQ(Measure("aaa bbb ccc", 0, twoWords), (TRect{0, 0, Advance("aaa bbb ccc"), h}));
    // A word is not split: the 10 pixels given grow to the width of "Temperaturen", and "x" goes
    // to the next line.
    EXPECT_EQ(Measure("Temperaturen x", Gdi::dtWordBreak, 10),
              (TRect{0, 0, Advance("Temperaturen"), 2 * h}));
}

TEST(DrawText, AlignsEachLineAndClipsToTheRectangle)
{
    const QRect left = BoundsOfAllBut(Draw("Ab", TRect{0, 0, 101, 40}, Gdi::dtLeft), Paper);
    // The room left beside the text. If "Ab" were 20 wide, slack would be 81, the centred text
    // would move by 40 and the right-aligned text by 81.
    const int slack = 101 - Advance("Ab");
    const struct {
        unsigned format;
        int shift;
    } cases[] = {{Gdi::dtCenter, slack / 2}, {Gdi::dtRight, slack}};
    for (const auto& c : cases)
        EXPECT_EQ(BoundsOfAllBut(Draw("Ab", TRect{0, 0, 101, 40}, c.format), Paper),
                  left.translated(c.shift, 0));

    // Half a letter wide and half a line high, so the text must be cut on the right and at the
    // bottom.
    const TRect narrow{3, 4, 3 + Advance("W") / 2, 4 + LineHeight() / 2};
    const QRect clipped = BoundsOfAllBut(Draw("WWW\nWWW", narrow, Gdi::dtLeft), Paper);
    // Some ink must remain, or clipping everything away would go unnoticed.
    EXPECT_FALSE(clipped.isEmpty());
    EXPECT_TRUE(narrow.ToQRect().contains(clipped));
}

TEST(DrawText, ASolidBrushFillsTheCellsOfTheLines)
{
    const QImage image = Paint(200, 60, Paper, [](TCanvas& canvas) {
        canvas.Font() = CrispFont(Ink);
        canvas.Brush().SetColor(clAqua);
        TRect rect{10, 5, 190, 60};
        Gdi::DrawFormattedText(canvas, QStringLiteral("ab\nlonger"), rect, Gdi::dtRight);
    });
    const int h = LineHeight();
    // Each line fills only its own width, not that of the rectangle or of the longer line, hence
    // the sum of two advances.
    EXPECT_EQ(CountOf(image, clAqua) + CountOf(image, Ink),
              (Advance("ab") + Advance("longer")) * h);
    EXPECT_EQ(BoundsOfAllBut(image, Paper),
              QRect(190 - Advance("longer"), 5, Advance("longer"), 2 * h));
}
