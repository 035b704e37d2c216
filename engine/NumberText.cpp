// The number texts of the calculator: editing steps, reading back, general number format.
#include "engine/NumberText.h"

#include "platform/FloatText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace {

constexpr int MantissaDigits = 16;
constexpr int ExponentDigits = 3;
constexpr int ExactDigits = 18; // what an 80-bit value needs to be read back unchanged

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The text every editing step starts from: no blanks, no superfluous leading zeros.
std::string Normalized(std::string_view text)
{
    // Blanks go first, because StripLeadingZeros looks for the sign and the zeros at the very
    // front.
    return StripLeadingZeros(StripSpaces(text));
}

std::string WithBlank(std::string t)
{
    t += ' ';
    return t;
}

} // namespace

std::string StripSpaces(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text)
        if (c != ' ')
            out += c;
    return out;
}

std::string StripLeadingZeros(std::string_view text)
{
    std::string t(text);
    const size_t p = !t.empty() && t[0] == '-' ? 1 : 0;
    // p stays fixed while zeros are erased at it: "-007" has p = 1 and loses two characters to
    // become "-7". The bound keeps the last character, so "-0" stays.
    while (p + 1 < t.size() && t[p] == '0' && t[p + 1] != ',')
        t.erase(p, 1);
    return t;
}

int CountDigits(std::string_view text)
{
    int n = 0;
    for (const char c : text)
        n += IsDigit(c) ? 1 : 0;
    return n;
}

std::string AppendDigit(std::string_view text, char digit, TEntryPart part)
{
    // The zero before a comma counts too, so "0," takes 15 decimals. A refusal returns the text as
    // it came, blank included; EnterChar compares the two to skip reading the number again.
    if (part == epMantissa && CountDigits(text) >= MantissaDigits)
        return std::string(text);
    std::string t = Normalized(text);
    t += digit;
    t = StripLeadingZeros(t);
    // Three digits can only have grown to four, so one erase is enough: "-123" and 4 give "-1234",
    // then "-234".
    if (part == epExponent && CountDigits(t) > ExponentDigits)
        t.erase(t[0] == '-' ? 1 : 0, 1); // zeros this brings to the front stay: 100, 5 -> 005
    return WithBlank(std::move(t));
}

std::string AppendComma(std::string_view text)
{
    if (text.find(',') != std::string_view::npos)
        return std::string(text);
    std::string t = Normalized(text);
    t += ',';
    return WithBlank(StripLeadingZeros(t));
}

std::string ToggleSign(std::string_view text)
{
    std::string t = Normalized(text);
    // A zero takes the sign too: "0" becomes "-0", and a 5 typed next gives "-05", stripped to
    // "-5".
    if (!t.empty() && t[0] == '-')
        t.erase(0, 1);
    else
        t.insert(0, 1, '-');
    return WithBlank(std::move(t));
}

std::string DeleteLast(std::string_view text)
{
    std::string t = Normalized(text);
    if (!t.empty())
        t.pop_back();
    // The added zero fills a text left empty and is stripped again otherwise: "-12" is cut to
    // "-1", becomes "0-1" and ends as "-1".
    t = StripLeadingZeros("0" + t);
    // The sign goes with the last digit: a lone "-" would not read as a number.
    if (t == "-")
        t = "0";
    return WithBlank(std::move(t));
}

long double ParseEntry(std::string_view mantissa, std::string_view exponent)
{
    std::string joined(mantissa);
    joined += 'E';
    joined += exponent;
    DecimalChar = ',';
    // Display texts end in a blank, so "1,5 " and "-3 " join to "1,5 E-3 " and are read as
    // "1,5E-3".
    return StrToFloat(StripSpaces(joined));
}

std::string GeneralFormat(long double x, int P)
{
    // Catches negative zero as well, so "-0" never comes out.
    if (x == 0)
        return "0";
    if (std::isnan(x))
        return "NAN";
    if (std::isinf(x))
        return x < 0 ? "-INF" : "INF";
    P = P < 2 ? 2 : (P > ExactDigits ? ExactDigits : P);

    // d.ddddddddddddddddde<exp>, correctly rounded and independent of the C locale.
    char buf[48];
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(x),
                                   std::chars_format::scientific, ExactDigits - 1);
    const std::string_view sci(buf, static_cast<size_t>(res.ptr - buf));
    const size_t ePos = sci.find('e');
    std::string digits;
    digits.reserve(ExactDigits);
    for (const char c : sci.substr(0, ePos))
        if (IsDigit(c))
            digits += c;
    // 123.4 is written 1.234e+02, so k = 3, the number of digits before the comma; a negative k
    // counts the zeros right after it.
    int k = std::atoi(std::string(sci.substr(ePos + 1)).c_str()) + 1; // |x| = 0.d1d2... * 10^k

    if (P < ExactDigits) {
        const auto keep = static_cast<size_t>(P);
        const bool up = digits[keep] >= '5';
        digits.resize(keep);
        // The carry runs left through the nines. 999.96 with P = 4 keeps 9999 and rounds up: all
        // four turn to 0, i reaches 0, and digits "1" with k raised from 3 to 4 stands for 1000.
        if (up) {
            size_t i = keep;
            while (i > 0 && digits[i - 1] == '9')
                digits[--i] = '0';
            if (i > 0) {
                ++digits[i - 1];
            } else {
                digits = "1";
                ++k;
            }
        }
    }
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    const int n = static_cast<int>(digits.size());

    std::string out = x < 0 ? "-" : "";
    if (k >= -3 && k <= P) {
        if (k <= 0) {
            out += '0';
            out += DecimalChar;
            out.append(static_cast<size_t>(-k), '0');
            out += digits;
        } else {
            out.append(digits, 0, static_cast<size_t>(std::min(k, n)));
            // Puts back the zeros dropped from the end: 1500 has digits "15" and k = 4, so two are
            // added.
            if (n < k)
                out.append(static_cast<size_t>(k - n), '0');
            else if (n > k) {
                out += DecimalChar;
                out.append(digits, static_cast<size_t>(k));
            }
        }
    } else {
        out += digits[0];
        if (n > 1) {
            out += DecimalChar;
            out.append(digits, 1);
        }
        out += 'E';
        // The exponent carries no plus sign, which from_chars in DisplayValue would not accept.
        out += std::to_string(k - 1);
    }
    return out;
}

std::string FormatNumber(long double x)
{
    // Zero and non-finite values leave before the logarithm, whose infinite or NaN result could
    // not be converted to int.
    if (x == 0)
        return "0";
    if (!std::isfinite(x))
        return GeneralFormat(x, 15);
    // Truncated toward zero; at exact powers of ten the computed logarithm decides.
    const int e = static_cast<int>(std::log10(std::fabs(x)));
    // 0.05 has logarithm -1.3, so e = -1 and P = 14; 0.5 gives e = 0 and keeps 15.
    const int P = e >= -4 && e <= -1 ? 15 + e : 15;
    return GeneralFormat(x, P);
}
