// Keypad routing through real mouse events: every key sends its command on the left button
// going down, and nothing else does.
#include "tests/app/MainFixture.h"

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

TEST_F(Keypad, EveryKeySendsItsCommandWhenTheLeftButtonGoesDown)
{
    const std::pair<TVarnButton * TFormMain::*, const char*> rows[] = {
        {&TFormMain::VarnButton1, "1"},
        {&TFormMain::VarnButton2, "2"},
        {&TFormMain::VarnButton3, "3"},
        {&TFormMain::VarnButton4, "4"},
        {&TFormMain::VarnButton5, "5"},
        {&TFormMain::VarnButton6, "6"},
        {&TFormMain::VarnButton7, "7"},
        {&TFormMain::VarnButton8, "8"},
        {&TFormMain::VarnButton9, "9"},
        {&TFormMain::VarnButton0, "0"},
        {&TFormMain::VarnButtonKomma, ","},
        {&TFormMain::VarnButtonPM, "+/-"},
        {&TFormMain::VarnButtonParOpen, "("},
        {&TFormMain::VarnButtonParClose, ")"},
        {&TFormMain::VarnButtonMul, "*"},
        {&TFormMain::VarnButtonDiv, "/"},
        {&TFormMain::VarnButtonAdd, "+"},
        {&TFormMain::VarnButtonSub, "-"},
        {&TFormMain::VarnButtonExponent, "Exponent"},
        {&TFormMain::VarnButtonEqal, "="},
        {&TFormMain::VarnButtonDel, "\b"},
        {&TFormMain::VarnButtonClear, "C"},
        {&TFormMain::VarnButtonClearAll, "CA"},
        {&TFormMain::VarnButtonRoot, "sqrt"},
        {&TFormMain::VarnButtonPot, "^"},
    };
    std::set<std::string> states;
    for (const auto& [field, command] : rows) {
        TFormMain& f = Open();
        TVarnButton* key = f.*field;
        SCOPED_TRACE(key->Caption().toStdString());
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
        states.insert(EngineState(expected));
    }
    EXPECT_EQ(states.size(), std::size(rows)) << "the prefix tells every command apart";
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
