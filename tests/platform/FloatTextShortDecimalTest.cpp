// Short decimals take a quicker way through the text-to-number conversion; it must give
// exactly what the general parser gives, to the last bit, on both sides of its limits.
#include "platform/FloatText.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdlib>
#include <random>
#include <string>

namespace {

// The platform's correctly rounded parser: MinGW's from_chars reads through double.
long double General(const std::string& text)
{
    long double v = 0;
#ifdef __MINGW32__
    char* end = nullptr;
    v = __mingw_strtold(text.c_str(), &end);
    EXPECT_EQ(end, text.c_str() + text.size()) << text;
#else
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    EXPECT_TRUE(ec == std::errc() && ptr == text.data() + text.size()) << text;
#endif
    return v;
}

TEST(FloatTextShortDecimal, SameBitsAsTheGeneralParser)
{
    const char saved = DecimalChar;
    DecimalChar = '.';
    std::mt19937_64 rng(20240611);
    for (int i = 0; i < 100'000; ++i) {
        // 1 to 21 digits (past the 19 the quick way takes), a point anywhere or none,
        // an exponent around the exact powers of ten (|e| <= 27) and beyond them.
        const int count = 1 + static_cast<int>(rng() % 21);
        std::string digits;
        for (int k = 0; k < count; ++k)
            digits += static_cast<char>('0' + rng() % 10);
        const int point =
            static_cast<int>(rng() % static_cast<unsigned>(count + 2)) - 1; // -1: no point
        std::string text = digits;
        if (point >= 0)
            text.insert(static_cast<size_t>(point), ".");
        if (text == ".")
            text = "0";
        if (rng() % 2)
            text += "e" + std::to_string(static_cast<int>(rng() % 81) - 40);
        if (rng() % 2)
            text.insert(0, "-");
        long double got = 0;
        ASSERT_TRUE(TryStrToFloat(text, got)) << text;
        const long double want = General(text);
        ASSERT_EQ(got, want) << text;
        ASSERT_EQ(std::signbit(got), std::signbit(want)) << text;
    }
    DecimalChar = saved;
}

TEST(FloatTextShortDecimal, Limits)
{
    const char saved = DecimalChar;
    DecimalChar = '.';
    for (const char* text :
         {"9999999999999999999", "18446744073709551615", "0.0000000000000000000000000001", "1e27",
          "1e28", "1e-27", "1e-28", "9999999999999999999e27", "9999999999999999999e-27",
          "0.5555555555555555555556", "133.3223684210526315789", "1.602176634e-19",
          "000000000000000000000000000012.5", "12.50000000000000000000000"}) {
        long double got = 0;
        ASSERT_TRUE(TryStrToFloat(text, got)) << text;
        EXPECT_EQ(got, General(text)) << text;
    }
    DecimalChar = saved;
}

} // namespace
