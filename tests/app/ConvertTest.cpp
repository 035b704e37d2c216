// The conversion panel: lists filled from the catalogue, the user's category pick, and
// converting the shown value in both directions with the focus back on the focus sink.
#include "tests/app/MainFixture.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QPushButton>
#include <QWindow>

namespace {

// Checks the conversion panel of the calculator window: which units the two lists offer, what the
// convert and back buttons do to the shown value, and where the focus ends up. A test picks a
// category, which refills both unit lists and selects their first entries, so the units are chosen
// after that. Then it types a value, clicks a button and reads the panel. Unit lists are set by
// index directly, but a category has to be picked by key for the window to react.
class Convert : public MainWindow {
protected:
    static QStringList Items(QComboBox* list)
    {
        QStringList items;
        for (int i = 0; i < list->count(); ++i)
            items << list->itemText(i);
        return items;
    }
    // The user picks a category: with the arrow keys on the focused list.
    void PickCategory(int index)
    {
        // The keys go straight to the list, so it doesn't matter that a pick moves the focus away.
        // Each step is a pick of its own: going from 0 to 2 also picks 1. The index must exist in
        // the list, because at either end the arrow keys no longer move and the loop would not
        // finish.
        QComboBox* list = form->ComboBoxCat;
        list->setFocus();
        while (list->currentIndex() < index)
            QTest::keyClick(list, Qt::Key_Down);
        while (list->currentIndex() > index)
            QTest::keyClick(list, Qt::Key_Up);
    }
    void Click(QPushButton* button) { Press(button); }
};

TEST_F(Convert, StartFillsTheListsFromTheFirstCategory)
{
    TFormMain& f = Open();
    EXPECT_EQ(Items(f.ComboBoxCat), (QStringList{"Längenmaße", "Temperatur", "Leer", "Kaputt"}));
    EXPECT_EQ(f.ComboBoxCat->currentIndex(), 0);
    for (QComboBox* list : {f.ComboBoxFrom, f.ComboBoxTo}) {
        EXPECT_EQ(Items(list), (QStringList{"Meter", "Kilometer", "Zoll"}));
        EXPECT_EQ(list->currentIndex(), 0);
    }
}

TEST_F(Convert, PickingACategoryRefillsBothListsAndReturnsTheFocus)
{
    TFormMain& f = Open();
    Type("42");
    f.ComboBoxTo->setCurrentIndex(2);
    PickCategory(1);
    for (QComboBox* list : {f.ComboBoxFrom, f.ComboBoxTo}) {
        EXPECT_EQ(Items(list), (QStringList{"Kelvin", "Grad Celsius", "Grad Fahrenheit"}));
        EXPECT_EQ(list->currentIndex(), 0);
    }
    EXPECT_EQ(QApplication::focusWidget(), f.ComboBoxCat) << "browsing keeps the focus";
    EXPECT_EQ(Number(), "42 ");
    // A category without units leaves both lists empty and without a selection.
    PickCategory(2);
    EXPECT_EQ(f.ComboBoxFrom->count(), 0);
    EXPECT_EQ(f.ComboBoxTo->currentIndex(), -1);
}

// An item taken from a dropped-down list with Enter, or the list closed without one, gives
// the focus back to the focus sink, where typing acts.
TEST_F(Convert, ChoosingFromADroppedDownListReturnsTheFocus)
{
    const struct {
        QComboBox* TFormMain::*List;
        Qt::Key Key;
        int Index;
    } rows[] = {
        {&TFormMain::ComboBoxCat, Qt::Key_Return, 1},
        {&TFormMain::ComboBoxFrom, Qt::Key_Return, 1},
        {&TFormMain::ComboBoxTo, Qt::Key_Escape, 0},
    };
    for (const auto& row : rows) {
        TFormMain& f = Open();
        QComboBox* list = f.*row.List;
        SCOPED_TRACE(list->objectName().toStdString());
        list->setFocus();
        list->showPopup();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activePopupWidget() != nullptr; }));
        QWindow* popup = QApplication::activePopupWidget()->windowHandle();
        QTest::sendKeyEvent(QTest::Click, popup, Qt::Key_Down, QString(), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Click, popup, row.Key, QString(), Qt::NoModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !list->view()->isVisible(); }));
        EXPECT_EQ(list->currentIndex(), row.Index);
        EXPECT_EQ(QApplication::focusWidget(), f.Edit1);
    }
}

TEST_F(Convert, SelectingInCodeIsNoPick)
{
    TFormMain& f = Open();
    f.ComboBoxCat->setCurrentIndex(1);
    // The category list now stands on 1, but the units are still those of category 0: only a pick
    // by the user refills them.
    EXPECT_EQ(Items(f.ComboBoxFrom), (QStringList{"Meter", "Kilometer", "Zoll"}));
}

TEST_F(Convert, CelsiusToFahrenheitAndBack)
{
    TFormMain& f = Open();
    PickCategory(1);
    // Index 1 is Grad Celsius and 2 is Grad Fahrenheit, in the list order checked above.
    f.ComboBoxFrom->setCurrentIndex(1);
    f.ComboBoxTo->setCurrentIndex(2);
    Type("100");
    Click(f.ButtonConvert);
    // 100 °C is 100 * 9/5 + 32 °F.
    EXPECT_EQ(Number(), "212 ");
    EXPECT_EQ(Exponent(), "0 ");
    EXPECT_EQ(QApplication::focusWidget(), f.Edit1);
    // Back converts from the right list's unit to the left one's, 212 °F to 100 °C, and leaves
    // both selections as they are, which the index checks below confirm.
    Click(f.ButtonBack);
    EXPECT_EQ(Number(), "100 ");
    EXPECT_EQ(QApplication::focusWidget(), f.Edit1);
    EXPECT_EQ(f.ComboBoxFrom->currentIndex(), 1);
    EXPECT_EQ(f.ComboBoxTo->currentIndex(), 2);
    // The result takes part in further calculation; Enter reaches the calculator.
    Type("+1\r");
    EXPECT_EQ(Number(), "101 ");
}

TEST_F(Convert, ConvertingTwiceConvertsTheConvertedValueAgain)
{
    TFormMain& f = Open();
    f.ComboBoxFrom->setCurrentIndex(1); // Kilometer
    f.ComboBoxTo->setCurrentIndex(0);   // Meter
    Type("2,5");
    // The result becomes the new input: 2,5 km are 2500 m, and the second click takes 2500 as
    // kilometres again.
    Click(f.ButtonConvert);
    EXPECT_EQ(Number(), "2500 ");
    Click(f.ButtonConvert);
    EXPECT_EQ(Number(), "2500000 ");
    // 1 in is 0.0254 m by definition: 1 m is 39.37007874015748 in.
    f.ComboBoxFrom->setCurrentIndex(0);
    f.ComboBoxTo->setCurrentIndex(2);
    Type("1");
    Click(f.ButtonConvert);
    // The display rounds 39.37007874015748 to fifteen digits.
    EXPECT_EQ(Number(), "39,3700787401575 ");
    f.ComboBoxTo->setCurrentIndex(0);
    Click(f.ButtonConvert);
    EXPECT_EQ(Number(), "39,3700787401575 ") << "the same unit on both sides";
}

// A number typed after a conversion takes the converted value's place, operand and all,
// so a whole day of conversions without clear-all still adds up.
TEST_F(Convert, ANumberTypedAfterAConversionReplacesIt)
{
    TFormMain& f = Open();
    f.ComboBoxFrom->setCurrentIndex(2); // Zoll
    f.ComboBoxTo->setCurrentIndex(0);   // Meter
    Type("100+12");
    Click(f.ButtonConvert);
    EXPECT_EQ(Number(), "0,3048 ");
    Type("5=");
    EXPECT_EQ(Number(), "105 ");

    for (int i = 0; i < 1000; ++i) {
        Type("12");
        Click(f.ButtonConvert);
    }
    EXPECT_EQ(f.VarnCalc.ValStack().Top(), 0);
    Type("1+1=");
    EXPECT_EQ(Number(), "2 ");
    Type("7*6=");
    EXPECT_EQ(Number(), "42 ");
}

TEST_F(Convert, WhileAnErrorIsShownNothingChangesButFocusAndDisplay)
{
    TFormMain& f = Open();
    // With two different units selected, a conversion that did run would be able to change the
    // value.
    f.ComboBoxTo->setCurrentIndex(1);
    Type("1/0=");
    ASSERT_EQ(Number(), "div. by 0 ERROR! ");
    f.PanelNumber->SetCaption("alt");
    // The focus starts on another widget, so finding it on Edit1 afterwards shows that the click
    // moved it even during an error.
    f.ComboBoxCat->setFocus();
    Click(f.ButtonConvert);
    EXPECT_EQ(Number(), "div. by 0 ERROR! ");
    EXPECT_EQ(Exponent(), "(CA) ");
    EXPECT_EQ(QApplication::focusWidget(), f.Edit1);
}

TEST_F(Convert, EmptyUnitListsLeaveTheValueAlone)
{
    TFormMain& f = Open();
    // Category 2 has no units, so both lists have no selection when the buttons are clicked.
    PickCategory(2);
    Type("7");
    f.PanelNumber->SetCaption("alt");
    for (QPushButton* button : {f.ButtonConvert, f.ButtonBack}) {
        Click(button);
        EXPECT_EQ(Number(), "7 ") << "refreshed, unchanged";
        EXPECT_EQ(QApplication::focusWidget(), f.Edit1);
    }
    EXPECT_TRUE(boxes.Boxes.empty());
}

TEST_F(Convert, ATargetFactorOfZeroIsAFaultThatEndsTheHandler)
{
    TFormMain& f = Open();
    PickCategory(3);
    // Converting divides by the target unit's factor, so this selection forces a division by zero.
    f.ComboBoxTo->setCurrentIndex(1); // factor 0
    Type("5");
    f.PanelNumber->SetCaption("alt");
    Click(f.ButtonConvert);
    ASSERT_EQ(boxes.Texts(), std::vector<QString>{"Gleitkommadivision durch Null."});
    EXPECT_EQ(boxes.Boxes[0].Caption, ApplicationTitle());
    // Read from the engine, because the panel still shows the planted "alt": the value 5 survived
    // the fault.
    EXPECT_EQ(f.VarnCalc.MantissaText(), "5 ");
    EXPECT_EQ(Number(), "alt") << "no refresh after the fault";
    EXPECT_EQ(QApplication::focusWidget(), f.ButtonConvert) << "the focus stays where it was";
    // Back from a factor 0 unit is 0 / 1: no fault.
    Click(f.ButtonBack);
    EXPECT_EQ(Number(), "0 ");
    // Still the one box from the first click; the way back added none.
    EXPECT_EQ(boxes.Boxes.size(), 1u);
}

} // namespace
