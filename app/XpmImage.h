// The program's built-in pictures are XPM text; this turns such text into pixels without the
// toolkit's general XPM reader, a cost at every start that bench/startup shows. The decoder
// runs in the compiler as well, for the pictures whose tables are made there.
#pragma once

#include "app/PixelRows.h"

#include <QImage>

#include <array>
#include <climits>
#include <cstddef>
#include <optional>
#include <string_view>

// What an XPM's first line says of its pictures.
struct TXpmHeader {
    int Width = 0;
    int Height = 0;
    int Colours = 0;
};

// The XPM's first line, "<width> <height> <colours> <characters per pixel>", read as the C
// library's "%d %d %d %d" reads it (whatever follows the four numbers left alone); nothing for
// another number of characters per pixel, a size or count out of range, or no text at all.
constexpr std::optional<TXpmHeader> XpmHeader(const char* const* xpm)
{
    if (xpm == nullptr)
        return std::nullopt;
    std::string_view text = xpm[0];
    const auto number = [&text]() -> std::optional<int> {
        while (!text.empty() &&
               (text.front() == ' ' || (text.front() >= '\t' && text.front() <= '\r')))
            text.remove_prefix(1);
        // A minus sign makes a number none of the four may be.
        if (!text.empty() && text.front() == '+')
            text.remove_prefix(1);
        if (text.empty() || text.front() < '0' || text.front() > '9')
            return std::nullopt;
        int value = 0;
        for (; !text.empty() && text.front() >= '0' && text.front() <= '9'; text.remove_prefix(1)) {
            const int digit = text.front() - '0';
            if (value > (INT_MAX - digit) / 10)
                return std::nullopt;
            value = value * 10 + digit;
        }
        return value;
    };
    const auto width = number(), height = number(), colours = number(), perPixel = number();
    if (!width || !height || !colours || !perPixel || *perPixel != 1 || *width <= 0 ||
        *height <= 0 || *colours <= 0 || *colours > 256)
        return std::nullopt;
    return TXpmHeader{*width, *height, *colours};
}

// The pixels of an XPM of one character per pixel whose colours are "None" or "#RRGGBB",
// into pixels of the size its header gives; None, and the colour transparent when given,
// become 0 (fully transparent), and a character without a colour is transparent too. Every
// pixel is opaque or 0, so the pixels are ARGB32 and premultiplied ARGB32 alike. False for
// anything else (more characters per pixel, colour names, short rows, another size), with the
// pixels then written in part.
constexpr bool XpmPixels(const char* const* xpm, const TPixelRows<QRgb>& pixels,
                         std::optional<QRgb> transparent = std::nullopt)
{
    const auto header = XpmHeader(xpm);
    if (!header || header->Width != pixels.Width || header->Height != pixels.Height)
        return false;
    // "#RRGGBB" as an opaque colour.
    const auto hex = [](std::string_view text) -> std::optional<QRgb> {
        if (text.size() != 7 || text[0] != '#')
            return std::nullopt;
        unsigned value = 0;
        for (const char c : text.substr(1)) {
            const int digit = c >= '0' && c <= '9'   ? c - '0'
                              : c >= 'a' && c <= 'f' ? c - 'a' + 10
                              : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                     : -1;
            if (digit < 0)
                return std::nullopt;
            value = value << 4 | unsigned(digit);
        }
        return qRgb(int(value >> 16), int((value >> 8) & 0xFF), int(value & 0xFF));
    };

    std::array<QRgb, 256> table{}; // characters without a colour stay transparent
    for (int i = 1; i <= header->Colours; ++i) {
        const std::string_view line = xpm[i];
        // "<char> c <value>"
        if (line.size() < 5 || line[1] != ' ' || line[2] != 'c' || line[3] != ' ')
            return false;
        const std::string_view value = line.substr(4);
        QRgb rgb = 0;
        if (value != "None") {
            const auto colour = hex(value);
            if (!colour)
                return false;
            if (!transparent || (*colour & 0xFFFFFF) != (*transparent & 0xFFFFFF))
                rgb = *colour;
        }
        table[static_cast<unsigned char>(line[0])] = rgb;
    }

    for (int y = 0; y < pixels.Height; ++y) {
        const std::string_view row = xpm[1 + header->Colours + y];
        if (row.size() != std::size_t(pixels.Width))
            return false;
        QRgb* out = pixels.Row(y);
        for (int x = 0; x < pixels.Width; ++x)
            out[x] = table[static_cast<unsigned char>(row[std::size_t(x)])];
    }
    return true;
}

// The XPM's pixels, by XpmPixels, as an ARGB32 image; a null image for what XpmPixels does
// not take.
QImage XpmImage(const char* const* xpm, std::optional<QRgb> transparent = std::nullopt);
