// The pixels of a built-in picture as its decoding and scaling work on them: 32-bit ARGB, row
// after row, in a table the compiler fills as well as in an image at run time, so that one
// decoder and one scaler serve both.
#pragma once

#include <QImage>

#include <cstddef>

// Width x Height pixels from First on, each row Stride pixels after the one above it (an
// image may end its rows with padding). TPixel is QRgb, or const QRgb for pixels only read.
template <typename TPixel> struct TPixelRows {
    TPixel* First = nullptr;
    int Width = 0;
    int Height = 0;
    std::ptrdiff_t Stride = 0;

    constexpr TPixel* Row(int y) const { return First + std::ptrdiff_t(y) * Stride; }
};

// The pixels of an image in a 32-bit format, to read.
inline TPixelRows<const QRgb> ConstPixelRows(const QImage& image)
{
    return {reinterpret_cast<const QRgb*>(image.constBits()), image.width(), image.height(),
            image.bytesPerLine() / std::ptrdiff_t(sizeof(QRgb))};
}

// The pixels of an image in a 32-bit format, to write (the image no longer shares them).
inline TPixelRows<QRgb> PixelRows(QImage& image)
{
    return {reinterpret_cast<QRgb*>(image.bits()), image.width(), image.height(),
            image.bytesPerLine() / std::ptrdiff_t(sizeof(QRgb))};
}
