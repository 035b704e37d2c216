// The keypad key: its bevels, caption place and corner texts pixel for pixel, and its
// reaction to real mouse events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QPainter>
#include <QTest>

#include "controls/PanelFrame.h"
#include "controls/VarnButton.h"
#include "tests/support/RenderHelpers.h"
#include "tests/support/TestPalette.h"

namespace {

constexpr TColor KeyColor = 0x00AED2AE;

// The calculator's keys are 40 x 28 with a bevel width of 2.
void MakeKey(TVarnButton& key, const QString& caption = QString())
{
    key.resize(40, 28);
    key.SetBevelWidth(2);
    key.SetColor(KeyColor);
    key.SetFont(CrispFont(clWhite));
    key.SetCaption(caption);
}

// A key's face: the first bevelRings rings of band raised or lowered, all else in the key
// colour.
QImage ExpectedFace(QSize size, QRect band, int bevelRings, bool lowered)
{
    // Hands over one cut per ring to the overload in the shared helpers: two raised rings become a
    // list of two bvRaised entries.
    return ExpectedFace(
        size, band, KeyColor,
        std::vector<TBevelCut>(static_cast<size_t>(bevelRings), lowered ? bvLowered : bvRaised));
}

int CaptionHeight()
{
    TCanvas canvas;
    canvas.Font() = CrispFont(clWhite);
    // The height of one line in the key's font, from which the expected caption rectangles are
    // worked out.
    return canvas.TextHeight(QStringLiteral("W"));
}

} // namespace

TEST(VarnButton, StartsWithThePanelAndKeyDefaults)
{
    TVarnButton key;
    EXPECT_EQ(key.size(), QSize(185, 41));
    EXPECT_EQ(key.Alignment(), taCenter);
    EXPECT_EQ(key.BevelOuter(), bvRaised);
    EXPECT_EQ(key.BevelInner(), bvNone);
    EXPECT_EQ(key.BevelWidth(), 1);
    EXPECT_EQ(key.BorderWidth(), 0);
    EXPECT_EQ(key.Color(), clBtnFace);
    EXPECT_EQ(key.VAlignment(), vaCenter);
    EXPECT_EQ(key.TextDist(), 1);
    EXPECT_FALSE(key.Pressed());
    EXPECT_TRUE(key.CanClick());
    EXPECT_TRUE(key.Top1Text().isEmpty() && key.Bottom2Text().isEmpty());
    EXPECT_EQ(key.FontBottom1(), TFont());
    EXPECT_EQ(key.ColorTop2(), 0xC0C0C0);
    EXPECT_EQ(key.focusPolicy(), Qt::NoFocus);
}

TEST(VarnButton, BevelFrameDrawsNestedRingsAndShrinksTheRectangle)
{
    // A negative count must act like zero, drawing nothing and leaving the rectangle alone. With 3
    // rings {1, 2, 15, 12} shrinks to {4, 5, 12, 9}.
    for (int rings : {-1, 0, 1, 3}) {
        TRect rect{1, 2, 15, 12};
        const QImage image = Paint(16, 14, KeyColor, [&](TCanvas& canvas) {
            DrawBevelFrame(canvas, rect, clBtnHighlight, clBtnShadow, rings);
        });
        const int n = std::max(rings, 0);
        EXPECT_EQ(rect, (TRect{1 + n, 2 + n, 15 - n, 12 - n})) << rings;
        // TRect names its right and bottom edges exclusively, while QRect takes a size: 15 - 1 =
        // 14 wide and 12 - 2 = 10 high.
        QImage expected = ExpectedFace(QSize(16, 14), QRect(1, 2, 14, 10), n, false);
        EXPECT_EQ(Differences(image, expected), "") << rings;
    }
}

// The worked example: raised bevel on the outer two rings, a ring in the key colour, and
// a blank face when there is no caption; pressing lowers the bevel.
TEST(VarnButton, KeyFaceHasItsBevelOnTheOuterTwoRings)
{
    TVarnButton key;
    MakeKey(key);
    EXPECT_EQ(Differences(Render(key), ExpectedFace(QSize(40, 28), QRect(0, 0, 40, 28), 2, false)),
              "");
    // The key stays down until the release below, so the rendering in between shows the lowered
    // state.
    QTest::mousePress(&key, Qt::LeftButton, {}, QPoint(20, 14));
    EXPECT_EQ(Differences(Render(key), ExpectedFace(QSize(40, 28), QRect(0, 0, 40, 28), 2, true)),
              "");
    QTest::mouseRelease(&key, Qt::LeftButton, {}, QPoint(20, 14));
    EXPECT_EQ(Differences(Render(key), ExpectedFace(QSize(40, 28), QRect(0, 0, 40, 28), 2, false)),
              "");
}

// The caption area of the example is (3, 3, 37, 25); the caption's first line goes to the
// rectangle each row names.
TEST(VarnButton, CaptionLandsWhereAlignmentTextDistAndPressSay)
{
    const int fh = CaptionHeight();
    // The area is the key less its bevel of 2 and the text distance, where a negative distance
    // counts as 0: -3 gives the same {2, 2, 38} as 0 does. Pressing moves the top down by 2 and,
    // unless the caption is right-justified, the left edge by 4. The right edge stays, so a
    // centred caption moves by half of that: its middle goes from (3 + 37) / 2 = 20 to (7 + 37) /
    // 2 = 22.
    const struct {
        const char* name;
        TVAlignment vertical;
        TAlignment horizontal;
        int textDist;
        bool pressed;
        // Bottom is left at 0 in the rows and set in the loop to one line below Top, since it
        // depends on the measured font.
        TRect caption;
    } cases[] = {
        {"centred", vaCenter, taCenter, 1, false, {3, (3 + 25 - fh) / 2, 37, 0}},
        {"centred pressed", vaCenter, taCenter, 1, true, {3 + 4, (3 + 25 - fh) / 2 + 2, 37, 0}},
        {"top, no margin", vaTop, taCenter, 0, false, {2, 2, 38, 0}},
        {"top, negative margin", vaTop, taCenter, -3, false, {2, 2, 38, 0}},
        {"bottom", vaBottom, taCenter, 1, false, {3, 25 - fh, 37, 0}},
        {"left pressed", vaTop, taLeftJustify, 1, true, {3 + 4, 3 + 2, 37, 0}},
        {"right pressed", vaTop, taRightJustify, 1, true, {3, 3 + 2, 37, 0}},
    };
    for (const auto& c : cases) {
        TVarnButton key;
        MakeKey(key, QStringLiteral("CA"));
        key.SetVAlignment(c.vertical);
        key.SetAlignment(c.horizontal);
        key.SetTextDist(c.textDist);
        // The press is not released before the rendering, so the key is drawn in its pressed
        // state; it goes away with the key at the end of the row.
        if (c.pressed)
            QTest::mousePress(&key, Qt::LeftButton);

        QImage expected = ExpectedFace(key.size(), key.rect(), 2, c.pressed);
        {
            // The inner block ends the painter before the image is compared.
            QPainter painter(&expected);
            TCanvas canvas(painter);
            canvas.Font() = CrispFont(clWhite);
            // The caption must leave the face between its glyphs untouched, so no background is
            // painted behind it.
            canvas.Brush().SetStyle(bsClear);
            TRect rect = c.caption;
            rect.Bottom = rect.Top + fh;
            Gdi::DrawFormattedText(canvas, QStringLiteral("CA"), rect, AlignmentFlag(c.horizontal));
        }
        const QImage actual = Render(key);
        // Shows that the caption was really drawn. With a font that gives no ink, two bare faces
        // would match.
        EXPECT_GT(CountOf(actual, clWhite), 20) << c.name;
        EXPECT_EQ(Differences(actual, expected), "") << c.name;
    }
}

TEST(VarnButton, SingleCornerTextIsCentredOnABackgroundOfItsOwnSize)
{
    TVarnButton key;
    MakeKey(key);
    key.resize(60, 40);
    key.SetTop2Text(QStringLiteral("x"));
    key.SetFontTop2(CrispFont(clBlack, -11, 0));
    // Each corner text has a background colour of its own, by which BoundsOf() finds its rectangle
    // in the rendered key.
    key.SetColorTop2(clYellow);
    key.SetBottom1Text(QStringLiteral("ln"));
    key.SetFontBottom1(CrispFont(clBlack, -11, 0));
    key.SetColorBottom1(clAqua);

    TCanvas canvas;
    canvas.Font() = CrispFont(clBlack, -11, 0);
    const QSize top = canvas.TextExtent(QStringLiteral("x"));
    const QSize bottom = canvas.TextExtent(QStringLiteral("ln"));
    const QImage image = Render(key);
    // The other text of the top row is empty, so this one is centred, with a background just as
    // large as the text: a text 6 wide starts at (60 - 6) / 2 = 27.
    EXPECT_EQ(BoundsOf(image, clYellow), QRect(QPoint((60 - top.width()) / 2, 0), top));
    EXPECT_EQ(BoundsOf(image, clAqua),
              QRect(QPoint((60 - bottom.width()) / 2, 40 - bottom.height()), bottom));
    // The bevels frame only the band between the two rows.
    const QRect band(0, top.height(), 60, 40 - top.height() - bottom.height());
    // The highlight runs along the top and left of each ring. The last column and the last row of
    // the band belong to the shadow, so the highlight's bounds end one pixel short on both sides.
    EXPECT_EQ(BoundsOf(image, TestBtnHighlight), band.adjusted(0, 0, -1, -1));
    // The corner pixel where the right and bottom sides meet.
    EXPECT_EQ(PixelAt(image, 59, band.bottom()), TestBtnShadow);
}

TEST(VarnButton, TwoCornerTextsSitFlushInTheCornersAndTheBandStartsBelowTheTaller)
{
    TVarnButton key;
    MakeKey(key);
    key.resize(80, 60);
    // Small and large are placed crosswise, small at the top left and large at the top right, then
    // the reverse at the bottom. The row height must therefore follow the taller text whichever
    // side it is on.
    const TFont small = CrispFont(clBlack, -9, 0);
    const TFont large = CrispFont(clBlack, -15, 0);
    key.SetTop1Text(QStringLiteral("a"));
    key.SetFontTop1(small);
    key.SetColorTop1(clYellow);
    key.SetTop2Text(QStringLiteral("MM"));
    key.SetFontTop2(large);
    key.SetColorTop2(clAqua);
    key.SetBottom1Text(QStringLiteral("MM"));
    key.SetFontBottom1(large);
    key.SetColorBottom1(clFuchsia);
    key.SetBottom2Text(QStringLiteral("b"));
    key.SetFontBottom2(small);
    key.SetColorBottom2(clLime);

    TCanvas canvas;
    canvas.Font() = small;
    const QSize a = canvas.TextExtent(QStringLiteral("a"));
    const QSize b = canvas.TextExtent(QStringLiteral("b"));
    canvas.Font() = large;
    const QSize mm = canvas.TextExtent(QStringLiteral("MM"));
    // The fonts must really differ in height, or the band checked at the end would not show which
    // text decided it.
    ASSERT_GT(mm.height(), a.height());

    const QImage image = Render(key);
    EXPECT_EQ(BoundsOf(image, clYellow), QRect(QPoint(0, 0), a));
    EXPECT_EQ(BoundsOf(image, clAqua), QRect(QPoint(80 - mm.width(), 0), mm));
    EXPECT_EQ(BoundsOf(image, clFuchsia), QRect(QPoint(0, 60 - mm.height()), mm));
    EXPECT_EQ(BoundsOf(image, clLime), QRect(QPoint(80 - b.width(), 60 - b.height()), b));
    // The tall text occurs in both rows, so its height is taken off at the top and at the bottom.
    const QRect band(0, mm.height(), 80, 60 - 2 * mm.height());
    EXPECT_EQ(BoundsOf(image, TestBtnHighlight), band.adjusted(0, 0, -1, -1));
}

TEST(VarnButton, DisabledKeyLooksLikeAnEnabledOne)
{
    TVarnButton key;
    MakeKey(key, QStringLiteral("7"));
    const QImage enabled = Render(key);
    key.setEnabled(false);
    // The whole picture is compared, so the caption must not turn grey either.
    EXPECT_EQ(Differences(Render(key), enabled), "");
}

namespace {

// Records the events of a key as short texts, in the order they arrive.
struct EventLog {
    std::vector<std::string> entries;

    // The handlers keep references to this log and to the key, so both must stay alive for as long
    // as events can arrive.
    void Attach(TVarnButton& key)
    {
        key.OnMouseDown = [this, &key](QObject* sender, TMouseButton button, TShiftState shift,
                                       int x, int y) {
            EXPECT_EQ(sender, &key);
            entries.push_back("down " + Describe(button, shift, x, y));
        };
        key.OnMouseUp = [this, &key](QObject* sender, TMouseButton button, TShiftState shift, int x,
                                     int y) {
            EXPECT_EQ(sender, &key);
            entries.push_back("up " + Describe(button, shift, x, y));
        };
        key.OnPress = [this, &key](QObject* sender) {
            EXPECT_EQ(sender, &key);
            // Notes whether the key is still down when OnPress runs. The expected logs hold a
            // plain "press", so the key must already be up again by then.
            entries.push_back(std::string("press") + (key.Pressed() ? " pressed" : ""));
        };
    }

    // A left press at (5, 6) with Shift held reads "left+shift 5,6".
    static std::string Describe(TMouseButton button, TShiftState shift, int x, int y)
    {
        std::string text = button == mbLeft ? "left" : button == mbRight ? "right" : "middle";
        if (shift & ssShift)
            text += "+shift";
        if (shift & ssDouble)
            text += "+double";
        return text + " " + std::to_string(x) + "," + std::to_string(y);
    }
};

using Log = std::vector<std::string>;

} // namespace

TEST(VarnButton, LeftPressLowersAndReleaseRaisesThenPresses)
{
    TVarnButton key;
    MakeKey(key);
    EventLog log;
    log.Attach(key);

    QTest::mousePress(&key, Qt::LeftButton, Qt::ShiftModifier, QPoint(5, 6));
    EXPECT_TRUE(key.Pressed());
    EXPECT_EQ(key.BevelOuter(), bvLowered);
    QTest::mouseRelease(&key, Qt::LeftButton, {}, QPoint(7, 8));
    EXPECT_FALSE(key.Pressed());
    EXPECT_EQ(key.BevelOuter(), bvRaised);
    // The order is part of the check: the mouse release is reported before the press handler runs.
    // The modifier shows on the press alone, as the release was sent without it.
    EXPECT_EQ(log.entries, (Log{"down left+shift 5,6", "up left 7,8", "press"}));
}

TEST(VarnButton, OtherButtonsAndCanClickFalseOnlyReportTheMouse)
{
    const struct {
        Qt::MouseButton button;
        bool canClick;
        Log expected;
    } cases[] = {
        {Qt::RightButton, true, {"down right 3,3", "up right 3,3"}},
        {Qt::MiddleButton, true, {"down middle 3,3", "up middle 3,3"}},
        {Qt::LeftButton, false, {"down left 3,3", "up left 3,3"}},
    };
    for (const auto& c : cases) {
        TVarnButton key;
        MakeKey(key);
        key.SetCanClick(c.canClick);
        EventLog log;
        log.Attach(key);
        const QImage before = Render(key);
        QTest::mousePress(&key, c.button, {}, QPoint(3, 3));
        EXPECT_FALSE(key.Pressed());
        EXPECT_EQ(Differences(Render(key), before), "");
        QTest::mouseRelease(&key, c.button, {}, QPoint(3, 3));
        // No "press" entry in any row: the mouse handlers run regardless, but neither the bevel
        // nor OnPress is touched.
        EXPECT_EQ(log.entries, c.expected);
    }
}

TEST(VarnButton, CanClickOffBetweenPressAndReleaseLeavesTheKeyDown)
{
    TVarnButton key;
    MakeKey(key);
    QTest::mousePress(&key, Qt::LeftButton);
    // CanClick is consulted again on release. Once it is off, the release no longer raises the
    // key, so Pressed() and the bevel stay as the press left them.
    key.SetCanClick(false);
    QTest::mouseRelease(&key, Qt::LeftButton);
    EXPECT_TRUE(key.Pressed());
    EXPECT_EQ(key.BevelOuter(), bvLowered);
}

// Sent through the window, the second press of a double click arrives as Qt's double-click
// event.
TEST(VarnButton, DoubleClickIsASecondPress)
{
    QWidget window;
    auto* key = new TVarnButton(&window);
    MakeKey(*key);
    EventLog log;
    log.Attach(*key);
    ShowAndWait(window);
    QTest::mouseDClick(window.windowHandle(), Qt::LeftButton, {}, QPoint(4, 4));
    // Both halves give the full sequence including "press", and only the second one carries the
    // double flag. A key that ignored the double-click event would lose every second digit of fast
    // typing.
    EXPECT_EQ(log.entries, (Log{"down left 4,4", "up left 4,4", "press", "down left+double 4,4",
                                "up left 4,4", "press"}));
    EXPECT_FALSE(key->Pressed());
}

// Through the window, as a real pointer would: the release away from the key still reaches
// it because the key holds the mouse while the left button is down.
TEST(VarnButton, ReleaseOutsideTheKeyStillPresses)
{
    QWidget window;
    window.resize(200, 100);
    auto* key = new TVarnButton(&window);
    MakeKey(*key);
    key->move(10, 10);
    EventLog log;
    log.Attach(*key);
    ShowAndWait(window);

    // The positions are the window's. The key lies at (10, 10), so this one reaches it as 10,10
    // and the release at (150, 80) as 140,70, far outside its 40 x 28 face.
    QTest::mousePress(window.windowHandle(), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_TRUE(key->Pressed());
    QTest::mouseMove(window.windowHandle(), QPoint(150, 80));
    QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, {}, QPoint(150, 80));
    EXPECT_FALSE(key->Pressed());
    EXPECT_EQ(log.entries, (Log{"down left 10,10", "up left 140,70", "press"}));
}

TEST(VarnButton, EveryPropertyChangeRepaintsEvenToTheSameText)
{
    QWidget window;
    auto* key = new TVarnButton(&window);
    MakeKey(*key, QStringLiteral("1"));
    // Set before the counter is attached, so that the call below repeats a text the key already
    // holds.
    key->SetTop1Text(QStringLiteral("t"));
    ShowAndWait(window);
    PaintCounter paints(*key);

    key->SetTop1Text(QStringLiteral("t"));
    Settle();
    EXPECT_GT(paints.Count(), 0);

    // The paint from the text must not count towards the next check, which covers changes that do
    // not show on the key's face: CanClick and the handler.
    paints.Reset();
    key->SetCanClick(false);
    key->OnPress = [](QObject*) {};
    Settle();
    EXPECT_EQ(paints.Count(), 0);
}
