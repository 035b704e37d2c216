// The plain panel: its frame and caption pixel for pixel, and when it and the keypad key built
// on it ask for a repaint.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include <QPainter>

#include "controls/BevelPanel.h"
#include "controls/VarnButton.h"
#include "tests/support/RenderHelpers.h"
#include "tests/support/TestPalette.h"

// Draws panels and compares the pictures with ones built in the test from a list of frame rings
// and, for the caption, a text drawing call; an empty result from Differences means that they
// match. Repaints are counted on a panel and a key in one shown window, first after setting a
// value again and then after a real change.
TEST(BevelPanel, StartsRaisedCentredAndWithoutFocus)
{
    TBevelPanel panel;
    EXPECT_EQ(panel.size(), QSize(185, 41));
    EXPECT_EQ(panel.Caption(), "");
    EXPECT_EQ(panel.Alignment(), taCenter);
    EXPECT_EQ(panel.BevelOuter(), bvRaised);
    EXPECT_EQ(panel.BevelInner(), bvNone);
    EXPECT_EQ(panel.BevelWidth(), 1);
    EXPECT_EQ(panel.BorderWidth(), 0);
    EXPECT_EQ(panel.Color(), clBtnFace);
    EXPECT_EQ(panel.Font(), TFont());
    EXPECT_EQ(panel.focusPolicy(), Qt::NoFocus);
}

// From the edge inwards: the outer bevel, the border in the panel colour, the inner bevel.
TEST(BevelPanel, FrameIsOuterBevelBorderInnerBevel)
{
    // rings holds one entry per pixel from the edge inwards: bevelWidth times the outer bevel,
    // borderWidth times bvNone, bevelWidth times the inner bevel. With widths 2 and 1 and both
    // bevels that makes 2 + 1 + 2 = 5 rings. A bevel of bvNone takes no room, so "inner only"
    // starts with its two border pixels. A negative border counts as 0.
    const struct {
        const char* name;
        TBevelCut outer, inner;
        int bevelWidth, borderWidth;
        std::vector<TBevelCut> rings;
    } cases[] = {
        {"raised", bvRaised, bvNone, 1, 0, {bvRaised}},
        {"lowered, no border", bvLowered, bvNone, 2, 0, {bvLowered, bvLowered}},
        {"both bevels around a border",
         bvLowered,
         bvRaised,
         2,
         1,
         {bvLowered, bvLowered, bvNone, bvRaised, bvRaised}},
        {"inner only", bvNone, bvLowered, 1, 2, {bvNone, bvNone, bvLowered}},
        {"width below 1 is 1", bvRaised, bvNone, 0, -2, {bvRaised}},
    };
    for (const auto& c : cases) {
        TBevelPanel panel;
        panel.resize(30, 20);
        panel.SetColor(clTeal);
        panel.SetBevelOuter(c.outer);
        panel.SetBevelInner(c.inner);
        panel.SetBevelWidth(c.bevelWidth);
        panel.SetBorderWidth(c.borderWidth);
        EXPECT_EQ(
            Differences(Render(panel), ExpectedFace(panel.size(), panel.rect(), clTeal, c.rings)),
            "")
            << c.name;
    }
}

// The display panels' look: the caption's first line, centred vertically inside the frame and
// placed sideways by the alignment, in the font colour; a second line is clipped away.
TEST(BevelPanel, CaptionIsOneCentredLineInsideTheFrame)
{
    TCanvas measure;
    measure.Font() = CrispFont(clLime, -15);
    const int fh = measure.TextHeight(QStringLiteral("W"));
    for (TAlignment alignment : {taLeftJustify, taCenter, taRightJustify}) {
        TBevelPanel panel;
        panel.resize(90, 30);
        panel.SetColor(clBlack);
        panel.SetBevelOuter(bvLowered);
        panel.SetBevelWidth(2);
        panel.SetAlignment(alignment);
        panel.SetFont(CrispFont(clLime, -15));
        panel.SetCaption(QStringLiteral("1,5\t \n99"));

        QImage expected = ExpectedFace(panel.size(), panel.rect(), clBlack, {bvLowered, bvLowered});
        {
            // The inner block ends the painter before the image is compared; the canvas, declared
            // later, goes first.
            QPainter painter(&expected);
            TCanvas canvas(painter);
            canvas.Font() = CrispFont(clLime, -15);
            canvas.Brush().SetStyle(bsClear);
            // The bevel of 2 leaves 2 to 88 across and 2 to 28 down. A text height of 15 would
            // give Top (30 - 15) / 2 = 7 and Bottom 22, the odd pixel falling below. The box is
            // one line high, which cuts off the 99.
            TRect line{2, (2 + 28 - fh) / 2, 88, 0};
            line.Bottom = line.Top + fh;
            Gdi::DrawFormattedText(canvas, QStringLiteral("1,5\t \n99"), line,
                                   Gdi::dtExpandTabs | AlignmentFlag(alignment));
        }
        const QImage actual = Render(panel);
        // Without this check two pictures that both lack the text would count as equal.
        EXPECT_GT(CountOf(actual, clLime), 20) << alignment;
        EXPECT_EQ(Differences(actual, expected), "") << alignment;
    }
}

// A plain panel repaints only when a property changes; the key repaints on every set of a
// panel property, also to the value it holds. The caption repaints only on a change in both.
TEST(BevelPanel, PanelRepaintsOnChangeTheKeyOnEverySet)
{
    using Setter = std::function<void(TBevelPanel&)>;
    // The setters take a TBevelPanel&, so the key is changed through its base class too: a setter
    // that merely hid the panel's would not be reached. SetBevelWidth(0) is clamped to 1, the
    // width a new panel has.
    const struct {
        const char* name;
        Setter same;
        Setter changed;
        bool keyRepaintsSame;
    } cases[] = {
        {"Caption", [](TBevelPanel& p) { p.SetCaption(p.Caption()); },
         [](TBevelPanel& p) { p.SetCaption(QStringLiteral("x")); }, false},
        {"Alignment", [](TBevelPanel& p) { p.SetAlignment(p.Alignment()); },
         [](TBevelPanel& p) { p.SetAlignment(taLeftJustify); }, true},
        {"BevelOuter", [](TBevelPanel& p) { p.SetBevelOuter(p.BevelOuter()); },
         [](TBevelPanel& p) { p.SetBevelOuter(bvLowered); }, true},
        {"BevelInner", [](TBevelPanel& p) { p.SetBevelInner(p.BevelInner()); },
         [](TBevelPanel& p) { p.SetBevelInner(bvRaised); }, true},
        {"BevelWidth clamped to what it holds", [](TBevelPanel& p) { p.SetBevelWidth(0); },
         [](TBevelPanel& p) { p.SetBevelWidth(3); }, true},
        {"BorderWidth", [](TBevelPanel& p) { p.SetBorderWidth(p.BorderWidth()); },
         [](TBevelPanel& p) { p.SetBorderWidth(1); }, true},
        {"Color", [](TBevelPanel& p) { p.SetColor(p.Color()); },
         [](TBevelPanel& p) { p.SetColor(clRed); }, true},
        {"Font", [](TBevelPanel& p) { p.SetFont(p.Font()); },
         [](TBevelPanel& p) { p.SetFont(CrispFont()); }, true},
        {"font colour", [](TBevelPanel& p) { p.SetFontColor(p.Font().Color); },
         [](TBevelPanel& p) { p.SetFontColor(clYellow); }, true},
    };
    for (const auto& c : cases) {
        QWidget window;
        auto* panel = new TBevelPanel(&window);
        auto* key = new TVarnButton(&window);
        // Below the panel, which is 41 high, so that a repaint of one doesn't draw the other
        // again.
        key->move(0, 50);
        ShowAndWait(window);
        // Counting starts once the window is shown, which leaves out the first paint. Declared
        // after the window, the counters are destroyed before the widgets they watch.
        PaintCounter panelPaints(*panel);
        PaintCounter keyPaints(*key);

        c.same(*panel);
        c.same(*key);
        // Qt delivers repaints later through the event loop and may merge them, so the test waits
        // first and then asks only whether there were any.
        Settle();
        EXPECT_EQ(panelPaints.Count(), 0) << c.name;
        EXPECT_EQ(keyPaints.Count() > 0, c.keyRepaintsSame) << c.name;

        // The key may have painted in the first step, which must not pass for a reaction to the
        // change.
        panelPaints.Reset();
        keyPaints.Reset();
        c.changed(*panel);
        c.changed(*key);
        Settle();
        EXPECT_GT(panelPaints.Count(), 0) << c.name;
        EXPECT_GT(keyPaints.Count(), 0) << c.name;
    }
}
