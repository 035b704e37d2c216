// Byte-to-Unicode decoding for rich text: the Windows and DOS code pages that \ansicpg,
// \fcharset and \cpg name, and the symbol fonts whose bytes are pictures, not letters.
#pragma once

#include <QByteArrayView>
#include <QString>

// Pseudo code pages for fonts with the symbol character set: their bytes are glyph numbers.
inline constexpr int kCpSymbol = 42;        // the "Symbol" font (Greek letters, math signs)
inline constexpr int kCpWingdings = 0x5702; // the "Wingdings" font (bullets, marks)

// The code page that a font's \fcharset stands for. Charsets 0 (ANSI) and 1 (default) and
// unknown ones take the document's code page; 2 (symbol) gives kCpSymbol.
int CharsetCodePage(int charset, int documentCodePage);

// Decodes bytes written in codePage. Pages without a decoder are read as Windows-1252. The
// bytes a single-byte Windows page leaves undefined become the C1 controls of the same
// number, as Windows reads them and as the units file does (Windows-1252's 0x81 is U+0081).
QString DecodeCodePage(QByteArrayView bytes, int codePage);

// The character a symbol font draws for glyph number `glyph` (0 when the font draws none
// we know). For codePage kCpSymbol or kCpWingdings only.
char16_t SymbolGlyphChar(int codePage, unsigned char glyph);
