// The elementary functions on hard cases, bit for bit: large arguments, arguments next to
// multiples of pi/2, powers near the display's overflow and below the normal range, bases
// next to 1. The expected values are the exact results rounded to the 64-bit significand,
// computed apart from this code (scripts/exact-math-table.py prints the rows anew).
#include "engine/ExactMath.h"
#include "engine/VarnCalc.h"
#include "tests/support/KeySequence.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <iomanip>
#include <sstream>
#include <string>

namespace {

using TFunction = long double (*)(long double, long double);

long double Sin(long double x, long double)
{
    return ExactSin(x);
}
long double Cos(long double x, long double)
{
    return ExactCos(x);
}
long double Tan(long double x, long double)
{
    return ExactTan(x);
}
long double Cot(long double x, long double)
{
    return ExactCot(x);
}
long double Pow(long double x, long double y)
{
    return ExactPow(x, y);
}
long double Log10(long double x, long double)
{
    return ExactLog10(x);
}
long double Sqrt(long double x, long double)
{
    return ExactSqrt(x);
}

struct Case {
    const char* what;
    TFunction f;
    long double x;
    long double y;
    long double exact;
};

// Sign and exponent, then the significand, in hexadecimal: the same text on every platform.
std::string Bits(long double v)
{
    std::uint64_t significand = 0;
    std::uint16_t signExponent = 0;
    std::memcpy(&significand, &v, sizeof significand);
    std::memcpy(&signExponent, reinterpret_cast<const char*>(&v) + sizeof significand,
                sizeof signExponent);
    std::ostringstream out;
    out << std::hex << std::setfill('0') << std::setw(4) << signExponent << ':' << std::setw(16)
        << significand;
    return out.str();
}

// One row a line, as the script prints them.
// clang-format off
const Case Cases[] = {
    // BEGIN ROWS
    {"4762 sin", Sin, 0x94D0000000000000p-51L, 0, -0x9BD5EFC55843EF32p-64L},
    {"1E18+0,5 sin", Sin, 0xDE0B6B3A76400008p-4L, 0, -0xD08DB06DA91FE594p-64L},
    {"9,2E18 sin", Sin, 0xFF59EE833B300000p-1L, 0, 0xE4CC1B353AB8907Bp-65L},
    {"9,2E18 cos", Cos, 0xFF59EE833B300000p-1L, 0, 0xE504718956CA65CEp-64L},
    {"2^63-1 sin", Sin, 0xFFFFFFFFFFFFFFFEp-1L, 0, 0x87C40D5054D10B26p-64L},
    {"2^63-1 cos", Cos, 0xFFFFFFFFFFFFFFFEp-1L, 0, 0xD908A28580310B71p-64L},
    {"1E-4000 sin", Sin, 0x9C3D73864F3805C0p-13351L, 0, 0x9C3D73864F3805C0p-13351L},
    {"nearest to pi sin", Sin, 0xC90FDAA22168C235p-62L, 0, -0xECE675D1FC8F8CBBp-128L},
    {"nearest to pi/2 cos", Cos, 0xC90FDAA22168C235p-63L, 0, -0xECE675D1FC8F8CBBp-129L},
    {"nearest to pi/2 tan", Tan, 0xC90FDAA22168C235p-63L, 0, -0x8A51E04DAABDA35Fp2L},
    {"nearest to pi/2 cot", Cot, 0xC90FDAA22168C235p-63L, 0, -0xECE675D1FC8F8CBBp-129L},
    {"nearest to 3pi/2 cos", Cos, 0x96CBE3F9990E91A8p-61L, 0, 0xD8D66C2EBEB5D4C6p-126L},
    {"nearest to -pi/4 tan", Tan, -0xC90FDAA22168C235p-64L, 0, -0x8000000000000000p-63L},
    {"2646693125139304345 sin", Sin, 0x92EBC57F85963E64p-2L, 0, 0xE07FC7FD31B3447Ap-130L},
    {"2646693125139304345 cot", Cot, 0x92EBC57F85963E64p-2L, 0, -0x91F5E1233835AC5Cp3L},
    {"1108341089274117551 cos", Cos, 0xF619E5934273DAF0p-4L, 0, -0xB0A32EE67419EA43p-124L},
    {"1108341089274117551 tan", Tan, 0xF619E5934273DAF0p-4L, 0, 0xB9828B7B400FBBAEp-3L},
    {"430010946591069243 sin", Sin, 0xBEF695AF22E28760p-5L, 0, 0xAEE22F5679B683BAp-123L},
    {"1E-30 cot", Cot, 0xA2425FF75E14FC32p-163L, 0, 0xC9F2C9CD04674EDEp36L},
    {"1,000001 ^ 10000000", Pow, 0x800008637BD05AF7p-63L, 0x9896800000000000p-40L, 0xAC14B619704E6107p-49L},
    {"(1-2^-64) ^ 2^64", Pow, 0xFFFFFFFFFFFFFFFFp-64L, 0x8000000000000000p1L, 0xBC5AB1B16779BE35p-65L},
    {"(1+2^-63) ^ -2^62", Pow, 0x8000000000000001p-63L, -0x8000000000000000p-1L, 0x9B4597E37CB04FF4p-64L},
    {"1,0000000001 ^ 2,3E12", Pow, 0x8000000036F9BFB4p-63L, 0x85E0ABB600000000p-22L, 0xE1F330AD71277089p268L},
    {"9,99 ^ 1000", Pow, 0x9FD70A3D70A3D70Ap-60L, 0xFA00000000000000p-54L, 0xB31B6534B83FB332p3257L},
    {"2 ^ 3321,9", Pow, 0x8000000000000000p-62L, 0xCF9E666666666666p-52L, 0xEEDB4008BD588C49p3258L},
    {"0,3 ^ -1912,5", Pow, 0x999999999999999Ap-65L, -0xEF10000000000000p-53L, 0xF6B6EB16EF612ABFp3258L},
    {"2 ^ 0,5", Pow, 0x8000000000000000p-62L, 0x8000000000000000p-64L, 0xB504F333F9DE6484p-63L},
    {"-1,5 ^ -1001", Pow, -0xC000000000000000p-63L, -0xFA40000000000000p-54L, -0xAF292F50C277CDDDp-649L},
    {"-3 ^ 41", Pow, -0xC000000000000000p-62L, 0xA400000000000000p-58L, -0xFD150E7B3DAFDC32p1L},
    {"10 ^ 27", Pow, 0xA000000000000000p-60L, 0xD800000000000000p-59L, 0xCECB8F27F4200F3Ap26L},
    {"10 ^ -3", Pow, 0xA000000000000000p-60L, -0xC000000000000000p-62L, 0x83126E978D4FDF3Bp-73L},
    {"2 ^ -16440", Pow, 0x8000000000000000p-62L, -0x8070000000000000p-49L, 0x20p-16445L},
    {"7 ^ -5678,9", Pow, 0xE000000000000000p-61L, -0xB177333333333333p-51L, 0x9EEAD99616AE746Fp-16006L},
    {"log10 1000", Log10, 0xFA00000000000000p-54L, 0, 0xC000000000000000p-62L},
    {"log10 2", Log10, 0x8000000000000000p-62L, 0, 0x9A209A84FBCFF799p-65L},
    {"log10 0,001", Log10, 0x83126E978D4FDF3Bp-73L, 0, -0xC000000000000000p-62L},
    {"log10 1,0000000001", Log10, 0x8000000036F9BFB4p-63L, 0, 0xBF0136310CCA7D13p-98L},
    {"log10 1E-4000", Log10, 0x9C3D73864F3805C0p-13351L, 0, -0xFA00000000000000p-52L},
    {"sqrt 2", Sqrt, 0x8000000000000000p-62L, 0, 0xB504F333F9DE6484p-63L},
    {"sqrt 1E-4001", Sqrt, 0xF9FBEC0A1859A2CDp-13355L, 0, 0xB2E13692BFB37DC4p-6709L},
    {"sqrt 9,2E18", Sqrt, 0xFF59EE833B300000p-1L, 0, 0xB4CA32E19EE0F783p-32L},
    // END ROWS
};
// clang-format on

TEST(ExactMath, HardCasesToTheLastBit)
{
    for (const Case& c : Cases)
        EXPECT_EQ(Bits(c.f(c.x, c.y)), Bits(c.exact)) << c.what;
}

// The conversion's arithmetic is the x87's own: all 64 bits on every platform only while the
// C runtime leaves the precision control at extended (a runtime that starts it at double
// precision would give 1/3 with 53 bits).
TEST(ExactMath, ConversionRoundsToThe64BitSignificand)
{
    TVarnCalc calc;
    calc.SetValue(1);
    calc.ConvertValue(1, 3, 0, 0);
    EXPECT_EQ(Bits(calc.Value()), Bits(0xAAAAAAAAAAAAAAABp-65L));
    calc.SetValue(0x8000000000000001p-63L); // 1 + 2^-63
    calc.ConvertValue(1, 1, 1, 0);
    EXPECT_EQ(Bits(calc.Value()), Bits(0x1p-63L));
}

struct ShowRow {
    const char* keys;
    const char* mantissa;
    const char* exponent;
};

// The same functions as the keys reach them, to the digits shown.
TEST(ExactMath, EngineShowsTheExactDigits)
{
    const ShowRow rows[] = {
        {"4762 sin", "-0,608733163528328 ", "0 "},
        {"1 E 18 + 0,5 = sin", "-0,814662005207651 ", "0 "},
        {"2646693125139304 E 3 + 345 = sin", "1,18848857958684 ", "-20 "},
        {"1108341089274117 E 3 + 551 = cos", "-5,98470906588545 ", "-19 "},
        {"1,000001 ^ 10000000 =", "22026,3556628318 ", "0 "},
        {"9,99 ^ 1000 =", "3,67695424770964 ", "999 "},
    };
    for (const ShowRow& r : rows) {
        const TVarnCalc calc = AfterKeys(r.keys);
        EXPECT_EQ(calc.MantissaText(), r.mantissa) << r.keys;
        EXPECT_EQ(calc.ExponentText(), r.exponent) << r.keys;
    }
}

} // namespace
