// The number texts: editing steps, reading the two texts back, and the general number format.
#include "engine/NumberText.h"
#include "platform/Errors.h"
#include "platform/FloatText.h"
#include "tests/support/DecimalCharGuard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

// A zero goes only while another digit follows it, so "000" keeps one and "0," keeps the one
// before its comma. A sign stays in front.
TEST(NumberText, StripLeadingZerosAndCountDigits)
{
    const std::pair<const char*, const char*> rows[] = {
        {"007", "7"}, {"-007", "-7"}, {"00,5", "0,5"}, {"0", "0"},
        {"0,", "0,"}, {"-0", "-0"},   {"000", "0"},    {"-00,", "-0,"},
    };
    for (const auto& [in, out] : rows)
        EXPECT_EQ(StripLeadingZeros(in), out) << in;
    // Blanks inside the text go as well, not only those at the ends.
    EXPECT_EQ(StripSpaces(" 1 2, "), "12,");
    // The digits of the exponent count too: 0, 5, 1 and 2. Sign, comma, E and blank do not.
    EXPECT_EQ(CountDigits("-0,5E12 "), 4);
}

// One editing step and its result. The std::function lets the plain functions and the lambdas that
// carry a digit stand in one table.
struct EditRow {
    const char* name;
    std::function<std::string(std::string_view)> step;
    const char* before;
    const char* after;
};

// Every step takes and returns a display text, so each row adds and expects the blank.
TEST(NumberText, EditingSteps)
{
    // Binds the digit and the part, so that only the text is left to pass. The inner lambda copies
    // both, because it outlives this call.
    auto digit = [](char d, TEntryPart part) {
        return [=](std::string_view t) { return AppendDigit(t, d, part); };
    };
    // A mantissa holds 16 digits, the zero before the comma included, and ignores a further one.
    // An exponent instead keeps its last three: "100" and 5 make 1005, which leaves "005". Leading
    // zeros go before the next digit is added, so "005" and 7 make "57".
    const EditRow rows[] = {
        {"mantissa digit", digit('5', epMantissa), "0", "5"},
        {"mantissa digit", digit('0', epMantissa), "5", "50"},
        {"mantissa digit", digit('0', epMantissa), "0,", "0,0"},
        {"mantissa digit", digit('7', epMantissa), "1234567890123456", "1234567890123456"},
        {"mantissa digit", digit('7', epMantissa), "0,123456789012345", "0,123456789012345"},
        {"mantissa digit", digit('7', epMantissa), "-123456789012345", "-1234567890123457"},
        {"exponent digit", digit('3', epExponent), "12", "123"},
        {"exponent digit", digit('4', epExponent), "123", "234"},
        {"exponent digit", digit('4', epExponent), "-123", "-234"},
        {"exponent digit", digit('5', epExponent), "100", "005"},
        {"exponent digit", digit('7', epExponent), "005", "57"},
        {"exponent digit", digit('9', epExponent), "-0", "-9"},
        {"comma", AppendComma, "0", "0,"},
        {"comma", AppendComma, "12", "12,"},
        {"comma", AppendComma, "12,5", "12,5"},
        {"comma", AppendComma, "-0", "-0,"},
        {"sign", ToggleSign, "0", "-0"},
        {"sign", ToggleSign, "-12", "12"},
        {"sign", ToggleSign, "005", "-5"},
        {"delete", DeleteLast, "123", "12"},
        {"delete", DeleteLast, "5", "0"},
        {"delete", DeleteLast, "0,", "0"},
        {"delete", DeleteLast, "12,", "12"},
        {"delete", DeleteLast, "0", "0"},
        {"delete", DeleteLast, "-12", "-1"},
        {"delete", DeleteLast, "-0,5", "-0,"},
        // The sign goes with the last digit, so the text still reads as a number.
        {"delete", DeleteLast, "-5", "0"},
        {"delete", DeleteLast, "-0", "0"},
    };
    for (const EditRow& r : rows)
        EXPECT_EQ(r.step(std::string(r.before) + ' '), std::string(r.after) + ' ')
            << r.name << " on " << r.before;
}

TEST(NumberText, ParseEntryReadsBothTextsWithAComma)
{
    DecimalCharGuard guard;
    // Starts from the other separator, so that the comma found after the call can only come from
    // ParseEntry.
    DecimalChar = '.';
    EXPECT_EQ(ParseEntry("12,5 ", "3 "), 12500.0L);
    EXPECT_EQ(DecimalChar, ','); // set for the conversion and left so
    EXPECT_EQ(ParseEntry("12, ", "0 "), 12.0L);
    EXPECT_EQ(ParseEntry("0 ", "0 "), 0.0L);
    EXPECT_EQ(ParseEntry("1 ", "999 "), 1e999L);
    // An exponent that is only a sign counts as 0, whereas a mantissa that is only a sign is an
    // error.
    EXPECT_EQ(ParseEntry("5 ", "- "), 5.0L);
    EXPECT_EQ(ParseEntry("1234567890123456 ", "-999 "), 1234567890123456e-999L);
    // The two zeros compare equal, so only signbit shows that the typed minus survived.
    const long double negZero = ParseEntry("-0 ", "0 ");
    EXPECT_EQ(negZero, 0.0L);
    EXPECT_TRUE(std::signbit(negZero));
}

TEST(NumberText, ParseEntryFailureNamesTheJoinedText)
{
    DecimalCharGuard guard;
    // Caught by hand because the message is checked as well as the type.
    try {
        ParseEntry("- ", "0 ");
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        // The text in the message is the mantissa, an E and the exponent, without their blanks.
        EXPECT_STREQ(e.what(), "'-E0' ist kein gültiger Gleitkommawert");
    }
}

// A row for both formatting tests. The value is a long double because rows such as 1e999 and
// 1e-4000 lie outside the range of double.
struct FormatRow {
    long double x;
    const char* text;
};

TEST(NumberText, FormatNumber)
{
    DecimalCharGuard guard;
    DecimalChar = ',';
    // Plain notation runs from 0,0001 up to 15 integer digits. Rounding comes first: 1e17 - 1 has
    // 17 nines and carries to 1E17. 1/30 stops at 15 decimals, and 1/30000 has only the 11 digits
    // that 15 decimals leave it, although it is shown with an exponent. 1/300000 has all 15 digits
    // again. Negative zero loses its sign here, while ParseEntry keeps it.
    const FormatRow rows[] = {
        {14, "14"},
        {-1.5L, "-1,5"},
        {1.0L / 3, "0,333333333333333"},
        {1.0L / 30, "0,033333333333333"},
        {0.00025L, "0,00025"},
        {1.0L / 30000, "3,3333333333E-5"},
        {1.0L / 300000, "3,33333333333333E-6"},
        {0.00001L, "1E-5"},
        {999999999999999.0L, "999999999999999"},
        {1e15L, "1E15"},
        {1e17L - 1, "1E17"},
        {0x1p60L, "1,15292150460685E18"},
        {1e999L, "1E999"},
        {1234567.891L, "1234567,891"},
        {0.99999999999999999L, "1"},
        {0.0L, "0"},
        {-0.0L, "0"},
        {-2.0L / 3, "-0,666666666666667"},
        {9.9999999999999999e999L, "1E1000"}, // the carry raises the exponent
        {1e-4000L, "1E-4000"},
        {0.0001L, "0,0001"},
    };
    for (const FormatRow& r : rows)
        EXPECT_EQ(FormatNumber(r.x), r.text) << static_cast<double>(r.x);
}

TEST(NumberText, GeneralFormatWithCopyPrecision)
{
    DecimalCharGuard guard;
    DecimalChar = ',';
    // At 15 digits the precision counts significant digits, not decimals: 1.000000000000005 has
    // 16, so its last 5 is the one rounded away.
    const FormatRow rows[] = {
        {0, "0"},
        {-2.5L, "-2,5"},
        {1234.5L, "1234,5"},
        {1.0L / 3, "0,333333333333333"},
        {0.0001L, "0,0001"},
        {0.00001L, "1E-5"},
        {999999999999999.0L, "999999999999999"},
        {1e15L, "1E15"},
        {123456789012345678.0L, "1,23456789012346E17"},
        {0.9999999999999999L, "1"},
        // A typed 16-digit half rounds up, as written, though its binary value lies below.
        {1.000000000000005L, "1,00000000000001"},
        {-1.000000000000005L, "-1,00000000000001"},
        {1.00000000000000499L, "1"},
        {120, "120"},
        {1.5e-300L, "1,5E-300"},
    };
    for (const FormatRow& r : rows)
        EXPECT_EQ(GeneralFormat(r.x, 15), r.text) << static_cast<double>(r.x);
}

// The precision is also the limit for plain notation on the large side: 99 fits in two digits, 100
// needs three and becomes 1E2.
TEST(NumberText, GeneralFormatPrecisionDecidesNotation)
{
    DecimalCharGuard guard;
    DecimalChar = '.'; // the separator is whatever the process holds
    EXPECT_EQ(GeneralFormat(99, 2), "99");
    EXPECT_EQ(GeneralFormat(100, 2), "1E2");
    EXPECT_EQ(GeneralFormat(2.5L, 2), "2.5");
    // 2.25 is exact in binary, so this is a true half; rounding to even would give 2.2.
    EXPECT_EQ(GeneralFormat(2.25L, 2), "2.3"); // a half away from zero
    EXPECT_EQ(GeneralFormat(-2.25L, 2), "-2.3");
    EXPECT_EQ(GeneralFormat(1.0L / 3, 18), "0.333333333333333333");
    // The same number takes an exponent at 15 digits in the test above.
    EXPECT_EQ(GeneralFormat(123456789012345678.0L, 18), "123456789012345678");
    // On the small side the precision does not matter: the change comes below 0.0001, here with 5
    // digits as above with 15.
    EXPECT_EQ(GeneralFormat(0.000123L, 5), "0.000123");
    EXPECT_EQ(GeneralFormat(0.0000123L, 5), "1.23E-5");
    EXPECT_EQ(GeneralFormat(0.00123L, 5), "0.00123");
}

} // namespace
