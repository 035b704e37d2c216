// Scaling of the built-in pictures: repeated pixels or exact area averages, nothing else.
#include "app/PictureScale.h"

#include <iterator>

QImage SharpScaled(const QImage& image, int factor)
{
    if (factor == 1 || image.isNull())
        return image;
    const QSize size(image.width() * factor, image.height() * factor);
    return image.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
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
