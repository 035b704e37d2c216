// Scaling of the built-in pictures: repeated pixels or exact area averages, nothing else.
#include "app/PictureScale.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <iterator>

QImage SharpScaled(const QImage& image, int factor)
{
    if (factor == 1 || image.isNull())
        return image;
    // Pixel by pixel rather than by the toolkit's scaling, which draws through a painter and,
    // for the icon's larger sizes, starts a pool of threads to share the drawing, before the
    // first frame and for nothing after.
    const QImage source =
        image.depth() == 32 ? image : image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage result(source.width() * factor, source.height() * factor, source.format());
    const std::size_t rowBytes = std::size_t(result.width()) * sizeof(QRgb);
    for (int y = 0; y < source.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        auto* first = reinterpret_cast<QRgb*>(result.scanLine(y * factor));
        for (QRgb* out = first; out != first + result.width(); out += factor)
            std::fill(out, out + factor, *in++);
        for (int copy = 1; copy < factor; ++copy)
            std::memcpy(result.scanLine(y * factor + copy), first, rowBytes);
    }
    return result;
}

QImage AreaScaled(const QImage& image, QSize size)
{
    if (image.isNull() || size.isEmpty())
        return {};
    const QImage source = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage result(size, QImage::Format_ARGB32_Premultiplied);
    AreaAverage(ConstPixelRows(source), PixelRows(result));
    return result;
}

int DrawingFor(int side, std::initializer_list<int> drawn)
{
    const int smallest = *drawn.begin();
    if (RepeatsPixels(side, smallest))
        return smallest;
    for (const int size : drawn)
        if (size >= side)
            return size;
    return *std::prev(drawn.end());
}

QImage PictureAt(const QImage& drawing, int side)
{
    if (drawing.isNull() || side <= 0)
        return {};
    if (RepeatsPixels(side, drawing.width()))
        return SharpScaled(drawing, side / drawing.width());
    return AreaScaled(drawing, QSize(side, side));
}
