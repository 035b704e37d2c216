// The text-to-number conversion: its grammar, its rounding and its use of DecimalChar.
#include "platform/FloatText.h"
#include "platform/Errors.h"
#include "tests/support/DecimalCharGuard.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>

namespace {

struct Row {
    const char* text;
    char sep;
    bool ok;
    long double value;
};

TEST(FloatText, GrammarTable)
{
    const Row rows[] = {
        {"1e3", '.', true, 1000.0L},
        {"+2.5", '.', true, 2.5L},
        {".5", '.', true, 0.5L},
        {"5.", '.', true, 5.0L},
        {"-273.15", '.', true, -273.15L},
        {"  12  ", '.', true, 12.0L},
        {"1,5E3", ',', true, 1500.0L},
        {"1e-3", ',', true, 0.001L},
        {"12,E", ',', true, 12.0L}, // exponent without digits counts as 0
        {"12,5E+", ',', true, 12.5L},
        {",", ',', true, 0.0L}, // the separator alone is a number
        {"1 000", '.', false, 0},
        {"", '.', false, 0},
        {"   ", '.', false, 0},
        {"-", '.', false, 0},
        {"1.5", ',', false, 0}, // the other separator is not a separator
        {"1,5", '.', false, 0},
        {"1.2.3", '.', false, 0},
        {"3.14\t", '.', false, 0}, // only blanks count as spaces
        {"3.14\n", '.', false, 0},
        {"\t3.14", '.', false, 0},
        {"0x10", '.', false, 0},
        {"inf", '.', false, 0},
        {"nan", '.', false, 0},
        {"1e", '.', true, 1.0L},
        {"e5", '.', false, 0},
        {"--1", '.', false, 0},
        {"1e5000", '.', false, 0}, // beyond the extended range
        {"1e4932", '.', true, 1e4932L},
    };
    DecimalCharGuard guard;
    for (const Row& r : rows) {
        DecimalChar = r.sep;
        long double v = -12345;
        EXPECT_EQ(TryStrToFloat(r.text, v), r.ok) << "'" << r.text << "' with " << r.sep;
        if (r.ok) {
            ASSERT_TRUE(TryStrToFloat(r.text, v));
            EXPECT_EQ(v, r.value) << r.text;
        }
    }
}

TEST(FloatText, NegativeZeroAndUnderflow)
{
    DecimalCharGuard guard;
    DecimalChar = ',';
    long double v = 1;
    ASSERT_TRUE(TryStrToFloat("-0", v));
    EXPECT_EQ(v, 0.0L);
    EXPECT_TRUE(std::signbit(v));
    ASSERT_TRUE(TryStrToFloat("1E-99999", v)); // far below the range reads 0, not a failure
    EXPECT_EQ(v, 0.0L);
    ASSERT_TRUE(TryStrToFloat("1E-999", v));
    EXPECT_GT(v, 0.0L);
    EXPECT_FALSE(TryStrToFloat("1E99999999999999999999", v));
    ASSERT_TRUE(TryStrToFloat("0E99999999999999999999", v));
    EXPECT_EQ(v, 0.0L);
}

TEST(FloatText, RoundsCorrectlyInExtendedPrecision)
{
    DecimalCharGuard guard;
    DecimalChar = '.';
    long double v = 0;
    ASSERT_TRUE(TryStrToFloat("0.1", v));
    EXPECT_EQ(v, 0.1L); // the compiler's own correctly rounded literal
    ASSERT_TRUE(TryStrToFloat("0.5555555555555556", v));
    EXPECT_EQ(v, 0.5555555555555556L);
    ASSERT_TRUE(TryStrToFloat("1234567890123456789012345", v));
    EXPECT_EQ(v, 1234567890123456789012345.0L);

    // Beyond double's range and precision, and ties decided by a digit thousands of places on.
    const std::string half = "1.0000000000000000000542101086242752217003726400434970855712890625";
    const long double one = 1, next = std::nextafter(one, 2.0L);
    const struct {
        std::string Text;
        long double Value;
    } rows[] = {
        {"1e999", 1e999L},
        {"1.18973149535723176502e4932", 1.18973149535723176502e4932L},
        {"3.6451995318824746025e-4951", 0}, // the smallest denormal: below the normal range
        {"0.33333333333333333333333333333", 0.33333333333333333333333333333L},
        {half, one},                                  // halfway: to even
        {half + std::string(13000, '0') + "1", next}, // just above halfway
        {"1.00000000000000000005421010862427522170037264004349708557128906249" +
             std::string(13000, '9'),
         one},
        {std::string(13000, '0') + "2.5", 2.5L},
    };
    for (const auto& row : rows) {
        ASSERT_TRUE(TryStrToFloat(row.Text, v)) << row.Text.substr(0, 40);
        EXPECT_EQ(v, row.Value) << row.Text.substr(0, 40);
    }
}

TEST(FloatText, IgnoresTheCLocale)
{
    // Qt programs switch the C locale to the user's; a German one must not change anything.
    DecimalCharGuard guard;
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = old ? old : "C";
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8"); // may not be installed; harmless then
    DecimalChar = '.';
    long double v = 0;
    EXPECT_TRUE(TryStrToFloat("2.5", v));
    EXPECT_EQ(v, 2.5L);
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(FloatText, FailureMessageQuotesTheText)
{
    DecimalCharGuard guard;
    DecimalChar = ',';
    try {
        StrToFloat("12%s%n");
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "'12%s%n' ist kein gültiger Gleitkommawert");
    }
    EXPECT_EQ(StrToFloat("7"), 7.0L);
}

} // namespace
