// Keypad routing through real mouse events: every key sends its command on the left button
// going down, and nothing else does.
#include "tests/app/MainFixture.h"

#include "app/Keypad.h"

#include <set>

namespace {

using Keypad = MainWindow;

// Sent before each key: an open parenthesis, a pending sum and an entry of two digits, so
// that every command leaves a state of its own (backspace and "C" differ, ")" closes, "+"
// and "-" reduce, "*" does not, ...).
const char* const Prefix[] = {"(", "2", "+", "9", "8"};

TVarnCalc AfterPrefix()
{
    TVarnCalc calc;
    for (const char* command : Prefix)
        calc.ExecCommand(command);
    return calc;
}

// One row for every key of the keypad's table: the key's name and the command it must send.
TEST_F(Keypad, EveryKeySendsItsCommandWhenTheLeftButtonGoesDown)
{
    const std::pair<const char*, const char*> rows[] = {
        {"VarnButton1", "1"},
        {"VarnButton2", "2"},
        {"VarnButton3", "3"},
        {"VarnButton4", "4"},
        {"VarnButton5", "5"},
        {"VarnButton6", "6"},
        {"VarnButton7", "7"},
        {"VarnButton8", "8"},
        {"VarnButton9", "9"},
        {"VarnButton0", "0"},
        {"VarnButtonKomma", ","},
        {"VarnButtonPM", "+/-"},
        {"VarnButtonParOpen", "("},
        {"VarnButtonParClose", ")"},
        {"VarnButtonMul", "*"},
        {"VarnButtonDiv", "/"},
        {"VarnButtonAdd", "+"},
        {"VarnButtonSub", "-"},
        {"VarnButtonExponent", "Exponent"},
        {"VarnButtonEqal", "="},
        {"VarnButtonDel", "\b"},
        {"VarnButtonClear", "C"},
        {"VarnButtonClearAll", "CA"},
        {"VarnButtonRoot", "sqrt"},
        {"VarnButtonPot", "^"},
    };
    std::set<std::string> tested, states;
    for (const auto& [name, command] : rows) {
        SCOPED_TRACE(name);
        TFormMain& f = Open();
        auto* key = f.PanelCalculator->findChild<TVarnButton*>(name);
        ASSERT_NE(key, nullptr);
        for (const char* c : Prefix)
            f.VarnCalc.ExecCommand(c);
        TVarnCalc expected = AfterPrefix();
        expected.ExecCommand(command);

        Down(key);
        EXPECT_EQ(EngineState(f.VarnCalc), EngineState(expected)) << "on the button going down";
        EXPECT_EQ(Number().toStdString(), expected.MantissaText());
        EXPECT_EQ(Exponent().toStdString(), expected.ExponentText());
        Up(key);
        EXPECT_EQ(EngineState(f.VarnCalc), EngineState(expected)) << "the release sends nothing";
        tested.insert(name);
        states.insert(EngineState(expected));
    }
    EXPECT_EQ(states.size(), std::size(rows)) << "the prefix tells every command apart";
    std::set<std::string> inTable;
    for (const TKeyRow& key : ::Keypad())
        inTable.insert(key.Name);
    EXPECT_EQ(tested, inTable) << "a row above for every key of the keypad";
}

TEST_F(Keypad, RightAndMiddleButtonsSendNothingAndLeaveTheDisplayAlone)
{
    TFormMain& f = Open();
    Press(f.VarnButton5);
    // A caption the refresh would overwrite shows whether it ran.
    f.PanelNumber->SetCaption("unberührt");
    for (TVarnButton* key : {f.VarnButton7, f.VarnButtonClearAll, f.VarnButtonEqal}) {
        for (const Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton})
            Press(key, button);
    }
    EXPECT_EQ(Number(), "unberührt");
    EXPECT_EQ(f.VarnCalc.MantissaText(), "5 ");
}

TEST_F(Keypad, DoubleClickSendsTwiceAndHoldingSendsOnce)
{
    TFormMain& f = Open();
    QTest::mouseDClick(f.windowHandle(), Qt::LeftButton, Qt::NoModifier, At(f.VarnButton3));
    EXPECT_EQ(Number(), "33 ");
    Down(f.VarnButton4);
    QTest::mouseMove(f.windowHandle(), At(f.VarnButton4) + QPoint(5, 5));
    QTest::qWait(20); // holding the key is a span of time, with the events it lets through
    Up(f.VarnButton4);
    EXPECT_EQ(Number(), "334 ");
}

TEST_F(Keypad, ExponentEntrySwapsTheDisplayColours)
{
    TFormMain& f = Open();
    Press(f.VarnButton5);
    Press(f.VarnButtonExponent);
    EXPECT_EQ(f.PanelExp->Font().Color, clLime);
    EXPECT_EQ(f.PanelNumber->Font().Color, 0x00D000);
    Press(f.VarnButton3);
    EXPECT_EQ(Exponent(), "3 ");
    // The exponent panel stays brighter after the operator and dims with the next digit.
    Press(f.VarnButtonAdd);
    EXPECT_EQ(f.PanelExp->Font().Color, clLime);
    Press(f.VarnButton1);
    EXPECT_EQ(f.PanelExp->Font().Color, 0x00D000);
    EXPECT_EQ(f.PanelNumber->Font().Color, clLime);
    Press(f.VarnButtonEqal);
    EXPECT_EQ(Number(), "5001 ");
}

} // namespace
