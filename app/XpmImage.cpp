// Decoding of the built-in XPM pictures into images.
#include "app/XpmImage.h"

QImage XpmImage(const char* const* xpm, std::optional<QRgb> transparent)
{
    const auto header = XpmHeader(xpm);
    if (!header)
        return {};
    QImage image(header->Width, header->Height, QImage::Format_ARGB32);
    if (image.isNull() || !XpmPixels(xpm, PixelRows(image), transparent))
        return {};
    return image;
}
