// Decoding of the built-in XPM pictures.
#include "app/XpmImage.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace {

// "#RRGGBB" into rgb; false for anything else.
bool ParseHex(const char* text, QRgb& rgb)
{
    if (text[0] != '#' || std::strlen(text) != 7)
        return false;
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text + 1, text + 7, value, 16);
    if (error != std::errc() || end != text + 7)
        return false;
    rgb = qRgb(int(value >> 16), int((value >> 8) & 0xFF), int(value & 0xFF));
    return true;
}

} // namespace

QImage XpmImage(const char* const* xpm, std::optional<QRgb> transparent)
{
    int width = 0, height = 0, colours = 0, perPixel = 0;
    if (xpm == nullptr ||
        std::sscanf(xpm[0], "%d %d %d %d", &width, &height, &colours, &perPixel) != 4 ||
        perPixel != 1 || width <= 0 || height <= 0 || colours <= 0 || colours > 256)
        return {};

    std::array<QRgb, 256> table{}; // characters without a colour stay transparent
    for (int i = 1; i <= colours; ++i) {
        const char* line = xpm[i];
        // "<char> c <value>"
        if (std::strlen(line) < 5 || line[1] != ' ' || line[2] != 'c' || line[3] != ' ')
            return {};
        const char* value = line + 4;
        QRgb rgb = 0;
        if (std::strcmp(value, "None") == 0)
            rgb = 0;
        else if (!ParseHex(value, rgb))
            return {};
        else if (transparent && (rgb & 0xFFFFFF) == (*transparent & 0xFFFFFF))
            rgb = 0;
        table[static_cast<unsigned char>(line[0])] = rgb;
    }

    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        const char* row = xpm[1 + colours + y];
        if (std::strlen(row) != std::size_t(width))
            return {};
        auto* pixels = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            pixels[x] = table[static_cast<unsigned char>(row[x])];
    }
    return image;
}
