// Fuzz target: the text-to-number conversion, checked against the C library's correctly
// rounded strtold on the same number. The first byte picks the decimal separator; the rest
// is the text. A failed conversion's message must hold the text as it stands: a "%s" or
// "%n" in a pasted text is never read as a format.
#include "fuzz/FuzzCheck.h"
#include "platform/Errors.h"
#include "platform/FloatText.h"

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

enum class TReference { rBad, rValue, rOverflow, rUnderflow };

// The grammar written out once more, independently, and the value taken from strtold:
// [blanks] [+|-] digits [sep digits] [(E|e) [+|-] digits] [blanks], with a digit or the
// separator in the mantissa.
TReference Reference(std::string_view text, char sep, long double& value)
{
    size_t i = 0;
    auto skipBlanks = [&] {
        while (i < text.size() && text[i] == ' ')
            ++i;
    };
    skipBlanks();
    std::string c;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        c += text[i++];
    std::string digits;
    while (i < text.size() && IsDigit(text[i]))
        digits += text[i++];
    if (i < text.size() && text[i] == sep) {
        digits += '.';
        ++i;
        while (i < text.size() && IsDigit(text[i]))
            digits += text[i++];
    }
    if (digits.empty())
        return TReference::rBad;
    std::string exponent = "0";
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        std::string e;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            e += text[i++];
        std::string d;
        while (i < text.size() && IsDigit(text[i]))
            d += text[i++];
        exponent = e + (d.empty() ? "0" : d);
    }
    skipBlanks();
    if (i != text.size())
        return TReference::rBad;
    if (digits == ".") { // the separator alone reads 0
        value = c == "-" ? -0.0L : 0.0L;
        return TReference::rValue;
    }
    c += (digits.front() == '.' ? "0" : "") + digits + "e" + exponent;
    errno = 0;
    char* end = nullptr;
    value = std::strtold(c.c_str(), &end);
    FUZZ_CHECK(end == c.c_str() + c.size());
    if (std::isinf(value))
        return TReference::rOverflow;
    if (value != 0 && std::fabs(value) < LDBL_MIN)
        return TReference::rUnderflow; // denormal: reading it as 0 or as itself both do
    return TReference::rValue;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    if (Size == 0)
        return 0;
    DecimalChar = (Data[0] & 1) ? ',' : '.';
    const std::string_view text(reinterpret_cast<const char*>(Data) + 1, Size - 1);

    long double value = 12345;
    const bool ok = TryStrToFloat(text, value);
    long double expected = 0;
    switch (Reference(text, DecimalChar, expected)) {
    case TReference::rBad:
    case TReference::rOverflow:
        FUZZ_CHECK(!ok);
        FUZZ_CHECK(value == 12345); // a failure leaves the target alone
        break;
    case TReference::rValue:
        FUZZ_CHECK(ok);
        FUZZ_CHECK(value == expected);
        FUZZ_CHECK(std::signbit(value) == std::signbit(expected));
        break;
    case TReference::rUnderflow:
        FUZZ_CHECK(ok);
        FUZZ_CHECK(value == 0 || value == expected);
        break;
    }

    try {
        const long double again = StrToFloat(text);
        FUZZ_CHECK(ok && again == value);
    } catch (const EConvertError& e) {
        FUZZ_CHECK(!ok);
        // The whole text, a NUL in it included; what() shows it up to that NUL.
        const std::string message = "'" + std::string(text) + "' ist kein gültiger Gleitkommawert";
        FUZZ_CHECK(message.c_str() == std::string_view(e.what()));
    }
    return 0;
}
