// Text-to-number conversion on the process-wide decimal separator.
#include "platform/FloatText.h"

#include "platform/Errors.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <locale>
#include <system_error>

#if defined(_WIN32)
#include <windows.h>

#include <cerrno>
#include <clocale>
#include <cstdlib>
#elif defined(__unix__) || defined(__APPLE__)
#include <langinfo.h>
#include <locale.h>
#endif

static_assert(std::numeric_limits<long double>::digits == 64,
              "Raviz computes in 80-bit extended precision");

char SystemDecimalChar()
{
    static const char sep = [] {
#if defined(_WIN32)
        wchar_t radix[8] = {};
        if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, radix, 8) == 0)
            return '.';
        // A separator beyond ASCII or of several characters cannot be typed as one char.
        return radix[0] > 0 && radix[0] < 0x80 && radix[1] == 0 ? static_cast<char>(radix[0]) : '.';
#elif defined(__unix__) || defined(__APPLE__)
        // Only the numeric category of the user's locale: a whole std::locale("") builds every
        // facet of every category at each start.
        locale_t numeric = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
        if (numeric == static_cast<locale_t>(nullptr))
            return '.'; // the user's locale is not installed: fall back to the C locale
        const char* radix = nl_langinfo_l(RADIXCHAR, numeric);
        // A separator of more than one byte cannot be typed as one char: the C locale's.
        const char c = radix != nullptr && radix[0] != '\0' && radix[1] == '\0' ? radix[0] : '.';
        freelocale(numeric);
        return c;
#else
        try {
            return std::use_facet<std::numpunct<char>>(std::locale("")).decimal_point();
        } catch (const std::exception&) {
            return '.'; // the user's locale is not installed: fall back to the C locale
        }
#endif
    }();
    return sep;
}

char DecimalChar = SystemDecimalChar();

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Short decimals, the bulk of what files hold, without the general parser: when the
// significant digits fit the 64-bit significand and the power of ten is exact as well
// (10^27 = 2^27 * 5^27 with 5^27 < 2^64), one multiplication or division of two exact
// values rounds once and so gives the correctly rounded result, as from_chars does.
// norm holds digits with at most one '.', exponent the decimal exponent written.
bool ShortDecimal(const std::string& norm, long long exponent, long double& result)
{
    std::uint64_t digits = 0;
    int significant = 0;
    long long fraction = 0;
    bool afterPoint = false;
    for (const char c : norm) {
        if (c == '.') {
            afterPoint = true;
            continue;
        }
        fraction += afterPoint;
        if (significant == 0 && c == '0')
            continue;
        if (++significant > 19)
            return false;
        digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
    }
    const long long e10 = exponent - fraction;
    if (e10 < -27 || e10 > 27)
        return false;
    long double power = 1;
    for (long long k = e10 < 0 ? -e10 : e10; k > 0; --k)
        power *= 10; // every step is exact up to 10^27
    const auto m = static_cast<long double>(digits);
    result = e10 < 0 ? m / power : m * power;
    return true;
}

enum class TParse { Ok, OutOfRange, Invalid };

// The general case: correctly rounded to nearest. text is digits, '.', digits, 'e', exponent.
TParse ParseDecimal(const std::string& text, long double& result)
{
#if defined(__MINGW32__)
    // MinGW's from_chars reads a long double through double: gdtoa's conversion instead,
    // which rounds to the 64-bit significand. Its time grows with the square of the digits,
    // so only as many are passed as can decide the rounding: no halfway point between two
    // long doubles has more significant digits than MaxDigits, and a 1 after them stands for
    // every nonzero digit cut off. It reads the C runtime's decimal point.
    constexpr size_t MaxDigits = 12000;
    const size_t e = text.find('e');
    if (e == std::string::npos)
        return TParse::Invalid;
    const size_t point = std::min(text.find('.'), e);
    std::string digits;   // significant digits, the leading zeros left out
    long long places = 0; // where the point stands, counted from the first significant digit
    bool cut = false;
    for (size_t k = 0; k < e; ++k) {
        const char c = text[k];
        if (c == '.')
            continue;
        if (digits.empty() && c == '0') {
            places -= k > point;
            continue;
        }
        if (digits.size() < MaxDigits)
            digits += c;
        else
            cut = cut || c != '0';
        places += k < point;
    }
    if (digits.empty()) {
        result = 0;
        return TParse::Ok;
    }
    if (cut)
        digits += '1';
    std::string compact = "0";
    compact += std::localeconv()->decimal_point[0];
    compact += digits;
    compact += 'e';
    compact += std::to_string(std::strtoll(text.c_str() + e + 1, nullptr, 10) + places);
    char* end = nullptr;
    errno = 0;
    result = __mingw_strtold(compact.c_str(), &end);
    if (end != compact.c_str() + compact.size())
        return TParse::Invalid;
    // As libstdc++'s from_chars on Linux: an inexact denormal is out of range as well.
    if (errno == ERANGE)
        return TParse::OutOfRange;
    return TParse::Ok;
#else
    const auto [ptr, ec] =
        std::from_chars(text.data(), text.data() + text.size(), result, std::chars_format::general);
    if (ec == std::errc::result_out_of_range)
        return TParse::OutOfRange;
    if (ec != std::errc() || ptr != text.data() + text.size())
        return TParse::Invalid;
    return TParse::Ok;
#endif
}

} // namespace

bool TryStrToFloat(std::string_view text, long double& value)
{
    const char sep = DecimalChar;
    size_t i = 0;
    const size_t n = text.size();
    while (i < n && text[i] == ' ')
        ++i;

    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }

    // Normalised copy for from_chars: digits, '.', digits, 'e', sign, digits.
    std::string norm;
    norm.reserve(n + 2);
    size_t mantissaDigits = 0;
    bool point = false;
    long long firstSignificant = 0; // decimal magnitude estimate for the range check
    bool seenNonZero = false;
    long long intDigits = 0;
    long long leadingFracZeros = 0;
    while (i < n && IsDigit(text[i])) {
        if (text[i] != '0' || seenNonZero) {
            seenNonZero = true;
            ++intDigits;
        }
        norm += text[i++];
        ++mantissaDigits;
    }
    if (i < n && text[i] == sep) {
        point = true;
        norm += '.';
        ++i;
        while (i < n && IsDigit(text[i])) {
            if (!seenNonZero) {
                if (text[i] == '0')
                    ++leadingFracZeros;
                else
                    seenNonZero = true;
            }
            norm += text[i++];
            ++mantissaDigits;
        }
    }
    if (mantissaDigits == 0 && !point)
        return false;

    long long exponent = 0;
    bool expOverflow = false;
    if (i < n && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        bool expNegative = false;
        if (i < n && (text[i] == '+' || text[i] == '-')) {
            expNegative = text[i] == '-';
            ++i;
        }
        while (i < n && IsDigit(text[i])) {
            if (exponent < 1'000'000'000LL)
                exponent = exponent * 10 + (text[i] - '0');
            else
                expOverflow = true;
            ++i;
        }
        if (expNegative)
            exponent = -exponent;
    }
    while (i < n && text[i] == ' ')
        ++i;
    if (i != n)
        return false;

    if (!seenNonZero) { // all digits zero, or the separator alone
        value = negative ? -0.0L : 0.0L;
        return true;
    }
    firstSignificant = intDigits > 0 ? intDigits + exponent : exponent - leadingFracZeros;
    if (expOverflow)
        firstSignificant = exponent > 0 ? std::numeric_limits<long long>::max()
                                        : std::numeric_limits<long long>::min();

    if (mantissaDigits == 0) // only the separator, already handled above
        return false;
    if (norm.front() == '.')
        norm.insert(norm.begin(), '0');
    if (norm.back() == '.')
        norm.pop_back();
    // Far outside the extended range (about 1e-4951 to 1.19e4932): decide without parsing.
    if (firstSignificant > 4934)
        return false;
    if (firstSignificant < -4960) {
        value = negative ? -0.0L : 0.0L;
        return true;
    }
    long double result = 0;
    if (!expOverflow && ShortDecimal(norm, exponent, result)) {
        value = negative ? -result : result;
        return true;
    }
    norm += 'e';
    norm += std::to_string(exponent);

    const TParse parsed = ParseDecimal(norm, result);
    if (parsed == TParse::OutOfRange) {
        if (firstSignificant > 0)
            return false;
        result = 0; // too small even for a denormal
    } else if (parsed == TParse::Invalid) {
        return false;
    }
    if (std::isinf(result))
        return false;
    value = negative ? -result : result;
    return true;
}

std::string ConvertErrorMessage(std::string_view text)
{
    std::string msg = "'";
    msg += text; // appended, never used as a format
    msg += "' ist kein gültiger Gleitkommawert";
    return msg;
}

long double StrToFloat(std::string_view text)
{
    long double value = 0;
    if (!TryStrToFloat(text, value))
        throw EConvertError(ConvertErrorMessage(text));
    return value;
}
