// Reading a pasted text as a number, under either decimal separator the process may have.
#include "engine/PasteText.h"
#include "platform/FloatText.h"
#include "tests/support/DecimalCharGuard.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(PasteText, EitherSeparatorOnceAndTheStrictNumberGrammar)
{
    const struct {
        std::string Text;
        std::optional<long double> Number;
    } rows[] = {
        {"3.14", 3.14L},
        {"3,14", 3.14L},
        {"1.234,5", std::nullopt}, // thousands separators leave two decimal separators
        {"1,234.5", std::nullopt},
        {"1..2", std::nullopt},
        {"1,,2", std::nullopt},
        {".5", 0.5L},
        {"5,", 5.0L},
        {".", 0.0L}, // a separator alone is a mantissa
        {"  -42  ", -42.0L},
        {"+7", 7.0L},
        {"1,5E3", 1500.0L},
        {"1e-3", 0.001L},
        {"1e3", 1000.0L},
        {"42\t", std::nullopt}, // only blanks count as spaces
        {"42\r\n", std::nullopt},
        {"3 000", std::nullopt},
        {"0x10", std::nullopt},
        {"abc", std::nullopt},
        {"", std::nullopt},
        {std::string("4\0"
                     "2",
                     3),
         std::nullopt},
        {"1e99999", std::nullopt}, // beyond the extended range
        {"1e-99999", 0.0L},        // too small for it: reads 0
        {"1e4932", 1e4932L},       // in range; showing it is the engine's overflow
    };
    const DecimalCharGuard guard;
    for (const char separator : {',', '.'}) {
        for (const auto& row : rows) {
            SCOPED_TRACE(testing::Message() << "'" << row.Text << "' with " << separator);
            DecimalChar = separator;
            EXPECT_EQ(PastedNumber(row.Text), row.Number);
            EXPECT_EQ(DecimalChar, separator) << "the separator is read, never set";
        }
    }
}

// The replacements are made by the separator of the moment, whatever it is.
TEST(PasteText, AnyOtherSeparatorTakesThePlaceOfBoth)
{
    const DecimalCharGuard guard;
    DecimalChar = '\'';
    EXPECT_EQ(PastedNumber("2.5"), 2.5L);
    EXPECT_EQ(PastedNumber("2,5"), 2.5L);
    EXPECT_EQ(PastedNumber("2'5"), 2.5L);
    EXPECT_EQ(PastedNumber("2.5,"), std::nullopt);
}

} // namespace
