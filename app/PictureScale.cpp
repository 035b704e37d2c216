// Scaling of the built-in pictures: repeated pixels or exact area averages, nothing else.
#include "app/PictureScale.h"

#include <algorithm>
#include <vector>

namespace {

// The source pixels that destination pixel i of to covers when from pixels are stretched
// over to, with the length of each overlap in units of 1 / to of a source pixel (so the
// lengths of one destination pixel add up to from).
struct TCover {
    int Source;
    int Length;
};

std::vector<std::vector<TCover>> Covers(int from, int to)
{
    std::vector<std::vector<TCover>> covers(static_cast<std::size_t>(to));
    for (int i = 0; i < to; ++i) {
        // Destination pixel i is [i * from, (i + 1) * from), source pixel k is
        // [k * to, (k + 1) * to), both in the same units.
        const int begin = i * from, end = begin + from;
        for (int k = begin / to; k < from && k * to < end; ++k) {
            const int length = std::min(end, (k + 1) * to) - std::max(begin, k * to);
            if (length > 0)
                covers[std::size_t(i)].push_back({k, length});
        }
    }
    return covers;
}

} // namespace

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
    const int width = size.width(), height = size.height();
    const auto columns = Covers(source.width(), width);
    const auto rows = Covers(source.height(), height);
    // First along the rows: each source row's weighted sums at the result's columns, kept
    // whole (in units of 1 / width), so that the second pass along the columns rounds once.
    std::vector<int> across(std::size_t(source.height()) * std::size_t(width) * 4);
    for (int y = 0; y < source.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        int* out = &across[std::size_t(y) * std::size_t(width) * 4];
        for (int x = 0; x < width; ++x, out += 4)
            for (const TCover& column : columns[std::size_t(x)]) {
                const QRgb pixel = in[column.Source];
                out[0] += qAlpha(pixel) * column.Length;
                out[1] += qRed(pixel) * column.Length;
                out[2] += qGreen(pixel) * column.Length;
                out[3] += qBlue(pixel) * column.Length;
            }
    }
    // Every result pixel's weights add up to this.
    const int whole = source.width() * source.height();
    auto average = [whole](int sum) { return (sum + whole / 2) / whole; };
    QImage result(size, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < height; ++y) {
        auto* out = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < width; ++x) {
            int sum[4] = {};
            for (const TCover& row : rows[std::size_t(y)]) {
                const int* in =
                    &across[(std::size_t(row.Source) * std::size_t(width) + std::size_t(x)) * 4];
                for (int channel = 0; channel < 4; ++channel)
                    sum[channel] += in[channel] * row.Length;
            }
            out[x] = qRgba(average(sum[1]), average(sum[2]), average(sum[3]), average(sum[0]));
        }
    }
    return result;
}

int DrawingFor(int side, std::initializer_list<int> drawn)
{
    const int smallest = *drawn.begin();
    if (side % smallest == 0)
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
    if (side % drawing.width() == 0)
        return SharpScaled(drawing, side / drawing.width());
    return AreaScaled(drawing, QSize(side, side));
}
