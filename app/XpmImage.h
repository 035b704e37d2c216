// The program's built-in pictures are XPM text; this turns such text into an image without
// the toolkit's general XPM reader, a cost at every start that bench/startup shows.
#pragma once

#include <QImage>

#include <optional>

// Decodes an XPM of one character per pixel whose colours are "None" or "#RRGGBB" into an
// ARGB32 image; None, and the colour transparent when given, become fully transparent.
// Anything else (more characters per pixel, colour names, short rows) is not what our
// pictures hold: the result is then a null image, and a character without a colour is
// transparent.
QImage XpmImage(const char* const* xpm, std::optional<QRgb> transparent = std::nullopt);
