// Splits rich text into its tokens: braces, control words with their parameter, control
// symbols, \'hh bytes and runs of plain text bytes. It never allocates and never fails:
// whatever the bytes are, each call makes progress until the end.
#pragma once

#include <cstdint>

#include <QByteArrayView>

enum class TRtfTokenKind {
    tkEnd,           // no bytes left
    tkGroupOpen,     // {
    tkGroupClose,    // }
    tkControlWord,   // \name or \nameN; Name and (HasParam) Param
    tkControlSymbol, // \ and one character that is not a letter; Symbol
    tkHexByte,       // \'hh; Byte
    tkText,          // plain bytes (no braces, backslashes or line ends); Text
};

struct TRtfToken {
    TRtfTokenKind Kind = TRtfTokenKind::tkEnd;
    QByteArrayView Name;
    bool HasParam = false;
    std::int32_t Param = 0; // clamped to the 32-bit range
    char Symbol = 0;
    unsigned char Byte = 0;
    QByteArrayView Text;
};

// The value of a hexadecimal digit, -1 for any other character.
int RtfHexValue(char c);

class TRtfTokenizer {
public:
    explicit TRtfTokenizer(QByteArrayView data) : Data(data) {}

    TRtfToken Next();

    // The raw bytes of a \binN: up to count bytes (fewer when the data ends first).
    QByteArrayView ReadBinary(std::int64_t count);

    bool AtEnd() const { return Pos >= Data.size(); }

private:
    QByteArrayView Data;
    qsizetype Pos = 0;

    // Reads the control at Pos into token; false for a broken \' escape, which is skipped.
    bool ReadControl(TRtfToken& token);
};
