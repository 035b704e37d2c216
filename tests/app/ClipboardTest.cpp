// Copying the value to the clipboard and pasting a number from it: the popup menu's items,
// their keys from anywhere in the window, and the text rules of both directions.
#include "tests/app/MainFixture.h"

#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QImage>
#include <QMenu>
#include <QMimeData>

namespace {

// The clipboard is shared by the whole application, so each test puts in it what its next paste
// needs. A test calls Open before anything else, because the keys need a window with a focused
// control.
class Clipboard : public MainWindow {
protected:
    static QClipboard* Board() { return QGuiApplication::clipboard(); }
    static void Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        // An open popup takes the keys before the focused control does, and opening one leaves
        // focusWidget unchanged. Sending to the focused control alone would go past an open menu.
        QWidget* target = QApplication::activePopupWidget() ? QApplication::activePopupWidget()
                                                            : QApplication::focusWidget();
        QTest::keyClick(target, Qt::Key(key), mods);
    }
};

TEST_F(Clipboard, CopyWritesTheValueInTheGeneralFormatWithFifteenDigits)
{
    TFormMain& f = Open();
    // The global separator is a full stop here, yet the rows below expect a comma: the copied text
    // must not depend on what the loader left behind.
    EXPECT_EQ(DecimalChar, '.') << "the units loader's";
    f.MPCopyClick();
    EXPECT_EQ(Board()->text(), "0") << "the first value needs no separator";
    // The rows stand on both sides of each switch to an exponent: 999999999999999 has fifteen
    // digits and stays plain, 1e15 has sixteen and becomes 1E15; 0,0001 stays plain, a tenth of it
    // becomes 1E-5. The last row is rounded at the fifteenth digit, so ...2345678 ends in 2346.
    const struct {
        long double Value;
        const char* Copied;
    } rows[] = {
        {-2.5L, "-2,5"},
        {1234.5L, "1234,5"},
        {1.0L / 3, "0,333333333333333"},
        {0.0001L, "0,0001"},
        {0.00001L, "1E-5"},
        {999999999999999.0L, "999999999999999"},
        {1e15L, "1E15"},
        {123456789012345678.0L, "1,23456789012346E17"},
    };
    for (const auto& row : rows) {
        f.VarnCalc.SetValue(row.Value);
        f.MPCopy->trigger();
        EXPECT_EQ(Board()->text(), row.Copied);
    }
}

TEST_F(Clipboard, CopyWhileAnErrorIsShownCopiesTheValue)
{
    TFormMain& f = Open();
    Type("7/0=");
    ASSERT_EQ(Number(), "div. by 0 ERROR! ");
    f.MPCopy->trigger();
    EXPECT_EQ(Board()->text(), "0");
    Press(f.VarnButtonClearAll);
    // Unlike the division by zero, which leaves 0 to copy, an overflow keeps its result: 1e999
    // times 10 is copied as 1E1000.
    Type("1e999*10=");
    ASSERT_EQ(Number(), "overflow ERROR! ");
    f.PanelNumber->SetCaption("alt");
    f.MPCopy->trigger();
    EXPECT_EQ(Board()->text(), "1E1000");
    EXPECT_EQ(Number(), "overflow ERROR! ") << "the copy refreshes the display";
}

TEST_F(Clipboard, PasteTakesEitherSeparatorOnceAndIgnoresAnythingElse)
{
    TFormMain& f = Open();
    // Blanks may surround a number but not split it, and tabs or line ends are refused even at its
    // end. 1e99999 is well formed but too large for the extended range.
    const struct {
        const char* Text;
        const char* Shown; // nullptr: ignored
    } rows[] = {
        {"3.14", "3,14 "},  {"3,14", "3,14 "},    {"  -42  ", "-42 "},  {"1,5E3", "1500 "},
        {"1e-3", "0,001 "}, {"+7", "7 "},         {"1.234,5", nullptr}, {"1,234.5", nullptr},
        {"42\t", nullptr},  {"42\n", nullptr},    {"42\r\n", nullptr},  {"abc", nullptr},
        {"", nullptr},      {"1e99999", nullptr}, {"0x10", nullptr},    {"3 000", nullptr},
    };
    // Every text runs under both values of the global separator, since the outcome must not depend
    // on it.
    for (const char separator : {',', '.'}) {
        for (const auto& row : rows) {
            SCOPED_TRACE(testing::Message() << "'" << row.Text << "' with " << separator);
            Press(f.VarnButtonClearAll);
            Type("9");
            DecimalChar = separator;
            Board()->setText(QString::fromUtf8(row.Text));
            // The panel already shows the 9, so a stale caption is set first: only a refresh can
            // bring "9 " back after an ignored paste.
            f.PanelNumber->SetCaption("alt");
            f.MPInsert->trigger();
            EXPECT_EQ(Number(), row.Shown ? row.Shown : "9 ");
            if (row.Shown) {
                EXPECT_EQ(f.VarnCalc.State(), stFunction);
            }
        }
    }
    EXPECT_TRUE(boxes.Boxes.empty()) << "a failed paste says nothing";
}

TEST_F(Clipboard, PastedValueReplacesTheEntryAndTakesPartInCalculation)
{
    TFormMain& f = Open();
    // The paste takes the place of the 55 and leaves the pending 2+ alone, so the sum is 2 + 0,5.
    Type("2+55");
    Board()->setText("0.5");
    f.MPInsert->trigger();
    EXPECT_EQ(Number(), "0,5 ");
    Type("=");
    EXPECT_EQ(Number(), "2,5 ");
    // While an error is shown, a paste changes nothing.
    Type("/0=");
    // The clipboard still holds 0.5, a valid number, so it is the error state that stops this
    // paste, not the text.
    f.MPInsert->trigger();
    EXPECT_EQ(Number(), "div. by 0 ERROR! ");
}

// After an operator the pasted number is the right operand, as if it had been typed.
TEST_F(Clipboard, PasteAfterAnOperatorIsItsRightOperand)
{
    TFormMain& f = Open();
    const struct {
        const char* Before;
        const char* Pasted;
        const char* Shown;
    } rows[] = {{"100+", "23", "123 "}, {"2*(", "4", "8 "}, {"9-3w", "1", "8 "}};
    // In the second row Enter also completes the open parenthesis, 2*(4. In the third the pasted 1
    // replaces the root of 3 already computed, giving 9-1.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Before);
        Press(f.VarnButtonClearAll);
        Type(row.Before);
        Board()->setText(row.Pasted);
        Key(Qt::Key_F3);
        EXPECT_EQ(Number(), QString(row.Pasted) + " ");
        Key(Qt::Key_Return);
        EXPECT_EQ(Number(), row.Shown);
    }
}

TEST_F(Clipboard, CopyThenPasteGivesTheValueBackToFifteenDigits)
{
    TFormMain& f = Open();
    Type("2w");
    f.MPCopy->trigger();
    // The root of 2 rounds to 1,41421356237310 at fifteen digits, and the closing zero is dropped.
    EXPECT_EQ(Board()->text(), "1,4142135623731");
    Type("ca");
    Press(f.VarnButtonClearAll);
    f.MPInsert->trigger();
    // An exact comparison: the value must be the one read from the text, which differs from the
    // true root by about 5E-15.
    EXPECT_EQ(f.VarnCalc.Value(), 1.4142135623731L);
    EXPECT_EQ(Number(), "1,4142135623731 ");
}

TEST_F(Clipboard, ClipboardWithoutTextOrWithMegabytesLeavesTheValue)
{
    TFormMain& f = Open();
    Type("9");
    Board()->clear();
    f.PanelNumber->SetCaption("alt");
    f.MPInsert->trigger();
    EXPECT_EQ(Number(), "9 ") << "refreshed all the same";
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // An image fills the clipboard without offering text, a different case from the empty
    // clipboard above.
    Board()->setImage(picture);
    f.MPInsert->trigger();
    EXPECT_EQ(Number(), "9 ");
    // A huge text is read through once and dropped like any other non-number.
    Board()->setText(QString(4 << 20, QChar(u'7')) + "x");
    f.MPInsert->trigger();
    EXPECT_EQ(Number(), "9 ");
}

TEST_F(Clipboard, FunctionKeysAndUsualShortcutsWorkWithTheMenuClosedOrOpen)
{
    TFormMain& f = Open();
    Type("12");
    Key(Qt::Key_F2);
    EXPECT_EQ(Board()->text(), "12");
    Board()->setText("3,5");
    Key(Qt::Key_F3);
    EXPECT_EQ(Number(), "3,5 ");
    EXPECT_EQ(f.Edit1->text(), "Edit1") << "the focus sink's own copy and paste never act";

    // Computing with the pasted 3,5 gives 7, a value the clipboard does not hold yet, so the next
    // copy is seen to act.
    Type("*2=");
    Key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(Board()->text(), "7");
    Board()->setText("8");
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Number(), "8 ");
    EXPECT_EQ(f.Edit1->text(), "Edit1");

    // With a list focused, and with the menu open (it closes as if the item was chosen).
    f.ComboBoxTo->setFocus();
    Key(Qt::Key_F2);
    EXPECT_EQ(Board()->text(), "8");
    Board()->setText("6");
    Press(f.PanelNumber, Qt::RightButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.PopupMenuNumber->isVisible(); }));
    Key(Qt::Key_F3);
    EXPECT_EQ(Number(), "6 ");
    EXPECT_FALSE(f.PopupMenuNumber->isVisible());
    // The clipboard and the value differ on purpose: a copy by Shift+F2 would put 6 in the
    // clipboard, and a paste by Ctrl+F3 would show 1.
    Board()->setText("1");
    Key(Qt::Key_F2, Qt::ShiftModifier);
    Key(Qt::Key_F3, Qt::ControlModifier);
    EXPECT_EQ(Board()->text(), "1");
    EXPECT_EQ(Number(), "6 ") << "F2 and F3 with a modifier are other keys";
}

TEST_F(Clipboard, MenuItemsActWhenChosenWithTheMouse)
{
    TFormMain& f = Open();
    Type("5,25");
    // The exponent panel opens the same menu as the number panel.
    Press(f.PanelExp, Qt::RightButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.PopupMenuNumber->isVisible(); }));
    // The rectangle is in the menu's own coordinates, as mouseClick expects, and is read only once
    // the menu is visible and laid out.
    const QRect item = f.PopupMenuNumber->actionGeometry(f.MPCopy);
    QTest::mouseClick(f.PopupMenuNumber, Qt::LeftButton, Qt::NoModifier, item.center());
    EXPECT_EQ(Board()->text(), "5,25");
}

} // namespace
