// Line splitting, encoding choice and field cutting for the units file.
#include "catalog/UnitsReader.h"

#include "platform/Cp1252.h"

#include <algorithm>
#include <cstring>

namespace {

// Narrows the raw bytes to the usable text and settles the encoding once, in the constructor;
// NextLine then walks that text with a cursor and two remembered line-end positions. A UTF-8 line
// is a view into the caller's bytes, a Windows-1252 line a view into a buffer that the next call
// overwrites. NextField eats such a line from the left and trims each piece.
constexpr char CtrlZ = '\x1A';
constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";

size_t Find(std::string_view text, char c, size_t from)
{
    // Keeps the length below from wrapping around when a search starts at or past the end.
    if (from >= text.size())
        return std::string_view::npos;
    const void* hit = std::memchr(text.data() + from, c, text.size() - from);
    return hit ? static_cast<size_t>(static_cast<const char*>(hit) - text.data())
               : std::string_view::npos;
}

} // namespace

TUnitsLineReader::TUnitsLineReader(std::string_view Bytes, bool ReadFailed)
{
    // Everything after a Ctrl-Z is not part of the text, so it must not sway the encoding;
    // and a Ctrl-Z read before the failure means the file had ended before it.
    const size_t eof = Find(Bytes, CtrlZ, 0);
    if (eof != std::string_view::npos) {
        Bytes = Bytes.substr(0, eof);
    } else if (ReadFailed) {
        // With "a,b\r\nc,d" the last line end is at 4, so five bytes stay. Cutting before the
        // encoding check also drops a half-read UTF-8 character, which would turn the whole text
        // into Windows-1252.
        const size_t lastEnd = Bytes.find_last_of("\r\n");
        Bytes =
            lastEnd == std::string_view::npos ? Bytes.substr(0, 0) : Bytes.substr(0, lastEnd + 1);
        FReadFailed = true;
    }
    if (IsValidUtf8(Bytes)) {
        FEncoding = TTextEncoding::teUtf8;
        if (Bytes.starts_with(Utf8Bom))
            Bytes.remove_prefix(Utf8Bom.size());
    } else {
        FEncoding = TTextEncoding::teCp1252;
    }
    FText = Bytes;
    FNextCR = Find(FText, '\r', 0);
    FNextLF = Find(FText, '\n', 0);
}

bool TUnitsLineReader::NextLine(std::string_view& Line)
{
    if (FPos >= FText.size())
        return false;
    // Each of the two searches runs over the text once in all, however the lines end.
    if (FNextCR != std::string_view::npos && FNextCR < FPos)
        FNextCR = Find(FText, '\r', FPos);
    if (FNextLF != std::string_view::npos && FNextLF < FPos)
        FNextLF = Find(FText, '\n', FPos);
    // npos is the largest size_t, so a kind of line end that no longer occurs loses the
    // comparison.
    const size_t end = FNextCR < FNextLF ? FNextCR : FNextLF;
    std::string_view raw;
    if (end == std::string_view::npos) {
        raw = FText.substr(FPos);
        FPos = FText.size();
    } else {
        raw = FText.substr(FPos, end - FPos);
        FPos = end + 1;
        // In "a\r\nb" end is 1 and FPos becomes 3; without this step the line feed would yield an
        // extra empty line.
        if (FText[end] == '\r' && FPos < FText.size() && FText[FPos] == '\n')
            ++FPos;
    }
    if (FEncoding == TTextEncoding::teUtf8) {
        Line = raw;
    } else {
        FDecoded.clear();
        AppendCp1252AsUtf8(FDecoded, raw);
        Line = FDecoded;
    }
    return true;
}

size_t TUnitsLineReader::LineCountBound() const
{
    return static_cast<size_t>(std::count(FText.begin(), FText.end(), '\r') +
                               std::count(FText.begin(), FText.end(), '\n')) +
           1;
}

std::string_view TrimControls(std::string_view Text)
{
    size_t first = 0;
    size_t last = Text.size();
    // Unsigned, because bytes from 0x80 up are negative where char is signed and would be trimmed
    // off UTF-8 names.
    while (first < last && static_cast<unsigned char>(Text[first]) <= 32)
        ++first;
    while (last > first && static_cast<unsigned char>(Text[last - 1]) <= 32)
        --last;
    return Text.substr(first, last - first);
}

std::string_view NextField(std::string_view& Line)
{
    const size_t comma = Line.find(',');
    std::string_view field;
    if (comma == std::string_view::npos) {
        field = Line;
        // Further calls then give empty fields.
        Line = {};
    } else {
        field = Line.substr(0, comma);
        Line.remove_prefix(comma + 1);
    }
    return TrimControls(field);
}

bool NameFits(std::string_view Name)
{
    constexpr size_t maxChars = 200;
    // At most four bytes a character: a longer text cannot fit, and the count stops there.
    if (Name.size() > 4 * maxChars)
        return false;
    size_t chars = 0;
    for (const char c : Name)
        chars += (static_cast<unsigned char>(c) & 0xC0) != 0x80; // leading bytes only
    return chars <= maxChars;
}
