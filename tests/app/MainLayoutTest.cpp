// The main window as the user meets it: one picture of the started window compared pixel for
// pixel with tests/app/reference/FormMain.png (places, sizes, colours, fonts, bevels), plus
// what a picture cannot show or would show only by accident: captions and hints, keys that
// neither overlap nor leave the window, creation and tab order, the window's frame, the
// drop-down lists, the popup menu and the state after start.
//
// After an intended change of the window's look, write the picture anew and look at it:
//   RAVIZ_UPDATE_REFERENCE=1 ctest --test-dir build -R MainPicture.LooksAsInTheReferencePicture
// On a mismatch the test leaves FormMain.actual.png and FormMain.diff.png (differing pixels in
// red) in the test program's build folder and prints their paths.
#include "tests/app/MainFixture.h"

#include "app/Keypad.h"
#include "controls/Formctrl.h"
#include "tests/support/TestPalette.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QFontDatabase>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QToolButton>

#include <memory>

namespace {

using MainLayout = MainWindow;

TEST_F(MainLayout, WindowIsAFixedDialogFrameCalledRaviz)
{
    TFormMain& f = Open();
    EXPECT_EQ(f.windowTitle(), "Raviz");
    // The size of the reference picture, which shows the window whole.
    EXPECT_EQ(f.size(), QImage(QStringLiteral(RAVIZ_REFERENCE_DIR "/FormMain.png")).size());
    EXPECT_EQ(f.minimumSize(), f.maximumSize());
    const Qt::WindowFlags flags = f.windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::MSWindowsFixedSizeDialogHint)); // no sizing border
    EXPECT_FALSE(f.windowIcon().isNull());
}

// The started window in a style and palette of the test's own, so that neither the desktop's
// theme nor an earlier test changes a pixel. The caret blinks in Edit1, which stands outside
// the units panel; no control has the mouse over it or a focus frame.
class MainPicture : public MainWindow {
protected:
    void SetUp() override
    {
        MainWindow::SetUp();
        savedPalette = QApplication::palette();
        if (QApplication::style()->name() != "fusion")
            QApplication::setStyle(QStyleFactory::create("Fusion"));
        QApplication::setPalette(TestPalette().resolve(QApplication::style()->standardPalette()));
    }
    void TearDown() override
    {
        MainWindow::TearDown();
        QApplication::setPalette(savedPalette);
    }

    QPalette savedPalette;
};

QImage Opaque(const QImage& image)
{
    return image.convertToFormat(QImage::Format_RGB32);
}

// Equal pixels faded, differing ones (and those only one picture has) in red.
QImage DiffImage(const QImage& actual, const QImage& expected)
{
    QImage diff(actual.size().expandedTo(expected.size()), QImage::Format_RGB32);
    diff.fill(Qt::red);
    for (int y = 0; y < std::min(actual.height(), expected.height()); ++y)
        for (int x = 0; x < std::min(actual.width(), expected.width()); ++x) {
            const QRgb e = expected.pixel(x, y);
            if (actual.pixel(x, y) == e)
                diff.setPixel(
                    x, y, qRgb((qRed(e) + 765) / 4, (qGreen(e) + 765) / 4, (qBlue(e) + 765) / 4));
        }
    return diff;
}

::testing::AssertionResult MatchesReference(const QImage& picture, const QString& name)
{
    const QString reference = QStringLiteral(RAVIZ_REFERENCE_DIR "/") + name + ".png";
    const QImage actual = Opaque(picture);
    const QImage expected = Opaque(QImage(reference));
    if (expected.isNull())
        return ::testing::AssertionFailure() << "no reference picture " << reference.toStdString();
    int differing = 0;
    QRect where;
    if (actual.size() == expected.size()) {
        for (int y = 0; y < actual.height(); ++y)
            for (int x = 0; x < actual.width(); ++x)
                if (actual.pixel(x, y) != expected.pixel(x, y)) {
                    ++differing;
                    where |= QRect(x, y, 1, 1);
                }
        if (differing == 0)
            return ::testing::AssertionSuccess();
    }
    const QString out = QStringLiteral(RAVIZ_TEST_OUTPUT_DIR "/") + name;
    actual.save(out + ".actual.png");
    DiffImage(actual, expected).save(out + ".diff.png");
    auto failure = ::testing::AssertionFailure();
    if (actual.size() != expected.size())
        failure << "the picture is " << actual.width() << "x" << actual.height()
                << ", the reference " << expected.width() << "x" << expected.height();
    else
        failure << differing << " pixels differ within " << where.x() << "," << where.y() << " "
                << where.width() << "x" << where.height();
    return failure << "\n  reference: " << reference.toStdString()
                   << "\n  actual:    " << (out + ".actual.png").toStdString()
                   << "\n  diff:      " << (out + ".diff.png").toStdString();
}

TEST_F(MainPicture, LooksAsInTheReferencePicture)
{
    for (const char* family : {"Liberation Sans", "Liberation Sans Narrow", "Liberation Mono"})
        ASSERT_TRUE(QFontDatabase::hasFamily(family))
            << family << " is missing: the picture is drawn with the fonts-liberation fonts";
    TFormMain& f = Open();
    ASSERT_EQ(f.devicePixelRatio(), 1);
    QCoreApplication::sendPostedEvents();
    const QImage picture = f.grab().toImage();
    if (qEnvironmentVariableIsSet("RAVIZ_UPDATE_REFERENCE")) {
        const QString reference = QStringLiteral(RAVIZ_REFERENCE_DIR "/FormMain.png");
        ASSERT_TRUE(Opaque(picture).save(reference));
        GTEST_SKIP() << "wrote " << reference.toStdString();
    }
    EXPECT_TRUE(MatchesReference(picture, "FormMain"));
}

// A list builds its drop-down part only when it first drops down: the part still shows the
// list's own font.
TEST_F(MainPicture, DroppedListsShowTheListsFont)
{
    TFormMain& f = Open();
    for (QComboBox* list : {f.ComboBoxCat, f.ComboBoxFrom, f.ComboBoxTo}) {
        list->showPopup();
        EXPECT_EQ(list->view()->window()->font(), list->font()) << list->objectName().toStdString();
        list->hidePopup();
    }
}

QString TextOf(QWidget* w)
{
    if (auto* panel = qobject_cast<TBevelPanel*>(w))
        return panel->Caption();
    if (auto* key = qobject_cast<TVarnButton*>(w))
        return key->Caption();
    if (auto* button = qobject_cast<QAbstractButton*>(w))
        return button->text();
    if (auto* label = qobject_cast<QLabel*>(w))
        return label->text();
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        return edit->text();
    return {};
}

// Captions and hints are what the user reads; the picture shows the captions only in the
// fonts' shapes and never the hints.
TEST_F(MainLayout, ControlsShowTheirCaptionsAndHints)
{
    TFormMain& f = Open();
    QWidget* calc = f.PanelCalculator;
    QWidget* units = f.PanelUnits;
    const struct {
        const char* Name;
        QWidget* Control;
        QWidget* Parent;
        QString Caption;
        QString Hint;
    } rows[] = {
        {"SpeedButtonStayOnTop", f.SpeedButtonStayOnTop, calc, "", "Immer im Vordergrund"},
        {"PanelNumber", f.PanelNumber, calc, "0 ", "Basis"},
        {"PanelExp", f.PanelExp, calc, "0 ", "Exponent"},
        {"PanelUnits", f.PanelUnits, calc, "", ""},
        {"Label1", f.Label1, units, "Kategorie:", ""},
        {"Label2", f.Label2, units, "von:", ""},
        {"Label3", f.Label3, units, "nach:", ""},
        {"ButtonConvert", f.ButtonConvert, units, "umrechnen", "Zahl konvertieren"},
        {"ComboBoxCat", f.ComboBoxCat, units, "", "Größe der Einheit"},
        {"ComboBoxFrom", f.ComboBoxFrom, units, "", "aktuelle Einheit"},
        {"ComboBoxTo", f.ComboBoxTo, units, "", "Ziel-Einheit"},
        {"ButtonBack", f.ButtonBack, units, "zurück",
         "Zahl in die umgekehrte@Richtung konvertieren"},
        {"Edit1", f.Edit1, units, "Edit1", ""},
        {"ButtonClose", f.ButtonClose, calc, "Schließen", "Anwendung schließen"},
        {"ButtonInfo", f.ButtonInfo, calc, "Info", "Informationen über den@Raviz"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        EXPECT_EQ(row.Control->parentWidget(), row.Parent);
        EXPECT_EQ(TextOf(row.Control), row.Caption);
        EXPECT_EQ(row.Control->toolTip(), row.Hint);
        EXPECT_TRUE(row.Control->isVisible());
    }
    for (const TKeyRow& row : Keypad()) {
        SCOPED_TRACE(row.Name);
        auto* key = f.findChild<TVarnButton*>(QLatin1StringView(row.Name));
        ASSERT_NE(key, nullptr);
        EXPECT_EQ(key->parentWidget(), calc);
        EXPECT_EQ(key->Caption(), QString::fromUtf16(row.Caption));
        EXPECT_EQ(key->toolTip(), QString());
        EXPECT_TRUE(key->isVisible());
    }
    for (QLabel* label : {f.Label1, f.Label2, f.Label3})
        EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()))
            << label->text().toStdString() << " is cut off";
    EXPECT_EQ(f.Label1->buddy(), f.ComboBoxCat);
    // "Kategorie:" must end before the category list begins.
    EXPECT_LE(f.Label1->geometry().right(), f.ComboBoxCat->x());
}

QList<TVarnButton*> Keys(const TFormMain& f)
{
    return f.PanelCalculator->findChildren<TVarnButton*>(Qt::FindDirectChildrenOnly);
}

// Whatever takes a click has a place of its own, inside the window's bevel. The one overlap
// of the design: the lowest rows of ")" lie under "/", which is made later and so lies on top.
TEST_F(MainLayout, ControlsNeitherOverlapNorLeaveTheWindow)
{
    TFormMain& f = Open();
    QList<QWidget*> clickable{f.SpeedButtonStayOnTop, f.PanelNumber, f.PanelExp,
                              f.PanelUnits,           f.ButtonClose, f.ButtonInfo};
    for (TVarnButton* key : Keys(f))
        clickable << key;
    clickable << f.ButtonConvert << f.ComboBoxCat << f.ComboBoxFrom << f.ComboBoxTo << f.ButtonBack;
    const QRect inside = f.rect().adjusted(1, 1, -1, -1);
    auto onWindow = [&](QWidget* w) { return QRect(w->mapTo(&f, QPoint(0, 0)), w->size()); };
    auto name = [](QWidget* w) { return TextOf(w).isEmpty() ? w->toolTip() : TextOf(w); };
    for (QWidget* w : clickable) {
        EXPECT_TRUE(inside.contains(onWindow(w))) << name(w).toStdString();
        EXPECT_TRUE(w->parentWidget()->rect().contains(w->geometry())) << name(w).toStdString();
    }
    const QRect parClose = onWindow(f.VarnButtonParClose), div = onWindow(f.VarnButtonDiv);
    EXPECT_EQ(parClose & div, QRect(parClose.left(), div.top(), parClose.width(), 5));
    for (qsizetype i = 0; i < clickable.size(); ++i)
        for (qsizetype j = i + 1; j < clickable.size(); ++j) {
            QWidget *a = clickable[i], *b = clickable[j];
            if (a->parentWidget() != b->parentWidget() ||
                (a == f.VarnButtonParClose && b == f.VarnButtonDiv))
                continue;
            EXPECT_FALSE(a->geometry().intersects(b->geometry()))
                << name(a).toStdString() << " overlaps " << name(b).toStdString();
        }
    EXPECT_EQ(f.PanelCalculator->childAt(180, 90), f.VarnButtonDiv);
    EXPECT_EQ(f.PanelCalculator->childAt(180, 87), f.VarnButtonParClose);
}

TEST_F(MainLayout, KeysAreCreatedInTheirOrderAndActOnTheMouseOnly)
{
    TFormMain& f = Open();
    QList<TVarnButton*> created;
    for (const TKeyRow& row : Keypad())
        created << f.findChild<TVarnButton*>(QLatin1StringView(row.Name));
    EXPECT_EQ(Keys(f), created) << "in the order of the keypad's table";
    for (TVarnButton* key : Keys(f)) {
        SCOPED_TRACE(key->Caption().toStdString());
        EXPECT_TRUE(key->CanClick());
        EXPECT_FALSE(key->OnPress);
        EXPECT_TRUE(key->OnMouseDown);
        EXPECT_EQ(key->focusPolicy(), Qt::NoFocus);
    }
}

TEST_F(MainLayout, ControlsAreCreatedInTheirOrder)
{
    TFormMain& f = Open();
    QList<QWidget*> order;
    for (QObject* child : f.PanelCalculator->children())
        if (child->isWidgetType() && !qobject_cast<TVarnButton*>(child))
            order << static_cast<QWidget*>(child);
    EXPECT_EQ(order, (QList<QWidget*>{f.SpeedButtonStayOnTop, f.PanelNumber, f.PanelExp,
                                      f.findChild<QWidget*>("FocusMark"), f.PanelUnits,
                                      f.ButtonClose, f.ButtonInfo}));
    EXPECT_LT(f.PanelCalculator->children().indexOf(f.PanelNumber),
              f.PanelCalculator->children().indexOf(f.VarnButton1));
    EXPECT_GT(f.PanelCalculator->children().indexOf(f.PanelExp),
              f.PanelCalculator->children().indexOf(f.VarnButtonPot));
    QList<QWidget*> inUnits;
    for (QObject* child : f.PanelUnits->children())
        if (child->isWidgetType())
            inUnits << static_cast<QWidget*>(child);
    EXPECT_EQ(inUnits,
              (QList<QWidget*>{f.Label1, f.Label2, f.Label3, f.ButtonConvert, f.ComboBoxCat,
                               f.ComboBoxFrom, f.ComboBoxTo, f.ButtonBack, f.Edit1}));
}

// Panels and keys take no focus, so Tab visits the lists, the buttons and the pin (where it
// can act) only, from the focus sink round to it again, and Shift+Tab the other way.
TEST_F(MainLayout, TabGoesRoundTheListsAndButtonsFromTheFocusSink)
{
    TFormMain& f = Open();
    ASSERT_EQ(QApplication::focusWidget(), f.Edit1);
    QList<QWidget*> order{f.Edit1,      f.ButtonConvert, f.ComboBoxCat, f.ComboBoxFrom,
                          f.ComboBoxTo, f.ButtonBack,    f.ButtonClose, f.ButtonInfo};
    if (f.SpeedButtonStayOnTop->isEnabled())
        order << f.SpeedButtonStayOnTop;
    for (qsizetype i = 1; i <= order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), order[i % order.size()]) << "Tab " << i;
    }
    for (qsizetype i = order.size() - 1; i >= 0; --i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), order[i]) << "Shift+Tab to " << i;
    }
    for (TBevelPanel* panel : {f.PanelCalculator, f.PanelNumber, f.PanelExp, f.PanelUnits})
        EXPECT_EQ(panel->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(f.SpeedButtonStayOnTop->focusPolicy(), Qt::TabFocus) << "a click takes no focus";
}

// While the focus sink has the focus, whose typing the display shows, a 2-pixel frame
// surrounds the display; any other control with the focus has it on its edge; a conversion
// brings it back to the display.
TEST_F(MainLayout, DisplayShowsTheFocusWhileTheFocusSinkHasIt)
{
    TFormMain& f = Open();
    auto* mark = f.findChild<QWidget*>("FocusMark");
    ASSERT_NE(mark, nullptr);
    EXPECT_TRUE(mark->isVisible()) << "at start";
    EXPECT_EQ(mark->geometry(),
              (f.PanelNumber->geometry() | f.PanelExp->geometry()).adjusted(-2, -2, 2, 2));
    const QRect display = mark->geometry();
    for (QWidget* control :
         {static_cast<QWidget*>(f.ButtonConvert), static_cast<QWidget*>(f.ComboBoxCat)}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_TRUE(mark->isVisible());
        EXPECT_EQ(mark->geometry(),
                  QRect(control->mapTo(f.PanelCalculator, QPoint(0, 0)), control->size()))
            << control->objectName().toStdString();
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_TRUE(mark->isVisible());
    EXPECT_EQ(mark->geometry(), display) << "after the conversion";
    EXPECT_TRUE(mark->testAttribute(Qt::WA_TransparentForMouseEvents));
}

TEST_F(MainLayout, ListsPickOnlyAndDropFifteenRowsOfTheirHeight)
{
    TFormMain& f = Open();
    for (QComboBox* list : {f.ComboBoxCat, f.ComboBoxFrom, f.ComboBoxTo}) {
        EXPECT_FALSE(list->isEditable());
        EXPECT_EQ(list->maxVisibleItems(), 15);
        list->showPopup(); // the dropped-down part is set up when it first drops down
        EXPECT_EQ(list->view()->sizeHintForRow(0), list->count() ? 13 : -1);
        list->hidePopup();
    }
}

TEST_F(MainLayout, PinAndHintsStartAsDesigned)
{
    TFormMain& f = Open();
    EXPECT_TRUE(f.SpeedButtonStayOnTop->isCheckable());
    EXPECT_FALSE(f.SpeedButtonStayOnTop->isChecked());
    EXPECT_TRUE(f.FormCtrl1->HintWrap());
    EXPECT_EQ(f.FormCtrl1->HintColor(), 0x00CEFFFF);
    EXPECT_TRUE(f.FormCtrl1->ShowHints());
    EXPECT_EQ(TFormCtrl::Current(), f.FormCtrl1);
}

TEST_F(MainLayout, PopupMenuOffersCopyAndPasteWithTheirKeys)
{
    TFormMain& f = Open();
    ASSERT_EQ(f.PopupMenuNumber->actions(), (QList<QAction*>{f.MPCopy, f.MPInsert}));
    EXPECT_EQ(f.MPCopy->text(), "Kopieren");
    EXPECT_EQ(f.MPCopy->shortcut(), QKeySequence(Qt::Key_F2));
    EXPECT_EQ(f.MPInsert->text(), "Einfügen");
    EXPECT_EQ(f.MPInsert->shortcut(), QKeySequence(Qt::Key_F3));
    for (QAction* item : {f.MPCopy, f.MPInsert})
        EXPECT_TRUE(item->isShortcutVisibleInContextMenu());

    // A right click on either display panel opens it.
    for (TBevelPanel* panel : {f.PanelNumber, f.PanelExp}) {
        EXPECT_EQ(panel->contextMenuPolicy(), Qt::CustomContextMenu);
        Press(panel, Qt::RightButton);
        EXPECT_TRUE(QTest::qWaitFor([&] { return f.PopupMenuNumber->isVisible(); }));
        f.PopupMenuNumber->close();
    }
}

TEST_F(MainLayout, StartShowsTheEngineTextsWithTheMantissaBrighter)
{
    TFormMain& f = Open();
    EXPECT_EQ(Number(), "0 ");
    EXPECT_EQ(Exponent(), "0 ");
    EXPECT_EQ(f.PanelNumber->Font().Color, clLime);
    EXPECT_EQ(f.PanelExp->Font().Color, 0x00D000);
    EXPECT_EQ(f.Edit1->pos(), QPoint(-100, 48));
    EXPECT_TRUE(f.Edit1->isVisible());
    EXPECT_TRUE(f.Edit1->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), f.Edit1);
    EXPECT_TRUE(boxes.Boxes.empty());
}

TEST_F(MainLayout, PanelsPaintTheirCaptionInTheirFontColour)
{
    TFormMain& f = Open();
    Press(f.VarnButton8);
    const QImage number = f.PanelNumber->grab().toImage();
    const QImage exponent = f.PanelExp->grab().toImage();
    auto count = [](const QImage& image, QRgb colour) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += image.pixel(x, y) == colour;
        return n;
    };
    const QRgb lime = qRgb(0, 255, 0), dim = qRgb(0, 208, 0);
    EXPECT_GT(count(number, lime), 5);
    EXPECT_GT(count(exponent, dim), 5);
    EXPECT_EQ(count(exponent, lime), 0);
    // Right-aligned: the text's pixels lie in the right half of the number panel.
    bool leftHalfDark = true;
    for (int y = 3; y < number.height() - 3; ++y)
        for (int x = 3; x < number.width() / 2; ++x)
            leftHalfDark = leftHalfDark && number.pixel(x, y) == qRgb(0, 0, 0);
    EXPECT_TRUE(leftHalfDark);
}

} // namespace
