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

// The image enlarged factor times without smoothing: at a whole factor every pixel becomes a
// factor x factor block; at a factor in between, some rows and columns are repeated once more
// than others, still sharp where the toolkit would blur.
QImage SharpScaled(const QImage& image, qreal factor);

// The scale factors our pictures are given for, the ones desktops offer; at any other factor
// the toolkit takes the next larger picture down to size.
inline constexpr qreal PictureScales[] = {1, 1.25, 1.5, 1.75, 2, 2.5, 3, 4};
