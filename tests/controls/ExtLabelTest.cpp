// The effect label: where the copies of each style land and in which colour, auto-size and
// its margins, the setters' economy, transparency and the accelerator.
#include <gtest/gtest.h>

#include <vector>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "controls/ExtLabel.h"
#include "tests/support/RenderHelpers.h"
#include "tests/support/TestPalette.h"

namespace {

// A parent painting a background colour of its own, as the info box's panel does.
struct Surface {
    // Declared before any label a test builds on the stack, so such a label is destroyed first and
    // leaves the child list in time. A label made with new is deleted by this parent instead.
    QWidget parent;
    explicit Surface(TColor background)
    {
        QPalette palette = parent.palette();
        palette.setColor(QPalette::Window, ToQColor(background));
        parent.setPalette(palette);
        // Has Qt fill the parent with the Window colour just set, so a rendering of the parent
        // shows that colour wherever no child covers it.
        parent.setAutoFillBackground(true);
        parent.resize(300, 100);
    }
};

// One drawing of the caption: offset (right and down) and colour.
struct Copy {
    int offset;
    TColor color;
};

// The label as it must look: its background, then each copy of the caption's glyphs
// (taken from a plain rendering) moved by its offset, later copies covering earlier ones.
QImage Expected(const QImage& glyphs, TColor background, const std::vector<Copy>& copies)
{
    // Starts as bare background. The copies are then painted in list order, so where two overlap
    // the later colour stays, which makes the order of a case's list part of what is tested.
    QImage image(glyphs.size(), QImage::Format_RGB32);
    image.fill(ToQColor(background));
    for (const Copy& copy : copies)
        for (int y = 0; y < glyphs.height(); ++y)
            for (int x = 0; x < glyphs.width(); ++x)
                if (PixelAt(glyphs, x, y) != background) {
                    // The glyph pixel at (3, 4) in a copy with offset 2 goes to (5, 6). Every
                    // pixel that differs from the background counts as ink, so the glyphs must
                    // come from a font without antialiasing; half-tones would turn into full
                    // colour here. Pixels pushed over the edge are dropped, as setPixelColor needs
                    // valid coordinates.
                    const int tx = x + copy.offset, ty = y + copy.offset;
                    if (tx >= 0 && ty >= 0 && tx < image.width() && ty < image.height())
                        image.setPixelColor(tx, ty, ToQColor(copy.color));
                }
    return image;
}

// The caption drawn plainly, at offset 0, in a label of the given size.
QImage Glyphs(const QString& caption, const TFont& font, TColor background, QSize size)
{
    Surface surface(background);
    TExtLabel plain(&surface.parent);
    // With auto-size off the label keeps the caller's size, so the picture has the dimensions of
    // the label under test, margin included. tsNone then gives a single copy at offset 0, the
    // shape that Expected() moves about.
    plain.SetAutoSize(false);
    plain.SetTextStyle(tsNone);
    plain.SetFont(font);
    plain.SetCaption(caption);
    plain.resize(size);
    return Render(plain);
}

QSize TextSize(const QString& text, const TFont& font)
{
    // No painter is needed to measure. The result is the bare text extent, without the margin a
    // style adds.
    TCanvas canvas;
    canvas.Font() = font;
    return canvas.TextExtent(text);
}

constexpr TColor Grey(int level)
{
    return Gdi::Rgb(level, level, level);
}

} // namespace

TEST(ExtLabel, StartsOpaqueAutoSizedAndLowered)
{
    TExtLabel label;
    // Auto-size is on, yet this is the starting size and not a measured one: an empty caption that
    // has been set measures one space plus the margin.
    EXPECT_EQ(label.size(), QSize(65, 17));
    EXPECT_FALSE(label.Transparent());
    EXPECT_TRUE(label.AutoSize());
    EXPECT_EQ(label.TextStyle(), tsLowered);
    EXPECT_EQ(label.TextHeight(), 1);
    EXPECT_EQ(label.TextRadius(), 5);
    EXPECT_EQ(label.Alignment(), taLeftJustify);
    EXPECT_FALSE(label.WordWrap());
    EXPECT_TRUE(label.ShowAccelChar());
    EXPECT_EQ(label.FocusControl(), nullptr);
    EXPECT_TRUE(label.ParentColor() && label.ParentFont());
    EXPECT_EQ(label.Color(), clWindow);
    EXPECT_EQ(label.focusPolicy(), Qt::NoFocus);
}

TEST(ExtLabel, EachStyleDrawsItsCopiesWhereAndInTheColourItShould)
{
    const TColor hi = TestBtnHighlight, lo = TestBtnShadow;
    // A raised or lowered label puts its caption at offset h and, for i from 1 to h, one copy at h
    // + i and one at h - i. With h = 2 that gives 3, 1, 4, 0 and the caption at 2. Lowered swaps
    // the two colours. At h = 0 no copies are left and the caption stands alone.
    const struct {
        const char* name;
        TTextStyle style;
        // TextHeight and TextRadius. The radius matters to the soft shadow only; the other rows
        // leave it at 5 and their expected copies do not depend on it.
        int h, r;
        // The plain shadow is the background with each channel halved and rounded down: (200, 100,
        // 51) gives (100, 50, 25). The odd 51 is there to pin the rounding.
        TColor background;
        const char* caption;
        TFontStyles fontStyle;
        // What the style adds to the text's width and to its height, equal to the largest offset
        // in the list. Raised and lowered need 2h, the plain shadow needs h, and the soft shadow
        // needs the larger of h and r, plus r: h = 5 and r = 2 give 7, h = 1 and r = 5 give 10.
        int margin;
        // The soft shadow is centred at the larger of h and r, with the caption h before the
        // centre: h = 1 and r = 5 put them at 5 and 4. Pairs of copies close in from r away,
        // fading from the background to half of it, so the darker ones cover the lighter. For 192
        // and r = 5 the steps are 192, 172, 153, 134, 115, 96, each rounded down. The last pair
        // meets at the centre, hence the repeated entry; with r = 0 it is the only pair and
        // already has the half colour.
        std::vector<Copy> copies; // in drawing order, the caption last
    } cases[] = {
        {"none", tsNone, 1, 5, Grey(192), "Ab", fsBold, 0, {{0, clBlack}}},
        {"raised", tsRaised, 1, 5, Grey(192), "Ab", fsBold, 2, {{2, lo}, {0, hi}, {1, clBlack}}},
        {"lowered", tsLowered, 1, 5, Grey(192), "Ab", fsBold, 2, {{2, hi}, {0, lo}, {1, clBlack}}},
        {"raised deep",
         tsRaised,
         2,
         5,
         Grey(192),
         "Ab",
         fsBold,
         4,
         {{3, lo}, {1, hi}, {4, lo}, {0, hi}, {2, clBlack}}},
        {"raised flat", tsRaised, 0, 5, Grey(192), "Ab", fsBold, 0, {{0, clBlack}}},
        {"shadowed",
         tsShadowed,
         2,
         5,
         Gdi::Rgb(200, 100, 51),
         "Ab",
         fsBold,
         2,
         {{2, Gdi::Rgb(100, 50, 25)}, {0, clBlack}}},
        {"soft, defaults",
         tsSoftShadowed,
         1,
         5,
         Grey(192),
         "Ab",
         fsBold,
         10,
         {{0, Grey(192)},
          {10, Grey(192)},
          {1, Grey(172)},
          {9, Grey(172)},
          {2, Grey(153)},
          {8, Grey(153)},
          {3, Grey(134)},
          {7, Grey(134)},
          {4, Grey(115)},
          {6, Grey(115)},
          {5, Grey(96)},
          {5, Grey(96)},
          {4, clBlack}}},
        {"soft, deep",
         tsSoftShadowed,
         5,
         2,
         Grey(192),
         "Ab",
         fsBold,
         7,
         {{3, Grey(192)},
          {7, Grey(192)},
          {4, Grey(144)},
          {6, Grey(144)},
          {5, Grey(96)},
          {5, Grey(96)},
          {0, clBlack}}},
        {"info box title",
         tsSoftShadowed,
         0,
         3,
         Grey(192),
         "Raviz",
         fsBold | fsItalic,
         6,
         {{0, Grey(192)},
          {6, Grey(192)},
          {1, Grey(160)},
          {5, Grey(160)},
          {2, Grey(128)},
          {4, Grey(128)},
          {3, Grey(96)},
          {3, Grey(96)},
          {3, clBlack}}},
        {"soft, no radius",
         tsSoftShadowed,
         2,
         0,
         Gdi::Rgb(200, 100, 50),
         "Ab",
         fsBold,
         2,
         {{2, Gdi::Rgb(100, 50, 25)}, {2, Gdi::Rgb(100, 50, 25)}, {0, clBlack}}},
    };
    for (const auto& c : cases) {
        // The label is given no colour of its own. It follows the parent's, and that is also the
        // colour from which the expected shadows are derived.
        Surface surface(c.background);
        TExtLabel label(&surface.parent);
        const TFont font = CrispFont(clBlack, -19, c.fontStyle);
        label.SetFont(font);
        label.SetCaption(QString::fromLatin1(c.caption));
        // Radius, height and style change after caption and font are in place, so the size checked
        // below also shows that these setters measure again.
        label.SetTextRadius(c.r);
        label.SetTextHeight(c.h);
        label.SetTextStyle(c.style);

        const QSize text = TextSize(QString::fromLatin1(c.caption), font);
        EXPECT_EQ(label.size(), text + QSize(c.margin, c.margin)) << c.name;
        const QImage glyphs =
            Glyphs(QString::fromLatin1(c.caption), font, c.background, label.size());
        // Makes sure the font really draws something. Without ink the expected picture and the
        // label would both be blank and would match for nothing.
        ASSERT_GT(CountOf(glyphs, clBlack), 20) << c.name;
        EXPECT_EQ(Differences(Render(label), Expected(glyphs, c.background, c.copies)), "")
            << c.name;
    }
}

TEST(ExtLabel, DisabledLabelKeepsItsCopiesAndGreysTheCaption)
{
    Surface surface(Grey(192));
    TExtLabel label(&surface.parent);
    label.SetFont(CrispFont());
    label.SetCaption(QStringLiteral("Ab"));
    label.SetTextStyle(tsRaised);
    label.setEnabled(false);
    // Only the shape is taken from this enabled black rendering. The colours come from the list
    // below, where the caption alone changes to the grey text colour and the two relief copies
    // stay as they are.
    const QImage glyphs = Glyphs(QStringLiteral("Ab"), CrispFont(), Grey(192), label.size());
    ASSERT_GT(CountOf(glyphs, clBlack), 20);
    const std::vector<Copy> copies{{2, TestBtnShadow}, {0, TestBtnHighlight}, {1, TestGrayText}};
    EXPECT_EQ(Differences(Render(label), Expected(glyphs, Grey(192), copies)), "");
}

TEST(ExtLabel, EmptyOrAmpersandCaptionMeasuresOneSpace)
{
    const TFont font = CrispFont();
    const QSize space = TextSize(QStringLiteral(" "), font);
    // The text column is the extent before the margin. With accelerators on, a lone ampersand is
    // only a marker and leaves nothing to draw, so one space is measured in its place; a doubled
    // one counts as a single visible ampersand. With accelerators off the ampersand is ordinary
    // text.
    const struct {
        const char* caption;
        bool showAccelChar;
        QSize text;
    } cases[] = {
        {"", true, space},
        {"&", true, space},
        {"&", false, TextSize(QStringLiteral("&"), font)},
        {"&&x", true, TextSize(QStringLiteral("&x"), font)},
    };
    for (const auto& c : cases) {
        Surface surface(Grey(192));
        TExtLabel label(&surface.parent);
        label.SetShowAccelChar(c.showAccelChar);
        label.SetCaption(QString::fromLatin1(c.caption));
        label.SetFont(font);
        // The style is still the lowered default, so a height of 2 adds 2 * 2 = 4 pixels each way.
        label.SetTextHeight(2);
        EXPECT_EQ(label.size(), c.text + QSize(4, 4)) << c.caption;
    }
}

TEST(ExtLabel, WordWrapMeasuresWithinTheCurrentWidth)
{
    const TFont font = CrispFont();
    Surface surface(Grey(192));
    TExtLabel label(&surface.parent);
    label.SetTextStyle(tsNone);
    label.SetFont(font);
    label.SetCaption(QStringLiteral("Wert Einheit"));
    const QSize oneLine = TextSize(QStringLiteral("Wert Einheit"), font);
    EXPECT_EQ(label.size(), oneLine);

    // One pixel too narrow for the whole caption, which forces a break at its only space. The
    // height of 10 does not matter, because switching word wrap on measures again.
    label.resize(oneLine.width() - 1, 10);
    label.SetWordWrap(true);
    // After wrapping, the label shrinks to the wider of the two words and is two lines high.
    // tsNone adds no margin to either figure.
    EXPECT_EQ(label.size(),
              QSize(TextSize(QStringLiteral("Einheit"), font).width(), 2 * oneLine.height()));
}

TEST(ExtLabel, AutoSizeKeepsTheRightEdgeOfARightJustifiedLabelOnly)
{
    const struct {
        TAlignment alignment;
        bool keepsRight;
    } cases[] = {{taRightJustify, true}, {taCenter, false}, {taLeftJustify, false}};
    for (const auto& c : cases) {
        Surface surface(Grey(192));
        TExtLabel label(&surface.parent);
        label.SetFont(CrispFont());
        label.SetAlignment(c.alignment);
        label.move(200, 10);
        label.SetCaption(QStringLiteral("ab"));
        // Taken after the first caption, so both rectangles are measured ones and only the growth
        // from the second caption is compared.
        const QRect before = label.geometry();
        label.SetCaption(QStringLiteral("abcdef"));
        const QRect after = label.geometry();
        EXPECT_GT(after.width(), before.width());
        // If a right-justified label grows from 20 to 50 pixels, its left edge moves 30 to the
        // left. A centred one does not spread to both sides; it keeps its left edge like a
        // left-justified one.
        if (c.keepsRight)
            EXPECT_EQ(after.right(), before.right());
        else
            EXPECT_EQ(after.left(), before.left());
    }
}

TEST(ExtLabel, SettersRepaintAndResizeOnlyOnChange)
{
    Surface surface(Grey(192));
    auto* label = new TExtLabel(&surface.parent);
    label->SetFont(CrispFont());
    label->SetCaption(QStringLiteral("Kategorie"));
    // Any stray measuring would pull the label back to its text size, so this geometry doubles as
    // a detector for it.
    label->setGeometry(5, 5, 150, 40); // unlike its measured size
    ShowAndWait(surface.parent);
    // Attached only after the window has been shown and has settled, so the first paints are not
    // counted.
    PaintCounter paints(*label);

    // Each call from here to the radius passes the value the label already holds. A setter that
    // did not compare first would show up as a paint or as a changed geometry.
    label->SetCaption(QStringLiteral("Kategorie"));
    label->SetFont(CrispFont());
    label->SetAlignment(taLeftJustify);
    label->SetAutoSize(true);
    label->SetShowAccelChar(true);
    label->SetTransparent(false);
    label->SetWordWrap(false);
    label->SetTextStyle(tsLowered);
    label->SetTextHeight(1);
    label->SetTextRadius(5);
    Settle();
    EXPECT_EQ(paints.Count(), 0);
    EXPECT_EQ(label->geometry(), QRect(5, 5, 150, 40));

    label->SetAlignment(taRightJustify);
    Settle();
    EXPECT_GT(paints.Count(), 0);
    // Starts the count afresh, so the next check speaks for the accelerator setter alone.
    paints.Reset();
    label->SetShowAccelChar(false);
    Settle();
    EXPECT_GT(paints.Count(), 0);
    // Both setters repainted, but neither measured again, although auto-size is on.
    EXPECT_EQ(label->geometry(), QRect(5, 5, 150, 40));
}

TEST(ExtLabel, ParentFontFollowsTheParentUntilAFontIsSet)
{
    Surface surface(Grey(192));
    auto* label = new TExtLabel(&surface.parent);
    label->SetCaption(QStringLiteral("Kategorie"));
    QFont large(QStringLiteral("Liberation Sans"));
    large.setPixelSize(30);
    surface.parent.setFont(large);
    // A font size given in pixels arrives as a negative Height, so 30 pixels read as -30.
    EXPECT_EQ(label->Font().Height, -30);
    // The 2 is the margin of the default lowered style with its height of 1.
    EXPECT_EQ(label->height(), TextSize(QStringLiteral("Kategorie"), label->Font()).height() + 2);

    // Setting a font cuts the tie to the parent's, so the 8 pixel font given to the parent next
    // must not reach the label.
    label->SetFont(CrispFont(clBlack, -11, 0));
    EXPECT_FALSE(label->ParentFont());
    QFont small(large);
    small.setPixelSize(8);
    surface.parent.setFont(small);
    EXPECT_EQ(label->Font().Height, -11);
}

TEST(ExtLabel, TransparentLabelLetsTheParentShowThrough)
{
    Surface surface(Grey(192));
    auto* label = new TExtLabel(&surface.parent);
    label->SetColor(clYellow);
    label->SetFont(CrispFont());
    label->SetCaption(QStringLiteral("Ab"));
    label->move(10, 10);
    // The last pixel inside the label, in the parent's coordinates. The test counts on it being
    // free of glyphs, so that it shows the background alone.
    const QPoint corner = label->geometry().bottomRight();

    // The parent is rendered, not the label, since only then does the picture include what lies
    // behind a transparent label.
    EXPECT_EQ(PixelAt(Render(surface.parent), corner.x(), corner.y()), clYellow);
    label->SetTransparent(true);
    EXPECT_EQ(PixelAt(Render(surface.parent), corner.x(), corner.y()), Grey(192));
}

namespace {

// A window with a button, an edit and a label that hands the focus to a second edit.
struct AcceleratorWindow {
    // Must stay the first member: the initialisers below run in declaration order and pass its
    // address. The window also owns these children and deletes them, so no destructor is needed.
    QWidget window;
    QPushButton* button = new QPushButton(QStringLiteral("OK"), &window);
    QLineEdit* edit = new QLineEdit(&window);
    QLineEdit* target = new QLineEdit(&window);
    TExtLabel* label = new TExtLabel(&window);

    AcceleratorWindow()
    {
        edit->move(0, 40);
        target->move(0, 80);
        label->move(150, 0);
        label->SetCaption(QStringLiteral("&Kategorie:"));
        label->SetFocusControl(target);
        ShowAndWait(window);
        window.activateWindow();
        // Focus checks through QApplication::focusWidget() need an active window. EXPECT is used
        // because GoogleTest's ASSERT macros return from the function and cannot stand in a
        // constructor.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    void Type(QWidget* focused, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        // The focus has to move first, because the outcome depends on which control holds it when
        // the key arrives.
        focused->setFocus();
        QTest::keyClick(focused, key, modifiers);
    }
};

} // namespace

TEST(ExtLabel, AcceleratorMatchesTheCharacterAfterTheFirstAmpersand)
{
    // Only the first ampersand counts: "Ka&te&gorie" answers to t and not to g. "&&Co" answers to
    // the ampersand itself, though a doubled one is displayed as plain text. A trailing ampersand
    // marks nothing. Case is ignored, for umlauts as well.
    const struct {
        const char* caption;
        char16_t typed;
        bool handled;
    } cases[] = {
        {"&Kategorie:", u'k', true}, {"&Kategorie:", u'K', true},  {"&Kategorie:", u'a', false},
        {"Ka&te&gorie", u't', true}, {"Ka&te&gorie", u'g', false}, {"&&Co", u'&', true},
        {"Ende&", u'e', false},      {"ohne", u'o', false},        {"&Ärger", u'ä', true},
    };
    AcceleratorWindow w;
    for (const auto& c : cases) {
        // A handled row leaves the focus on the target, so it is put back before each row;
        // otherwise the next unhandled row would seem to have moved it.
        w.button->setFocus();
        w.label->SetCaption(QString::fromUtf8(c.caption));
        // Calls the label directly, without a key event, so that the return value can be checked
        // along with the focus it reports on.
        EXPECT_EQ(w.label->DialogChar(QChar(c.typed)), c.handled) << c.caption;
        EXPECT_EQ(QApplication::focusWidget() == w.target, c.handled) << c.caption;
    }
}

TEST(ExtLabel, AcceleratorAloneOnlyWhenTheFocusedControlTakesNoCharacters)
{
    AcceleratorWindow w;
    // A button has no use for a letter, so the plain key is enough to reach the accelerator.
    w.Type(w.button, Qt::Key_K);
    EXPECT_EQ(QApplication::focusWidget(), w.target);

    // The edit takes the letter as input: the focus stays and the text becomes "k".
    w.Type(w.edit, Qt::Key_K);
    EXPECT_EQ(QApplication::focusWidget(), w.edit);
    EXPECT_EQ(w.edit->text(), "k");

    w.Type(w.edit, Qt::Key_K, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), w.target);
    // With Alt the same key acts as the accelerator, and the edit must not receive a second
    // letter.
    EXPECT_EQ(w.edit->text(), "k");
}

TEST(ExtLabel, AcceleratorIsIgnoredWhenOffDisabledOrTheTargetCannotTakeTheFocus)
{
    const struct {
        const char* name;
        // Breaks one precondition of the accelerator. Some of these changes, such as deleting the
        // target, cannot be undone, which is why each row gets a window of its own.
        std::function<void(AcceleratorWindow&)> spoil;
    } cases[] = {
        {"accelerator off", [](AcceleratorWindow& w) { w.label->SetShowAccelChar(false); }},
        {"label disabled", [](AcceleratorWindow& w) { w.label->setEnabled(false); }},
        {"target hidden", [](AcceleratorWindow& w) { w.target->hide(); }},
        {"target disabled", [](AcceleratorWindow& w) { w.target->setEnabled(false); }},
        {"target destroyed", [](AcceleratorWindow& w) { delete w.target; }},
    };
    for (const auto& c : cases) {
        AcceleratorWindow w;
        c.spoil(w);
        // Alt is the form that works from any kind of control in the test above, so a focus that
        // stays on the button is due to the spoiled condition.
        w.Type(w.button, Qt::Key_K, Qt::AltModifier);
        EXPECT_EQ(QApplication::focusWidget(), w.button) << c.name;
    }
    AcceleratorWindow w;
    delete w.target;
    // The label must notice that its target is gone; a pointer kept to the deleted edit would be
    // used on the next accelerator.
    EXPECT_EQ(w.label->FocusControl(), nullptr);
}
