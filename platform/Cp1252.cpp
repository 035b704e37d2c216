// Windows-1252 decoding and UTF-8 validation.
#include "platform/Cp1252.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace {

// 0x80-0x9F, the only range where 1252 differs from Latin-1 (0xA0-0xFF are U+00A0-U+00FF).
constexpr char16_t HighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98-9F
};

struct Encoded {
    char bytes[3];
    unsigned char size;
};

// The UTF-8 form of every byte above 0x7F, built once so decoding is a table copy.
const std::array<Encoded, 128>& HighTable()
{
    static const std::array<Encoded, 128> table = [] {
        std::array<Encoded, 128> t{};
        for (unsigned b = 0x80; b <= 0xFF; ++b) {
            const char32_t c = Cp1252ToUnicode(static_cast<unsigned char>(b));
            Encoded& e = t[b - 0x80];
            if (c < 0x800) {
                e.bytes[0] = static_cast<char>(0xC0 | (c >> 6));
                e.bytes[1] = static_cast<char>(0x80 | (c & 0x3F));
                e.size = 2;
            } else {
                e.bytes[0] = static_cast<char>(0xE0 | (c >> 12));
                e.bytes[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
                e.bytes[2] = static_cast<char>(0x80 | (c & 0x3F));
                e.size = 3;
            }
        }
        return t;
    }();
    return table;
}

bool IsContinuation(unsigned char c)
{
    return (c & 0xC0) == 0x80;
}

} // namespace

char32_t Cp1252ToUnicode(unsigned char Byte)
{
    if (Byte >= 0x80 && Byte <= 0x9F)
        return HighControls[Byte - 0x80];
    return Byte;
}

void AppendCp1252AsUtf8(std::string& Out, std::string_view Bytes)
{
    const auto& table = HighTable();
    size_t i = 0;
    const size_t n = Bytes.size();
    while (i < n) {
        size_t ascii = i;
        while (ascii < n && static_cast<unsigned char>(Bytes[ascii]) < 0x80)
            ++ascii;
        Out.append(Bytes.data() + i, ascii - i);
        if (ascii == n)
            break;
        const Encoded& e = table[static_cast<unsigned char>(Bytes[ascii]) - 0x80];
        Out.append(e.bytes, e.size);
        i = ascii + 1;
    }
}

std::string Cp1252ToUtf8(std::string_view Bytes)
{
    std::string out;
    out.reserve(Bytes.size() + Bytes.size() / 8);
    AppendCp1252AsUtf8(out, Bytes);
    return out;
}

bool IsValidUtf8(std::string_view Bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(Bytes.data());
    const auto* end = p + Bytes.size();
    while (p < end) {
        // Most of a units file is ASCII: step over it eight bytes at a time.
        while (end - p >= 8) {
            std::uint64_t word;
            std::memcpy(&word, p, 8);
            if (word & 0x8080808080808080ULL)
                break;
            p += 8;
        }
        if (p == end)
            break;
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        size_t len;
        unsigned char lo = 0x80, hi = 0xBF; // allowed range of the second byte
        if (c >= 0xC2 && c <= 0xDF) {
            len = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            len = 3;
            if (c == 0xE0)
                lo = 0xA0; // overlong below U+0800
            else if (c == 0xED)
                hi = 0x9F; // surrogates U+D800-U+DFFF
        } else if (c >= 0xF0 && c <= 0xF4) {
            len = 4;
            if (c == 0xF0)
                lo = 0x90; // overlong below U+10000
            else if (c == 0xF4)
                hi = 0x8F; // above U+10FFFF
        } else {
            return false; // continuation byte on its own, C0/C1 overlong lead, or F5-FF
        }
        if (static_cast<size_t>(end - p) < len)
            return false;
        if (p[1] < lo || p[1] > hi)
            return false;
        for (size_t k = 2; k < len; ++k)
            if (!IsContinuation(p[k]))
                return false;
        p += len;
    }
    return true;
}
