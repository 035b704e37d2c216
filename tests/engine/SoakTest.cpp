// A long seeded run of random keys, pastes and conversions that checks the engine's
// invariants after every command. Under the sanitizers it also proves that nothing reads or
// writes outside the stacks' slots.
#include "engine/NumberText.h"
#include "engine/VarnCalc.h"
#include "platform/Errors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <string>

#ifndef RAVIZ_SOAK_COMMANDS
// The length when neither the build nor the environment variable of the same name sets one; the
// variable wins over both.
#define RAVIZ_SOAK_COMMANDS 1000000
#endif

namespace {

long SoakCommands()
{
    if (const char* env = std::getenv("RAVIZ_SOAK_COMMANDS"))
        return std::atol(env);
    return RAVIZ_SOAK_COMMANDS;
}

// The size is tested first so that the look at the character before the blank stays inside the
// text. "12 " passes, a lone blank or two blanks at the end do not.
bool EndsInOneBlank(const std::string& t)
{
    return t.size() >= 2 && t.back() == ' ' && t[t.size() - 2] != ' ';
}

// Letter case is folded by hand for ASCII only, so the locale has no part in it. Error texts go
// through this check too.
bool ShowsInfOrNan(const std::string& t)
{
    std::string lower;
    for (const char c : t)
        lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return lower.find("inf") != std::string::npos || lower.find("nan") != std::string::npos;
}

// [-] digits [, digits] and the blank; the exponent without a comma.
bool IsNumberText(const std::string& t, bool comma)
{
    size_t i = !t.empty() && t[0] == '-' ? 1 : 0;
    int digits = 0;
    bool seenComma = false;
    // Stops before the last character, which EndsInOneBlank has already found to be the blank.
    for (; i + 1 < t.size(); ++i) {
        if (t[i] >= '0' && t[i] <= '9')
            ++digits;
        else if (comma && t[i] == ',' && !seenComma)
            seenComma = true;
        else
            return false;
    }
    // A sign or a comma alone is no number, but "5," is, as it occurs while typing.
    return digits > 0;
}

// Mostly digits and operators as a person types them, sometimes the rarer keys.
const char* const Keys[] = {"0",    "1",   "2",   "3",   "4",   "5",   "6",  "7",        "8",
                            "9",    "1",   "2",   "5",   "0",   "9",   ",",  ".",        "+",
                            "-",    "*",   "/",   "^",   "+",   "*",   "=",  "=",        "\r",
                            "(",    ")",   "(",   ")",   "#",   "+/-", "\b", "Exponent", "c",
                            "sqrt", "sqr", "sin", "cos", "tan", "cot", "e",  "x"};

// Stretches without "=" and clear-all, in which parentheses and operands pile up.
const char* const NestingKeys[] = {"(", "(", "(", "1", "2", "+", "*", "sqrt", ")", "#"};

// The checks in the loop are ASSERTs, so the run ends at the first command that breaks a rule.
TEST(VarnCalcSoak, InvariantsHoldOverALongRandomRun)
{
    const unsigned seed = 20240611;
    std::mt19937_64 rng(seed);
    // A plain remainder instead of a standard distribution, whose results differ between
    // libraries: the seed then gives the same picks everywhere. n must not be 0.
    auto pick = [&rng](size_t n) { return static_cast<size_t>(rng() % n); };
    const long commands = SoakCommands();

    TVarnCalc calc;
    long faults = 0;
    long errorCommands = 0;
    int32_t maxVals = -1;
    int32_t maxOps = -1;
    for (long n = 0; n < commands; ++n) {
        const size_t r = pick(1000);
        // Every eighth stretch of 4096 commands nests, first from command 28672 to 32767.
        const bool nesting = (n / 4096) % 8 == 7;
        try {
            // In the error state one command in four clears, so the others also test keys sent
            // during an error. Otherwise only r = 0 clears, one in a thousand, which lets the
            // stacks grow.
            if (calc.State() == stError ? r < 250 : r < 1)
                calc.ExecCommand(r % 2 ? "ca" : "CE");
            else if (nesting)
                calc.ExecCommand(NestingKeys[pick(std::size(NestingKeys))]);
            else if (r < 10)
                calc.SetValue(std::ldexp(static_cast<long double>(pick(1000)) - 500,
                                         static_cast<int>(pick(8000)) - 4000));
            else if (r < 15)
                calc.ConvertValue(static_cast<long double>(pick(4)) * 0.3048L,
                                  static_cast<long double>(pick(3)), -273.15L * (r % 2), 0);
            else
                calc.ExecCommand(Keys[pick(std::size(Keys))]);
        } catch (const EMathError&) {
            // A math error is an allowed outcome, but the checks below still apply after it. Any
            // other exception fails the test.
            ++faults;
        }
        const std::string& m = calc.MantissaText();
        const std::string& e = calc.ExponentText();
        ASSERT_TRUE(EndsInOneBlank(m) && EndsInOneBlank(e))
            << "'" << m << "' '" << e << "' after command " << n << ", seed " << seed;
        ASSERT_FALSE(ShowsInfOrNan(m) || ShowsInfOrNan(e)) << m << e << " at " << n;
        // Holds in the error state as well.
        ASSERT_TRUE(std::isfinite(calc.Value())) << "at " << n;
        ASSERT_GE(calc.ParenCount(), 0);
        ASSERT_GE(calc.ValStack().Top(), -1);
        ASSERT_GE(calc.OpStack().Top(), -1);
        if (calc.State() == stError) {
            ASSERT_EQ(m, ErrorTexts[calc.ErrorKind()]) << "at " << n;
            ASSERT_EQ(e, ErrorExponentText) << "at " << n;
            ++errorCommands;
        } else {
            ASSERT_TRUE(IsNumberText(m, true) && IsNumberText(e, false))
                << "'" << m << "' '" << e << "' at " << n;
            // What is shown must always read back as a number.
            ASSERT_NO_THROW(ParseEntry(m, e)) << m << e << " at " << n;
            // Only typed numbers keep to 16 and 3 digits; a result may need a longer exponent,
            // such as 1E1000.
            if (calc.State() == stEntry) {
                ASSERT_LE(CountDigits(m), 16);
                ASSERT_LE(CountDigits(e), 3);
            }
        }
        maxVals = std::max(maxVals, calc.ValStack().Top());
        maxOps = std::max(maxOps, calc.OpStack().Top());
    }
    // The run reached the paths it is meant to exercise.
    if (commands >= 100000) {
        // From 100000 commands on, the run contains at least three whole nesting stretches, so
        // both stacks must have passed index 100. Shorter runs skip these checks.
        EXPECT_GT(faults, 0);
        EXPECT_GT(errorCommands, 0);
        EXPECT_GT(maxVals, 100);
        EXPECT_GT(maxOps, 100);
    }
}

} // namespace
