// The calculator engine driven by key sequences: what it shows, its states, its stacks and
// its use of the process-wide decimal separator.
#include "engine/VarnCalc.h"
#include "engine/NumberText.h"
#include "platform/FloatText.h"
#include "tests/support/KeySequence.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct ShowRow {
    const char* keys;
    const char* mantissa;
    const char* exponent;
};

void ExpectShows(const ShowRow* begin, const ShowRow* end)
{
    for (const ShowRow* r = begin; r != end; ++r) {
        const TVarnCalc calc = AfterKeys(r->keys);
        EXPECT_EQ(calc.MantissaText(), r->mantissa) << r->keys;
        EXPECT_EQ(calc.ExponentText(), r->exponent) << r->keys;
    }
}

TEST(VarnCalc, StartsShowingZero)
{
    const TVarnCalc calc;
    EXPECT_EQ(calc.MantissaText(), "0 ");
    EXPECT_EQ(calc.ExponentText(), "0 ");
    EXPECT_EQ(calc.Value(), 0.0L);
    EXPECT_EQ(calc.State(), stReady);
    EXPECT_FALSE(calc.ExponentEntry());
    EXPECT_EQ(calc.ParenCount(), 0);
    EXPECT_EQ(calc.ErrorKind(), ekOverflow);
    EXPECT_TRUE(calc.OpStack().IsEmpty());
}

TEST(VarnCalc, KeySequences)
{
    const ShowRow rows[] = {
        {"2 + 3 * 4 =", "14 ", "0 "},
        {"2 * 3 +", "6 ", "0 "}, // applied as soon as precedence allows
        {"2 * 3 + 4 =", "10 ", "0 "},
        {"2 ^ 3 ^ 2 =", "64 ", "0 "}, // "^" groups from the left too
        {"2 - 3 - 4 =", "-5 ", "0 "},
        {"2 * ( 3 + 4 )", "7 ", "0 "},
        {"2 * ( 3 + 4 ) =", "14 ", "0 "},
        {"5 ( 2 + 1 ) =", "15 ", "0 "},
        {"2 * ( 3 + 4 =", "14 ", "0 "}, // "=" closes open parentheses
        {"( 2 + 3 )", "5 ", "0 "},
        // "(" after start, clear-all or a finished result begins a new calculation.
        {"( 2 + 3 ) =", "5 ", "0 "},
        {"( 1 + 2 ) * 3 =", "9 ", "0 "},
        {"7 ca ( 1 + 2 ) * 3 =", "9 ", "0 "},
        {"2 + 3 = ( 1 + 2 ) * 3 =", "9 ", "0 "},
        {"2 + 3 = ( 1 + 2 ) * 3 = =", "9 ", "0 "},
        {"2 + 3 = * ( 1 + 2 ) =", "15 ", "0 "},
        {"( 2 ) ( 3 ) =", "6 ", "0 "},      // still implicit after ")"
        {"4 sqrt ( 1 + 2 ) =", "6 ", "0 "}, // and after a function
        {"3 + =", "3 ", "0 "},
        {"2 + * 3 =", "6 ", "0 "},
        {"- 5 =", "-5 ", "0 "},
        {") 5 + 1 =", "6 ", "0 "},
        {"2 * ( + 3 ) =", "6 ", "0 "},
        {"1 E 999 / 10 =", "1 ", "998 "},
        {"10 ^ 999 =", "1 ", "999 "},
        {"10 ^ 3 - 1000 =", "0 ", "0 "}, // integer powers are exact, not e^(3 ln 10)
        {"2 ^ 1 0 - 1 0 2 4 =", "0 ", "0 "},
        {"2 ^ , 5 - 2 sqrt =", "0 ", "0 "},
        // Powers of 0 and of negative numbers, where the real power exists.
        {"0 ^ 2 =", "0 ", "0 "},
        {"0 ^ 0 =", "1 ", "0 "},
        {"0 ^ , 5 =", "0 ", "0 "},
        {"2 # ^ 3 =", "-8 ", "0 "},
        {"2 # ^ 2 =", "4 ", "0 "},
        {"2 # ^ 2 # =", "0,25 ", "0 "},
        {"2 # ^ 0 =", "1 ", "0 "},
        {"10 # ^ 999 =", "-1 ", "999 "},
        {"2 # ^ 6 3 - 2 ^ 6 3 =", "-1,84467440737096 ", "19 "}, // odd: negative, exact
        {"2 ^ 3 # =", "0,125 ", "0 "},
        {"16 sqrt", "4 ", "0 "},
        {"16 sqrt + 1 =", "5 ", "0 "},
        {"9 + sqrt", "3 ", "0 "},
        {"9 + sqrt =", "3 ", "0 "}, // the root replaced the 9; the right operand is 0
        // A number typed after a function or ")" replaces the value shown, operand and all.
        {"100 + 9 sqrt 2 =", "102 ", "0 "},
        {"9 + 4 sqrt 5 =", "14 ", "0 "},
        {"2 * ( 3 ) 4 =", "8 ", "0 "},
        {"16 sqrt 5 + 1 =", "6 ", "0 "},
        {"2 + 3 sqr = 4 + sqrt =", "2 ", "0 "}, // "=" left stFunction: the 11 goes all the same
        {"2 + 9 sqrt , 5 =", "2,5 ", "0 "},
        {"2 + 9 sqrt 1 E 1 =", "12 ", "0 "},
        {"2 + 3 = 4 + 1 =", "5 ", "0 "},
        {"2 + 3 = c", "0 ", "0 "},
        {"2 + 3 = c + 1 =", "6 ", "0 "}, // c keeps the operand that holds the result
        {"5 E 3 + 1 =", "5001 ", "0 "},
        {"1 2 , 5 E 3", "12,5 ", "3 "},
        {", 5", "0,5 ", "0 "},
        {"E 5", "0 ", "5 "},
        {"2 , 5 E 3 E 7", "2,57 ", "3 "},
        {"2 + 3 = # + 1 =", "-4 ", "0 "}, // the sign change acts on the result operand
        {"2 + 5 # =", "-3 ", "0 "},
        {"5 E 3 # =", "5 ", "-3 "}, // nothing to evaluate: the entry stays as typed
        {"5 E 3 # + 0 =", "0,005 ", "0 "},
        {"1 2 3 del del", "1 ", "0 "},
        {"1 2 E 3 4 del", "12 ", "3 "},
        {"5 # del", "0 ", "0 "},
        {"3 sqr", "9 ", "0 "},
        {"0 cos", "1 ", "0 "},
        {"1 sin", "0,841470984807897 ", "0 "},
        {"1 tan", "1,5574077246549 ", "0 "},
        {"1 cot", "0,642092615934331 ", "0 "},
        {"9 , 3 E 18 sin", "0 ", "0 "}, // from 2^63 on, sine and cosine read 0
        {"9 , 3 E 18 cos", "0 ", "0 "},
        {"2 * ( 3 = 4 + 5 )", "9 ", "0 "}, // the count stays 1 after "="
        {"2 * ( 3 = 4 + 5 ) ) =", "9 ", "0 "},
        {"1 / 3 =", "0,333333333333333 ", "0 "},
        {"1 / 3 = del * 3 =", "1 ", "0 "}, // the stack kept the unrounded third
        {"1 E # 999 * 10 =", "1 ", "-998 "},
        {"1 E # 999 / 10 =", "0 ", "0 "}, // underflow shows zero, no error
    };
    ExpectShows(std::begin(rows), std::end(rows));
}

// Just below 2^63 the cosine is still computed, to every digit shown.
TEST(VarnCalc, CosineJustBelowTwoToThe63)
{
    const ShowRow rows[] = {{"9 , 2 E 18 cos", "0,894599052457843 ", "0 "}};
    ExpectShows(std::begin(rows), std::end(rows));
}

TEST(VarnCalc, UnderflowShowsZeroButKeepsTheValue)
{
    const TVarnCalc calc = AfterKeys("1 E # 999 / 1 E 3 =");
    EXPECT_EQ(calc.MantissaText(), "0 ");
    EXPECT_EQ(calc.ExponentText(), "0 ");
    EXPECT_EQ(calc.State(), stReady);
    EXPECT_NEAR(static_cast<double>(calc.Value() * 1e1002L), 1.0, 1e-15);
}

struct StateRow {
    const char* keys;
    TCalcState state;
    int32_t parens;
};

TEST(VarnCalc, StateTransitions)
{
    const StateRow rows[] = {
        {"", stReady, 0},
        {"5", stEntry, 0},
        {",", stEntry, 0},
        {"E", stEntry, 0},
        {"5 +", stOperator, 0},
        {"5 + #", stOperator, 0},
        {"5 + del", stOperator, 0},
        {"5 + (", stOpenParen, 1},
        {"5 + ( +", stOpenParen, 1},
        {"5 + ( ( (", stOpenParen, 3},
        {"( 2 )", stCloseParen, 0},
        {"( 2 ) )", stCloseParen, 0},
        {"( 2 ) =", stCloseParen, 0},
        {"+ )", stOperator, 0},
        {"( 2 + )", stOperator, 1},
        {"sqrt", stFunction, 0},
        {"sqrt =", stFunction, 0},
        {"5 =", stReady, 0},
        {"5 + =", stReady, 0},
        {"5 = )", stReady, 0},
        {"( =", stOpenParen, 1},
        {"2 * ( 3 =", stReady, 1},
        {"( ( ca", stReady, 2}, // clear-all leaves the count
        {"( 5 c", stEntry, 1},  // c clears only the entry
        {"1 / 0 =", stError, 0},
        {"1 / 0 = ca", stReady, 0},
    };
    for (const StateRow& r : rows) {
        const TVarnCalc calc = AfterKeys(r.keys);
        EXPECT_EQ(calc.State(), r.state) << r.keys;
        EXPECT_EQ(calc.ParenCount(), r.parens) << r.keys;
    }
}

TEST(VarnCalc, ExponentPanelStaysActiveThroughAnOperator)
{
    TVarnCalc calc = AfterKeys("5 E 3 +");
    EXPECT_TRUE(calc.ExponentEntry());
    EXPECT_EQ(calc.MantissaText(), "5 ");
    EXPECT_EQ(calc.ExponentText(), "3 ");
    SendKeys(calc, "1");
    EXPECT_FALSE(calc.ExponentEntry());
    SendKeys(calc, "=");
    EXPECT_EQ(calc.MantissaText(), "5001 ");
}

TEST(VarnCalc, ValueFollowsTheEntry)
{
    TVarnCalc calc = AfterKeys("1 2 , 5 E 3");
    EXPECT_EQ(calc.Value(), 12500.0L);
    SendKeys(calc, "#");
    EXPECT_EQ(calc.Value(), 12.5e-3L);
    SendKeys(calc, "E #");
    EXPECT_EQ(calc.MantissaText(), "-12,5 ");
    EXPECT_EQ(calc.Value(), -12.5e-3L);
    SendKeys(calc, "c");
    EXPECT_EQ(calc.Value(), 0.0L);
    EXPECT_FALSE(calc.ExponentEntry());
}

TEST(VarnCalc, CommandsAreCaseInsensitiveAndAliased)
{
    TVarnCalc calc;
    for (const char* cmd : {"1", "6", "SQRT", "+", "1", "\r"})
        calc.ExecCommand(cmd);
    EXPECT_EQ(calc.MantissaText(), "5 ");
    for (const char* cmd : {"CA", "2", ".", "5", "+/-", "EXPONENT", "1", "*", "1", "="})
        calc.ExecCommand(cmd);
    EXPECT_EQ(calc.MantissaText(), "-25 ");
    calc.ExecCommand("Ce");
    EXPECT_EQ(calc.MantissaText(), "0 ");
    // A lone "e" is not the exponent key, and unknown words do nothing.
    for (const char* cmd : {"e", "E", "x", "log", "", "sqrtx", "=="})
        calc.ExecCommand(cmd);
    EXPECT_EQ(calc.State(), stReady);
    EXPECT_FALSE(calc.ExponentEntry());
    calc.ExecCommand("7");
    calc.ExecCommand("C");
    EXPECT_EQ(calc.MantissaText(), "0 ");
    EXPECT_EQ(calc.State(), stEntry);
}

TEST(VarnCalc, ConvertValueAndSetValueReplaceTheCurrentValue)
{
    TVarnCalc calc = AfterKeys("1 0 0");
    calc.ConvertValue(1, 1, -273.15L, 0);
    EXPECT_EQ(calc.MantissaText(), "373,15 ");
    EXPECT_EQ(calc.ExponentText(), "0 ");
    EXPECT_EQ(calc.State(), stFunction);
    SendKeys(calc, "5");
    EXPECT_EQ(calc.MantissaText(), "5 ");
    EXPECT_EQ(calc.State(), stEntry);

    // In an operator the conversion replaces the left operand it shows, as a root would.
    calc = AfterKeys("2 0 +");
    calc.ConvertValue(0.0254L, 1, 0, 0);
    SendKeys(calc, "=");
    EXPECT_EQ(calc.MantissaText(), "0,508 ");

    // A paste after an operator is its right operand, as if typed; elsewhere it replaces.
    const struct {
        const char* Before;
        long double Pasted;
        const char* After;
        const char* Shown;
    } pastes[] = {
        {"1 0 0 +", 23, "=", "123 "},  {"2 * (", 4, "=", "8 "},
        {"3 + (", 4, ") =", "7 "},     {"2 + 5 5", 0.5L, "=", "2,5 "},
        {"2 + 3 sqr", 4, "=", "6 "},   {"2 * ( 3 )", 5, "=", "10 "},
        {"2 + 3 =", 7, "+ 1 =", "8 "}, {"1 0 0 + ( 1 + ", 2, ") =", "103 "},
    };
    for (const auto& p : pastes) {
        calc = AfterKeys(p.Before);
        calc.SetValue(p.Pasted);
        EXPECT_EQ(calc.State(), stFunction) << p.Before;
        SendKeys(calc, p.After);
        EXPECT_EQ(calc.MantissaText(), p.Shown) << p.Before;
        EXPECT_EQ(calc.ValStack().Top(), 0) << p.Before;
    }

    // A conversion ended by a new number leaves nothing behind either.
    calc = AfterKeys("1 0 0 + 1 2");
    calc.ConvertValue(0.0254L, 0.001L, 0, 0);
    EXPECT_EQ(calc.MantissaText(), "304,8 ");
    SendKeys(calc, "5 =");
    EXPECT_EQ(calc.MantissaText(), "105 ");
}

TEST(VarnCalc, SetValueFormatsLikeAResult)
{
    TVarnCalc calc;
    calc.SetValue(1234567.891L);
    EXPECT_EQ(calc.MantissaText(), "1234567,891 ");
    calc.SetValue(2.5e300L);
    EXPECT_EQ(calc.MantissaText(), "2,5 ");
    EXPECT_EQ(calc.ExponentText(), "300 ");
    EXPECT_EQ(calc.Value(), 2.5e300L);
    calc.SetValue(1e-2000L);
    EXPECT_EQ(calc.MantissaText(), "0 ");
    EXPECT_EQ(calc.State(), stFunction);
}

// A day's use without clear-all: every entry after a function, a conversion or ")" takes
// the place of the value shown, so the operand stack never fills up.
TEST(VarnCalc, LongUseWithoutClearAllKeepsEveryOperand)
{
    const std::pair<const char*, int> rows[] = {
        {"4 sqrt", 150}, {"1 2 sqr", 10000}, {"2 * ( 3 ) =", 1000}};
    for (const auto& [keys, repeats] : rows) {
        TVarnCalc calc;
        for (int i = 0; i < repeats; ++i) {
            SendKeys(calc, keys);
            calc.ConvertValue(0.0254L, 0.001L, 0, 0);
        }
        EXPECT_EQ(calc.ValStack().Top(), 0) << keys;
        SendKeys(calc, "1 + 1 =");
        EXPECT_EQ(calc.MantissaText(), "2 ") << keys;
        SendKeys(calc, "7 * 6 =");
        EXPECT_EQ(calc.MantissaText(), "42 ") << keys;
    }
}

TEST(VarnCalc, ManyOpenParenthesesStillEvaluate)
{
    TVarnCalc calc = AfterKeys("2 +");
    for (int i = 0; i < 200; ++i)
        SendKeys(calc, "(");
    EXPECT_EQ(calc.ParenCount(), 200);
    SendKeys(calc, "3 =");
    EXPECT_TRUE(calc.OpStack().IsEmpty());
    EXPECT_EQ(calc.State(), stReady);
    // The parentheses beyond the stored slots are counted down and the sum survives.
    EXPECT_EQ(calc.MantissaText(), "5 ");
    SendKeys(calc, "ca 1 + 1 =");
    EXPECT_EQ(calc.MantissaText(), "2 ");
}

// The engine sets the process-wide separator whenever it reads or shows a number and never
// restores it; commands that do neither leave it alone.
TEST(VarnCalc, SetsTheDecimalSeparatorForEveryone)
{
    const char saved = DecimalChar;
    DecimalChar = '.';
    TVarnCalc calc;
    SendKeys(calc, "( + ) c");
    EXPECT_EQ(DecimalChar, '.');
    SendKeys(calc, "ca 1 , 5");
    EXPECT_EQ(DecimalChar, ',');
    EXPECT_EQ(calc.Value(), 1.5L);
    DecimalChar = '.';
    SendKeys(calc, "sqr");
    EXPECT_EQ(DecimalChar, ',');
    EXPECT_EQ(calc.MantissaText(), "2,25 ");
    EXPECT_EQ(GeneralFormat(calc.Value(), 15), "2,25"); // the copy then carries a comma
    DecimalChar = '.';
    calc.SetValue(2.5L);
    EXPECT_EQ(DecimalChar, ',');
    EXPECT_EQ(calc.MantissaText(), "2,5 ");
    DecimalChar = saved;
}

} // namespace
