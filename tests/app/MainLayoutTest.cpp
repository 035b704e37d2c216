// The main window as built: window settings, every control's place, size, text, look and
// hint, the keypad table, creation (stacking) order, tab order and the state after start.
#include "tests/app/MainFixture.h"

#include "controls/Formctrl.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

namespace {

using MainLayout = MainWindow;

TEST_F(MainLayout, WindowIsAFixedDialogFrameCalledRaviz)
{
    TFormMain& f = Open();
    EXPECT_EQ(f.windowTitle(), "Raviz");
    EXPECT_EQ(f.size(), QSize(209, 337));
    EXPECT_EQ(f.minimumSize(), f.maximumSize());
    const Qt::WindowFlags flags = f.windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(f.windowIcon().isNull());
    EXPECT_EQ(f.PanelCalculator->geometry(), QRect(0, 0, 209, 337));
    EXPECT_EQ(f.PanelCalculator->BevelOuter(), bvRaised);
    EXPECT_EQ(f.PanelCalculator->BevelWidth(), 1);
    EXPECT_EQ(f.PanelCalculator->Caption(), "");
}

struct TControlRow {
    const char* Name;
    QWidget* Control;
    QWidget* Parent;
    QRect Place;
    QString Text;
    QString Hint;
};

QString TextOf(QWidget* w)
{
    if (auto* panel = qobject_cast<TBevelPanel*>(w))
        return panel->Caption();
    if (auto* button = qobject_cast<QAbstractButton*>(w))
        return button->text();
    if (auto* label = qobject_cast<QLabel*>(w))
        return label->text();
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        return edit->text();
    return {};
}

TEST_F(MainLayout, ControlsStandWhereTheLayoutPutsThem)
{
    TFormMain& f = Open();
    QWidget* calc = f.PanelCalculator;
    QWidget* units = f.PanelUnits;
    const TControlRow rows[] = {
        {"SpeedButtonStayOnTop",
         f.SpeedButtonStayOnTop,
         calc,
         {176, 308, 25, 25},
         "",
         "Immer im Vordergrund"},
        {"PanelNumber", f.PanelNumber, calc, {4, 4, 149, 24}, "0 ", "Basis"},
        {"PanelExp", f.PanelExp, calc, {156, 4, 48, 21}, "0 ", "Exponent"},
        {"PanelUnits", f.PanelUnits, calc, {4, 176, 200, 129}, "", ""},
        {"ButtonConvert",
         f.ButtonConvert,
         units,
         {6, 104, 83, 21},
         "umrechnen",
         "Zahl konvertieren"},
        {"ComboBoxCat", f.ComboBoxCat, units, {56, 80, 140, 21}, "", "Größe der Einheit"},
        {"ComboBoxFrom", f.ComboBoxFrom, units, {4, 16, 192, 21}, "", "aktuelle Einheit"},
        {"ComboBoxTo", f.ComboBoxTo, units, {4, 52, 192, 21}, "", "Ziel-Einheit"},
        {"ButtonBack",
         f.ButtonBack,
         units,
         {112, 104, 83, 21},
         "zurück",
         "Zahl in die umgekehrte@Richtung konvertieren"},
        {"Edit1", f.Edit1, units, {-100, 48, 13, 21}, "Edit1", ""},
        {"ButtonClose", f.ButtonClose, calc, {10, 308, 83, 25}, "Schließen", "Anwendung schließen"},
        {"ButtonInfo",
         f.ButtonInfo,
         calc,
         {96, 308, 77, 25},
         "Info",
         "Informationen über den@Raviz"},
    };
    for (const TControlRow& row : rows) {
        SCOPED_TRACE(row.Name);
        EXPECT_EQ(row.Control->parentWidget(), row.Parent);
        EXPECT_EQ(row.Control->geometry(), row.Place);
        EXPECT_EQ(TextOf(row.Control), row.Text);
        EXPECT_EQ(row.Control->toolTip(), row.Hint);
        EXPECT_TRUE(row.Control->isVisible());
    }
}

TEST_F(MainLayout, LabelsStandAtTheirPlacesAndShowTheirWholeText)
{
    TFormMain& f = Open();
    const struct {
        QLabel* Label;
        QPoint Place;
        const char* Text;
    } rows[] = {
        {f.Label1, {4, 84}, "Kategorie:"},
        {f.Label2, {4, 4}, "von:"},
        {f.Label3, {4, 40}, "nach:"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Text);
        EXPECT_EQ(row.Label->parentWidget(), f.PanelUnits);
        EXPECT_EQ(row.Label->pos(), row.Place);
        EXPECT_EQ(row.Label->text(), row.Text);
        EXPECT_GE(row.Label->width(), row.Label->fontMetrics().horizontalAdvance(row.Text));
        EXPECT_EQ(row.Label->height(), 13);
    }
    EXPECT_EQ(f.Label1->buddy(), f.ComboBoxCat);
    // "Kategorie:" must end before the category list begins.
    EXPECT_LE(f.Label1->geometry().right(), f.ComboBoxCat->x());
}

TEST_F(MainLayout, DisplayPanelsAndButtonsHaveTheirLook)
{
    TFormMain& f = Open();
    for (TBevelPanel* panel : {f.PanelNumber, f.PanelExp}) {
        EXPECT_EQ(panel->Color(), clBlack);
        EXPECT_EQ(panel->Alignment(), taRightJustify);
        EXPECT_EQ(panel->BevelOuter(), bvLowered);
        EXPECT_EQ(panel->BevelWidth(), 2);
        EXPECT_EQ(panel->contextMenuPolicy(), Qt::CustomContextMenu);
        EXPECT_EQ(panel->focusPolicy(), Qt::NoFocus);
    }
    EXPECT_EQ(f.PanelNumber->Font(), TFont("Arial Narrow", -15, fsBold, clLime));
    EXPECT_EQ(f.PanelExp->Font(), TFont("Courier New", -13, fsBold, 0x00D000));
    EXPECT_EQ(f.PanelUnits->BevelOuter(), bvLowered);
    EXPECT_EQ(f.PanelUnits->BevelWidth(), 1);
    for (QPushButton* button : {f.ButtonClose, f.ButtonInfo}) {
        EXPECT_TRUE(button->font().bold());
        EXPECT_EQ(button->font().pixelSize(), 11);
    }
    EXPECT_FALSE(f.ButtonConvert->font().bold());
    EXPECT_EQ(f.font().pixelSize(), 11);
    for (QComboBox* list : {f.ComboBoxCat, f.ComboBoxFrom, f.ComboBoxTo}) {
        EXPECT_FALSE(list->isEditable());
        EXPECT_EQ(list->maxVisibleItems(), 15);
        list->showPopup(); // the dropped-down part is set up when it first drops down
        EXPECT_EQ(list->view()->sizeHintForRow(0), list->count() ? 13 : -1);
        list->hidePopup();
    }
    EXPECT_TRUE(f.SpeedButtonStayOnTop->isCheckable());
    EXPECT_FALSE(f.SpeedButtonStayOnTop->isChecked());
    EXPECT_EQ(f.SpeedButtonStayOnTop->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(f.SpeedButtonStayOnTop->iconSize(), QSize(16, 16));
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
        Press(panel, Qt::RightButton);
        EXPECT_TRUE(QTest::qWaitFor([&] { return f.PopupMenuNumber->isVisible(); }));
        f.PopupMenuNumber->close();
    }
}

struct TKeyRow {
    TVarnButton* Key;
    QRect Place;
    QString Caption;
    TColor Color;
    TFont Font;
    TVAlignment VAlignment = vaCenter;
    int TextDist = 1;
};

TEST_F(MainLayout, KeypadFollowsItsTable)
{
    TFormMain& f = Open();
    const TColor digit = 0x00D2AEAF, op = 0x00AEAAD7, fn = 0x00AED2AE;
    const TFont big("Arial", -19, fsBold, clBlack), small("Arial", -16, fsBold, clBlack),
        clear("Arial", -19, fsBold, clWhite);
    // In creation order.
    const TKeyRow rows[] = {
        {f.VarnButton1, {4, 116, 40, 28}, "1", digit, big},
        {f.VarnButton2, {44, 116, 40, 28}, "2", digit, big},
        {f.VarnButton3, {84, 116, 40, 28}, "3", digit, big},
        {f.VarnButton4, {4, 88, 40, 28}, "4", digit, big},
        {f.VarnButton5, {44, 88, 40, 28}, "5", digit, big},
        {f.VarnButton6, {84, 88, 40, 28}, "6", digit, big},
        {f.VarnButton7, {4, 60, 40, 28}, "7", digit, big},
        {f.VarnButton8, {44, 60, 40, 28}, "8", digit, big},
        {f.VarnButton9, {84, 60, 40, 28}, "9", digit, big},
        {f.VarnButton0, {4, 144, 40, 28}, "0", digit, big},
        {f.VarnButtonKomma, {44, 144, 40, 28}, ",", digit, big, vaTop, 0},
        {f.VarnButtonPM, {84, 144, 40, 28}, "±", digit, big},
        {f.VarnButtonParOpen, {124, 60, 40, 28}, "(", op, big},
        {f.VarnButtonParClose, {164, 60, 40, 33}, ")", op, big},
        {f.VarnButtonMul, {124, 88, 40, 28}, "*", op, big, vaTop, 4},
        {f.VarnButtonDiv, {164, 88, 40, 28}, "/", op, big},
        {f.VarnButtonAdd, {124, 116, 40, 28}, "+", op, big},
        {f.VarnButtonSub, {164, 116, 40, 28}, "–", op, big},
        {f.VarnButtonExponent, {124, 144, 40, 28}, "E", digit, big},
        {f.VarnButtonEqal, {164, 144, 40, 28}, "=", op, big},
        {f.VarnButtonDel, {84, 32, 40, 28}, "Del", 0x008080FF, small},
        {f.VarnButtonClear, {124, 32, 40, 28}, "C", clMaroon, clear},
        {f.VarnButtonClearAll, {164, 32, 40, 28}, "CA", clMaroon, clear},
        {f.VarnButtonRoot, {44, 32, 40, 28}, "V¯", fn, small},
        {f.VarnButtonPot, {4, 32, 40, 28}, "x^y", fn, small},
    };
    const QList<TVarnButton*> created =
        f.PanelCalculator->findChildren<TVarnButton*>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(created.size(), static_cast<qsizetype>(std::size(rows)));
    for (size_t i = 0; i < std::size(rows); ++i) {
        const TKeyRow& row = rows[i];
        SCOPED_TRACE(row.Caption.toStdString());
        EXPECT_EQ(created[static_cast<qsizetype>(i)], row.Key);
        EXPECT_EQ(row.Key->geometry(), row.Place);
        EXPECT_EQ(row.Key->Caption(), row.Caption);
        EXPECT_EQ(row.Key->Color(), row.Color);
        EXPECT_EQ(row.Key->Font(), row.Font);
        EXPECT_EQ(row.Key->VAlignment(), row.VAlignment);
        EXPECT_EQ(row.Key->TextDist(), row.TextDist);
        EXPECT_EQ(row.Key->BevelWidth(), 2);
        EXPECT_EQ(row.Key->BevelOuter(), bvRaised);
        EXPECT_TRUE(row.Key->CanClick());
        EXPECT_FALSE(row.Key->OnPress);
        EXPECT_TRUE(row.Key->OnMouseDown);
        EXPECT_TRUE(row.Key->Top1Text().isEmpty() && row.Key->Bottom2Text().isEmpty());
        EXPECT_EQ(row.Key->toolTip(), "");
    }
    // The lowest rows of ")" lie under "/".
    EXPECT_EQ(f.PanelCalculator->childAt(180, 90), f.VarnButtonDiv);
    EXPECT_EQ(f.PanelCalculator->childAt(180, 87), f.VarnButtonParClose);
}

TEST_F(MainLayout, ControlsAreCreatedInTheirOrder)
{
    TFormMain& f = Open();
    QList<QWidget*> order;
    for (QObject* child : f.PanelCalculator->children())
        if (child->isWidgetType() && !qobject_cast<TVarnButton*>(child))
            order << static_cast<QWidget*>(child);
    EXPECT_EQ(order, (QList<QWidget*>{f.SpeedButtonStayOnTop, f.PanelNumber, f.PanelExp,
                                      f.PanelUnits, f.ButtonClose, f.ButtonInfo}));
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

TEST_F(MainLayout, TabGoesRoundTheListsAndButtonsFromTheFocusSink)
{
    TFormMain& f = Open();
    ASSERT_EQ(QApplication::focusWidget(), f.Edit1);
    const QWidget* expected[] = {f.ButtonConvert, f.ComboBoxCat, f.ComboBoxFrom, f.ComboBoxTo,
                                 f.ButtonBack,    f.ButtonClose, f.ButtonInfo,   f.Edit1};
    for (const QWidget* next : expected) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next) << next->objectName().toStdString();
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
