// The rich-text tokenizer.
#include "rtf/RtfTokenizer.h"

#include <algorithm>
#include <limits>

namespace {

// Cuts a byte view into tokens with a single position that only moves forward. Next skips line
// ends, then returns a brace, a control or a run of plain bytes; ReadControl handles what follows
// a backslash. ReadBinary takes raw bytes from the same position, so it has to be called right
// after the word that announces them. Names and texts are views into the caller's data, which must
// outlive the tokens.
bool IsLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

int RtfHexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

TRtfToken TRtfTokenizer::Next()
{
    TRtfToken token;
    for (;;) {
        // Line ends carry no meaning in rich text; writers break long lines anywhere.
        while (Pos < Data.size() && (Data[Pos] == '\r' || Data[Pos] == '\n'))
            ++Pos;
        // The token still has its default kind tkEnd, so further calls at the end keep returning
        // that.
        if (Pos >= Data.size())
            return token;
        switch (Data[Pos]) {
        case '\\':
            if (ReadControl(token))
                return token;
            continue; // a broken \' escape is dropped, reading goes on after it
        case '{':
            ++Pos;
            token.Kind = TRtfTokenKind::tkGroupOpen;
            return token;
        case '}':
            ++Pos;
            token.Kind = TRtfTokenKind::tkGroupClose;
            return token;
        default:
            break;
        }
        // The byte at Pos is no brace, backslash or line end here, so the run holds at least one
        // byte.
        const qsizetype start = Pos;
        while (Pos < Data.size()) {
            const char c = Data[Pos];
            if (c == '{' || c == '}' || c == '\\' || c == '\r' || c == '\n')
                break;
            ++Pos;
        }
        token.Kind = TRtfTokenKind::tkText;
        token.Text = Data.sliced(start, Pos - start);
        return token;
    }
}

bool TRtfTokenizer::ReadControl(TRtfToken& token)
{
    ++Pos; // the backslash
    if (Pos >= Data.size())
        return true; // a lone backslash at the very end: nothing more

    // A line end after the backslash counts as a symbol: for CR LF, Symbol is CR and the next call
    // skips the LF.
    const char first = Data[Pos];
    if (!IsLetter(first)) {
        ++Pos;
        if (first == '\'') {
            int value = 0, digits = 0;
            while (digits < 2 && Pos < Data.size() && RtfHexValue(Data[Pos]) >= 0) {
                value = value * 16 + RtfHexValue(Data[Pos++]);
                ++digits;
            }
            // One digit is enough: \'4g gives byte 4 and leaves g as text. With none, only the
            // backslash and quote are dropped.
            if (digits == 0)
                return false;
            token.Kind = TRtfTokenKind::tkHexByte;
            token.Byte = static_cast<unsigned char>(value);
            return true;
        }
        token.Kind = TRtfTokenKind::tkControlSymbol;
        token.Symbol = first;
        return true;
    }
    const qsizetype start = Pos;
    while (Pos < Data.size() && IsLetter(Data[Pos]))
        ++Pos;
    token.Kind = TRtfTokenKind::tkControlWord;
    token.Name = Data.sliced(start, Pos - start);
    // A minus belongs to the number only before a digit: \b-x is the word b, then the text "-x".
    const bool negative = Pos + 1 < Data.size() && Data[Pos] == '-' && IsDigit(Data[Pos + 1]);
    if (negative)
        ++Pos;
    if (Pos < Data.size() && IsDigit(Data[Pos])) {
        std::int64_t value = 0;
        while (Pos < Data.size() && IsDigit(Data[Pos])) {
            // Keep reading an overlong number, but stop the value well before it overflows.
            value = std::min<std::int64_t>(value * 10 + (Data[Pos] - '0'), std::int64_t{1} << 40);
            ++Pos;
        }
        if (negative)
            value = -value;
        // Tells \b from \b0, which both have Param 0.
        token.HasParam = true;
        token.Param = static_cast<std::int32_t>(
            std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                     std::numeric_limits<std::int32_t>::max()));
    }
    // Only one blank is taken; a second one is text.
    if (Pos < Data.size() && Data[Pos] == ' ')
        ++Pos; // the delimiter belongs to the word
    return true;
}

QByteArrayView TRtfTokenizer::ReadBinary(std::int64_t count)
{
    // A negative count reads nothing. Pos never passes the end, so the upper bound is never below
    // 0.
    const qsizetype n = static_cast<qsizetype>(
        std::clamp<std::int64_t>(count, 0, static_cast<std::int64_t>(Data.size() - Pos)));
    const QByteArrayView bytes = Data.sliced(Pos, n);
    Pos += n;
    return bytes;
}
