// Code pages for rich text. Windows-1252 is the program's own table (the one the units file
// is read with), so a byte means the same in "Units.txt" and in "Info.rtf"; the other
// single-byte pages come from Qt's decoders, the double-byte ones too; the symbol fonts'
// glyph maps are our own, since no decoder knows them.
#include "rtf/RtfCodePages.h"

#include "platform/Cp1252.h"

#include <array>
#include <optional>

#include <QStringDecoder>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

// The characters of the bytes 0x80 to 0xFF of a single-byte page; below them every page
// used here is ASCII.
using THighHalf = std::array<char16_t, 128>;

// The Symbol font, glyphs 0x20 to 0xFF (0: no glyph).
const char16_t kSymbol[224] = {
    0x0020, 0x0021, 0x2200, 0x0023, 0x2203, 0x0025, 0x0026, 0x220B, // 0x20
    0x0028, 0x0029, 0x2217, 0x002B, 0x002C, 0x2212, 0x002E, 0x002F,
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037, // 0x30
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,
    0x2245, 0x0391, 0x0392, 0x03A7, 0x0394, 0x0395, 0x03A6, 0x0393, // 0x40
    0x0397, 0x0399, 0x03D1, 0x039A, 0x039B, 0x039C, 0x039D, 0x039F,
    0x03A0, 0x0398, 0x03A1, 0x03A3, 0x03A4, 0x03A5, 0x03C2, 0x03A9, // 0x50
    0x039E, 0x03A8, 0x0396, 0x005B, 0x2234, 0x005D, 0x22A5, 0x005F,
    0x203E, 0x03B1, 0x03B2, 0x03C7, 0x03B4, 0x03B5, 0x03C6, 0x03B3, // 0x60
    0x03B7, 0x03B9, 0x03D5, 0x03BA, 0x03BB, 0x03BC, 0x03BD, 0x03BF,
    0x03C0, 0x03B8, 0x03C1, 0x03C3, 0x03C4, 0x03C5, 0x03D6, 0x03C9, // 0x70
    0x03BE, 0x03C8, 0x03B6, 0x007B, 0x007C, 0x007D, 0x223C, 0,
    0,      0,      0,      0,      0,      0,      0,      0,
    0,      0,      0,      0,      0,      0,      0,      0, // 0x80
    0,      0,      0,      0,      0,      0,      0,      0,
    0,      0,      0,      0,      0,      0,      0,      0,      // 0x90
    0x20AC, 0x03D2, 0x2032, 0x2264, 0x2044, 0x221E, 0x0192, 0x2663, // 0xA0
    0x2666, 0x2665, 0x2660, 0x2194, 0x2190, 0x2191, 0x2192, 0x2193,
    0x00B0, 0x00B1, 0x2033, 0x2265, 0x00D7, 0x221D, 0x2202, 0x2022, // 0xB0
    0x00F7, 0x2260, 0x2261, 0x2248, 0x2026, 0x23D0, 0x23AF, 0x21B5,
    0x2135, 0x2111, 0x211C, 0x2118, 0x2297, 0x2295, 0x2205, 0x2229, // 0xC0
    0x222A, 0x2283, 0x2287, 0x2284, 0x2282, 0x2286, 0x2208, 0x2209,
    0x2220, 0x2207, 0x00AE, 0x00A9, 0x2122, 0x220F, 0x221A, 0x22C5, // 0xD0
    0x00AC, 0x2227, 0x2228, 0x21D4, 0x21D0, 0x21D1, 0x21D2, 0x21D3,
    0x25CA, 0x2329, 0x00AE, 0x00A9, 0x2122, 0x2211, 0x239B, 0x239C, // 0xE0
    0x239D, 0x23A1, 0x23A2, 0x23A3, 0x23A7, 0x23A8, 0x23A9, 0x23AA,
    0,      0x232A, 0x222B, 0x2320, 0x23AE, 0x2321, 0x239E, 0x239F, // 0xF0
    0x23A0, 0x23A4, 0x23A5, 0x23A6, 0x23AB, 0x23AC, 0x23AD, 0,
};

// Wingdings: only the glyphs that word processors use as list bullets, check marks and
// the smileys that auto-correction puts in for :-) and :-(.
char16_t WingdingsChar(unsigned char glyph)
{
    switch (glyph) {
    case 0x4A:
        return 0x263A; // smiling face
    case 0x4C:
        return 0x2639; // frowning face
    case 0x6C:
        return 0x25CF; // black circle
    case 0x6E:
        return 0x25A0; // black square
    case 0x6F:
        return 0x25A1; // white square
    case 0x71:
        return 0x2751; // shadowed white square
    case 0x75:
        return 0x25C6; // black diamond
    case 0x76:
        return 0x2756; // diamond of four diamonds
    case 0x9F:
        return 0x2022; // bullet
    case 0xA1:
        return 0x25CB; // white circle
    case 0xA7:
        return 0x25AA; // small black square
    case 0xA8:
        return 0x25FB; // white medium square
    case 0xD8:
        return 0x27A2; // arrowhead
    case 0xE0:
        return 0x2192; // arrow
    case 0xFB:
        return 0x2718; // ballot x
    case 0xFC:
        return 0x2714; // check mark
    default:
        return 0;
    }
}

const THighHalf& Cp1252HighHalf()
{
    static const THighHalf half = [] {
        THighHalf h{};
        for (unsigned b = 0x80; b <= 0xFF; ++b)
            h[b - 0x80] = static_cast<char16_t>(Cp1252ToUnicode(static_cast<unsigned char>(b)));
        return h;
    }();
    return half;
}

// The upper half of a single-byte page as the system's decoder reads it; nothing when there
// is no decoder for it. Only the upper half is asked for: ICU's DOS pages swap 0x1A, 0x1C and
// 0x7F, which Windows and every DOS text treat as the ASCII they are.
std::optional<THighHalf> DecodedHighHalf(int codePage, const char* qtName)
{
    char bytes[128];
    for (unsigned b = 0; b < 128; ++b)
        bytes[b] = static_cast<char>(0x80 + b);
    THighHalf half{};
    QStringDecoder decoder(qtName);
    if (decoder.isValid()) {
        const QString text = decoder.decode(QByteArrayView(bytes, 128));
        if (text.size() != 128)
            return std::nullopt;
        for (size_t i = 0; i < 128; ++i)
            half[i] = text.at(static_cast<qsizetype>(i)).unicode();
        return half;
    }
#ifdef _WIN32
    // A Qt without ICU has no such decoders; Windows itself has the page.
    wchar_t wide[128];
    if (MultiByteToWideChar(static_cast<UINT>(codePage), 0, bytes, 128, wide, 128) == 128) {
        for (size_t i = 0; i < 128; ++i)
            half[i] = static_cast<char16_t>(wide[i]);
        return half;
    }
#else
    (void)codePage;
#endif
    return std::nullopt;
}

struct TSingleBytePage {
    int CodePage;
    const char* QtName;
};

constexpr TSingleBytePage kSingleBytePages[] = {
    {1250, "windows-1250"}, {1251, "windows-1251"}, {437, "IBM437"},
    {850, "IBM850"},        {10000, "macintosh"},
};

// The upper half of codePage when it is one of the single-byte pages above (Windows-1252
// included), else null. A page the system cannot decode is read as Windows-1252.
const THighHalf* SingleByteHighHalf(int codePage)
{
    if (codePage == 1252)
        return &Cp1252HighHalf();
    static const std::array<THighHalf, std::size(kSingleBytePages)> halves = [] {
        std::array<THighHalf, std::size(kSingleBytePages)> all{};
        for (size_t i = 0; i < all.size(); ++i)
            all[i] = DecodedHighHalf(kSingleBytePages[i].CodePage, kSingleBytePages[i].QtName)
                         .value_or(Cp1252HighHalf());
        // ICU reads 437's 0xE6 as the Greek letter mu; Windows, and every German DOS text
        // that has it, mean the micro sign.
        for (size_t i = 0; i < all.size(); ++i)
            if (kSingleBytePages[i].CodePage == 437 && all[i][0xE6 - 0x80] == 0x03BC)
                all[i][0xE6 - 0x80] = 0x00B5;
        return all;
    }();
    for (size_t i = 0; i < halves.size(); ++i)
        if (kSingleBytePages[i].CodePage == codePage)
            return &halves[i];
    return nullptr;
}

QString DecodeTable(QByteArrayView bytes, const THighHalf& high)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        *out++ = QChar(b < 0x80 ? char16_t(b) : high[b - 0x80]);
    }
    return text;
}

QString DecodeSymbolFont(QByteArrayView bytes, int codePage)
{
    const THighHalf& cp1252 = Cp1252HighHalf();
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        const char16_t glyph = SymbolGlyphChar(codePage, b);
        // A glyph we cannot name keeps its letter, as a viewer without the font would show it.
        *out++ = QChar(glyph ? glyph : (b < 0x80 ? char16_t(b) : cp1252[b - 0x80]));
    }
    return text;
}

} // namespace

int CharsetCodePage(int charset, int documentCodePage)
{
    switch (charset) {
    case 2:
        return kCpSymbol;
    case 77:
        return 10000;
    case 128:
        return 932;
    case 129:
        return 949;
    case 130:
        return 1361;
    case 134:
        return 936;
    case 136:
        return 950;
    case 161:
        return 1253;
    case 162:
        return 1254;
    case 163:
        return 1258;
    case 177:
        return 1255;
    case 178:
        return 1256;
    case 186:
        return 1257;
    case 204:
        return 1251;
    case 222:
        return 874;
    case 238:
        return 1250;
    case 254:
        return 437;
    case 255:
        return 850;
    default:
        return documentCodePage;
    }
}

QString DecodeCodePage(QByteArrayView bytes, int codePage)
{
    if (codePage == kCpSymbol || codePage == kCpWingdings)
        return DecodeSymbolFont(bytes, codePage);
    if (const THighHalf* high = SingleByteHighHalf(codePage))
        return DecodeTable(bytes, *high);
    if (codePage == 65001)
        return QString::fromUtf8(bytes);
    const QByteArray name = "windows-" + QByteArray::number(codePage);
    QStringDecoder decoder(name.constData());
    if (!decoder.isValid())
        decoder = QStringDecoder(("cp" + QByteArray::number(codePage)).constData());
    if (!decoder.isValid())
        return DecodeTable(bytes, Cp1252HighHalf());
    return decoder.decode(bytes);
}

char16_t SymbolGlyphChar(int codePage, unsigned char glyph)
{
    if (codePage == kCpWingdings)
        return WingdingsChar(glyph);
    if (codePage == kCpSymbol && glyph >= 0x20)
        return kSymbol[glyph - 0x20];
    return 0;
}
