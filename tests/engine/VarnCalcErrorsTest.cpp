// The engine's error texts, the state that only clear-all leaves, and the floating-point
// faults it reports to its caller.
#include "engine/VarnCalc.h"
#include "platform/Errors.h"
#include "tests/support/KeySequence.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <functional>

namespace {

const std::string Overflow(ErrorTexts[ekOverflow]);
const std::string DivByZero(ErrorTexts[ekDivByZero]);

struct ErrorRow {
    const char* keys;
    std::string shown;
};

TEST(VarnCalcErrors, ErrorTexts)
{
    const ErrorRow rows[] = {
        {"1 / 0 =", DivByZero},
        {"1 / 0", "0 "},
        {"5 + 0 , 0 / ( 3 - 3 ) =", DivByZero},
        {"1 E 999 * 10 =", Overflow},
        {"10 ^ 1000 =", Overflow},
        // The size of a negative power decides, not its sign: never -1E1001.
        {"10 # ^ 1 0 0 1 =", Overflow},
        {"10 # ^ 1 0 0 0 =", Overflow},
        {", 1 # ^ 1 0 0 0 # =", Overflow},
        {"1 E 999 sqr", Overflow},
        // The limit applies to the rounded exponent: 9,9999999999999999E999 shows as E1000.
        {"9 , 9 9 9 9 9 9 9 9 9 9 9 9 9 9 9 E 999 + 9 E 983 =", Overflow},
        // The first error of a command is shown, not the division by the 0 it left behind.
        {"5 / 10 ^ 1000 =", Overflow},
        // A result beyond the extended range is an overflow, never "inf".
        {"1 E 999 / ( 1 E # 999 ^ 4 ) =", Overflow},
        // A fault after the first error of a command is not reported either.
        {"2 # ^ ( 1 / 0 =", DivByZero},
    };
    for (const ErrorRow& r : rows) {
        const TVarnCalc calc = AfterKeys(r.keys);
        EXPECT_EQ(calc.MantissaText(), r.shown) << r.keys;
        if (r.shown == Overflow || r.shown == DivByZero) {
            EXPECT_EQ(calc.ExponentText(), "(CA) ") << r.keys;
            EXPECT_EQ(calc.State(), stError) << r.keys;
            EXPECT_EQ(calc.ErrorKind(), r.shown == Overflow ? ekOverflow : ekDivByZero);
        }
    }
}

TEST(VarnCalcErrors, OnlyClearAllLeavesTheErrorState)
{
    TVarnCalc calc = AfterKeys("2 + 1 / 0 =");
    ASSERT_EQ(calc.State(), stError);
    const long double value = calc.Value();
    const int32_t vals = calc.ValStack().Top();
    const int32_t ops = calc.OpStack().Top();
    for (const char* cmd : {"7", ",", "exponent", "#", "+/-", "\b", "+", "(", ")", "=", "c", "sqrt",
                            "sqr", "cot", "tan"})
        calc.ExecCommand(cmd);
    calc.SetValue(5);
    calc.ConvertValue(0, 0, 0, 0); // would be a fault outside the error state
    EXPECT_EQ(calc.MantissaText(), DivByZero);
    EXPECT_EQ(calc.ExponentText(), "(CA) ");
    EXPECT_EQ(calc.State(), stError);
    EXPECT_EQ(calc.Value(), value);
    EXPECT_EQ(calc.ValStack().Top(), vals);
    EXPECT_EQ(calc.OpStack().Top(), ops);

    calc.ExecCommand("CE");
    EXPECT_EQ(calc.MantissaText(), "0 ");
    EXPECT_EQ(calc.ExponentText(), "0 ");
    EXPECT_EQ(calc.State(), stReady);
    EXPECT_EQ(calc.ErrorKind(), ekDivByZero); // left as it was
    EXPECT_EQ(calc.ValStack().Top(), -1);
    EXPECT_TRUE(calc.OpStack().IsEmpty());
    SendKeys(calc, "2 + 3 =");
    EXPECT_EQ(calc.MantissaText(), "5 ");
}

TEST(VarnCalcErrors, OverflowKeepsTheValueThatOverflowed)
{
    TVarnCalc calc = AfterKeys("1 E 999 * 10 =");
    EXPECT_EQ(calc.Value(), 1e999L * 10);
    calc = TVarnCalc();
    calc.SetValue(1e2000L);
    EXPECT_EQ(calc.MantissaText(), Overflow);
    EXPECT_EQ(calc.State(), stError);
    calc = AfterKeys("1 E 999");
    calc.ConvertValue(1e4000L, 1, 0, 0); // beyond the extended range
    EXPECT_EQ(calc.MantissaText(), Overflow);
    calc = TVarnCalc();
    calc.SetValue(LDBL_MAX);
    EXPECT_EQ(calc.MantissaText(), Overflow);
}

struct FaultRow {
    const char* keys;
    std::function<void(TVarnCalc&)> call;
    const char* message;
    TCalcState state; // after the fault
    const char* mantissa;
};

void Keys(TVarnCalc& calc, const char* keys)
{
    SendKeys(calc, keys);
}

TEST(VarnCalcErrors, FloatingPointFaultsReachTheCaller)
{
    const char* invalid = "Fehler bei Gleitkomma-Operation";
    const char* zeroDiv = "Gleitkommadivision durch Null";
    auto keys = [](const char* k) { return [k](TVarnCalc& c) { Keys(c, k); }; };
    const FaultRow rows[] = {
        {"5 #", keys("sqrt"), invalid, stEntry, "-5 "},
        {"4 + 5 # sqr sqrt #", keys("sqrt"), invalid, stFunction, "-5 "},
        {"0 ^ 2 #", keys("="), zeroDiv, stReady, "-2 "},    // 1 / 0 ^ 2
        {"2 # ^ , 5", keys("="), invalid, stReady, "0,5 "}, // no real root of -2
        {"8 # ^ 3 sqrt", keys("="), invalid, stFunction, "1,73205080756888 "},
        {"0", keys("cot"), zeroDiv, stEntry, "0 "},
        {"0 #", keys("cot"), zeroDiv, stEntry, "-0 "},
        {"9 , 3 E 18", keys("tan"), invalid, stEntry, "9,3 "},
        {"9 , 3 E 18", keys("cot"), invalid, stEntry, "9,3 "},
        {"5", [](TVarnCalc& c) { c.ConvertValue(1, 0, 0, 0); }, zeroDiv, stEntry, "5 "},
        {"0", [](TVarnCalc& c) { c.ConvertValue(1, 0, 0, 0); }, invalid, stEntry, "0 "},
        {"5", [](TVarnCalc& c) { c.ConvertValue(1, 0, 5, 0); }, invalid, stEntry, "5 "},
    };
    for (const FaultRow& r : rows) {
        TVarnCalc calc = AfterKeys(r.keys);
        try {
            r.call(calc);
            ADD_FAILURE() << "no fault after " << r.keys;
        } catch (const EMathError& e) {
            EXPECT_STREQ(e.what(), r.message) << r.keys;
        }
        EXPECT_EQ(calc.State(), r.state) << r.keys;
        EXPECT_EQ(calc.MantissaText(), r.mantissa) << r.keys;
        SendKeys(calc, "ca 6 * 7 =");
        EXPECT_EQ(calc.MantissaText(), "42 ") << "engine goes on after " << r.keys;
    }
}

// The fault ends the reduction where it happens: the power's operands and operator are gone,
// the pending "+" is still there for the next "=".
TEST(VarnCalcErrors, FaultLeavesEarlierStepsInPlace)
{
    TVarnCalc calc = AfterKeys("1 + 0 ^ 2 #");
    EXPECT_THROW(SendKeys(calc, "="), EZeroDivide);
    EXPECT_EQ(calc.OpStack().Top(), 0);
    EXPECT_EQ(calc.ValStack().Top(), 0);
    SendKeys(calc, "=");
    EXPECT_EQ(calc.MantissaText(), "1 ");
}

} // namespace
