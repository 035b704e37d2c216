// How the built-in pictures meet a screen's scale factor: at a whole factor of a drawing its
// pixels are repeated, never smoothed; at any other size the picture is made from a drawing
// as if its pixels were squares of a vector picture rendered at that size.
#pragma once

#include <QImage>

#include <initializer_list>

// The image enlarged factor times without smoothing: every pixel becomes a factor x factor
// block.
QImage SharpScaled(const QImage& image, int factor);

// The image as squares of its pixels rendered at width x height: each pixel of the result is
// the average of what it covers, weighted by the area covered (the antialiased rendering of
// the pixel grid). Premultiplied ARGB, so no transparent pixel's colour leaks into the edge.
QImage AreaScaled(const QImage& image, QSize size);

// Which of the square drawings of one picture, given by their sides smallest first, makes the
// picture at side device pixels: the smallest when side is a whole multiple of it (its pixels
// repeated), otherwise the smallest at least as large as side (reduced), or the largest.
int DrawingFor(int side, std::initializer_list<int> drawn);

// The picture at side x side device pixels from the drawing DrawingFor chose: repeated pixels
// at a whole multiple of the drawing, the area average at any other side.
QImage PictureAt(const QImage& drawing, int side);

// The scale factors whose sizes our icons report, the ones desktops offer; any other factor
// is made the same way when the toolkit asks for it.
inline constexpr qreal PictureScales[] = {1, 1.25, 1.5, 1.75, 2, 2.5, 3, 4};
