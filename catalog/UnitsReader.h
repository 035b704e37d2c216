// The byte level of the units file: where lines end, where the text ends, which encoding
// it is in, and how a unit line is cut into fields.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

enum class TTextEncoding { teUtf8, teCp1252 };

// Hands out the lines of a units file as UTF-8. A line ends at a carriage return, a
// carriage return with a line feed, or a line feed alone; a Ctrl-Z ends the text. The text
// is UTF-8 when its bytes up to the Ctrl-Z are valid UTF-8 (a leading byte-order mark is
// skipped), and Windows-1252 otherwise.
class TUnitsLineReader {
public:
    // Bytes must outlive the reader. ReadFailed says reading the file broke off after these
    // bytes: the unfinished last line is then withheld, since it was never read whole.
    explicit TUnitsLineReader(std::string_view Bytes, bool ReadFailed = false);

    // The next line, without its line end; valid until the next call. False at the end.
    bool NextLine(std::string_view& Line);

    TTextEncoding Encoding() const { return FEncoding; }

    // Size of the text in bytes, and a bound on its number of lines (every carriage
    // return and line feed counted, plus one), for sizing what is built from it.
    size_t TextSize() const { return FText.size(); }
    size_t LineCountBound() const;

    // True when the text ends at a read error rather than at its end or a Ctrl-Z.
    bool ReadFailed() const { return FReadFailed; }

private:
    std::string_view FText;
    size_t FPos = 0;
    size_t FNextCR = 0; // next carriage return at or after FPos, or npos
    size_t FNextLF = 0; // next line feed at or after FPos, or npos
    bool FReadFailed = false;
    TTextEncoding FEncoding = TTextEncoding::teUtf8;
    std::string FDecoded;
};

// Characters with codes 0 to 32 removed at both ends.
std::string_view TrimControls(std::string_view Text);

// Cuts the first field off Line: the trimmed text before the first comma, with Line left
// holding the text after it; without a comma the whole of Line, which is left empty.
std::string_view NextField(std::string_view& Line);

// Whether a name of a category or unit, or a unit's symbol, in UTF-8, has at most the 200
// characters a list can show; a longer one makes its line a bad line. What is past the
// limit is not counted.
bool NameFits(std::string_view Name);
