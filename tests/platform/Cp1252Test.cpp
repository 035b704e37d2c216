// Windows-1252 decoding, checked against the C library's own converter, and UTF-8 validation.
#include "platform/Cp1252.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#if __has_include(<iconv.h>)
#include <iconv.h>
#define RAVIZ_HAVE_ICONV 1
#endif

namespace {

using namespace std::string_literals;

TEST(Cp1252, KnownBytes)
{
    const struct {
        unsigned char byte;
        char32_t unicode;
    } rows[] = {
        {0x41, U'A'}, {0x00, 0},    {0x7F, 0x7F}, {0x80, U'€'}, {0x8A, U'Š'},
        {0x93, U'“'}, {0x96, U'–'}, {0x9F, U'Ÿ'}, {0xA0, 0xA0}, {0xB0, U'°'},
        {0xB5, U'µ'}, {0xC4, U'Ä'}, {0xDF, U'ß'}, {0xE4, U'ä'}, {0xFF, U'ÿ'},
        {0x81, 0x81}, {0x8D, 0x8D}, {0x8F, 0x8F}, {0x90, 0x90}, {0x9D, 0x9D},
    };
    for (const auto& row : rows)
        EXPECT_EQ(Cp1252ToUnicode(row.byte), row.unicode) << int(row.byte);
    EXPECT_EQ(Cp1252ToUtf8("L\xE4ngenma\xDF"
                           "e \xB0"
                           "C \x80 \x81"),
              "Längenmaße °C € \u0081");
}

TEST(Cp1252, EveryByteDecodesToItsOwnValidCharacter)
{
    std::set<std::string> seen;
    for (int b = 0; b < 256; ++b) {
        const std::string utf8 = Cp1252ToUtf8(std::string(1, static_cast<char>(b)));
        EXPECT_TRUE(IsValidUtf8(utf8)) << b;
        seen.insert(utf8);
    }
    EXPECT_EQ(seen.size(), 256u); // no two bytes share a character: nothing is lost
}

#ifdef RAVIZ_HAVE_ICONV
TEST(Cp1252, AgreesWithIconvOnEveryDefinedByte)
{
    const iconv_t cd = iconv_open("UTF-8", "CP1252");
    if (cd == reinterpret_cast<iconv_t>(-1))
        GTEST_SKIP() << "iconv has no CP1252";
    for (int b = 1; b < 256; ++b) {
        if (b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D)
            continue; // undefined in the code page; iconv refuses them
        char in[1] = {static_cast<char>(b)};
        char out[8] = {};
        char* inp = in;
        char* outp = out;
        size_t inLeft = 1, outLeft = sizeof out;
        ASSERT_NE(iconv(cd, &inp, &inLeft, &outp, &outLeft), static_cast<size_t>(-1)) << b;
        EXPECT_EQ(Cp1252ToUtf8(std::string(1, in[0])), std::string(out, outp)) << b;
    }
    iconv_close(cd);
}
#endif

TEST(Utf8, Validation)
{
    const struct {
        std::string bytes;
        bool valid;
    } rows[] = {
        {"", true},
        {"plain ASCII", true},
        {"\0"s, true},
        {"Längenmaße °C", true},
        {"€ \u2122 \U0001F600 \U0010FFFF", true},
        {"1234567Ä", true},               // a character right after the eight-byte stride
        {"12345678901234567\xE4", false}, // a 1252 umlaut after two strides
        {"\xE4", false},
        {"\xB0", false}, // a continuation byte on its own
        {"\xC3", false}, // cut off at the end
        {"\xE2\x82", false},
        {"\xC0\xAF", false}, // overlong
        {"\xC1\xBF", false},
        {"\xE0\x9F\xBF", false},
        {"\xF0\x8F\xBF\xBF", false},
        {"\xED\xA0\x80", false},     // surrogate
        {"\xED\x9F\xBF", true},      // U+D7FF, just below
        {"\xF4\x90\x80\x80", false}, // above U+10FFFF
        {"\xF5\x80\x80\x80", false},
        {"\xFF", false},
        {"\xC3\x28", false}, // bad continuation
        {"\xE2\x28\xA1", false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(IsValidUtf8(row.bytes), row.valid) << testing::PrintToString(row.bytes);
}

} // namespace
