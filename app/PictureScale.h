// How the built-in pictures meet a screen's scale factor: at a whole factor of a drawing its
// pixels are repeated, never smoothed; at any other size the picture is made from a drawing
// as if its pixels were squares of a vector picture rendered at that size. The averaging is
// here in full, so that the compiler can make the pictures of a fixed drawing by the same rule
// the program uses at run time.
#pragma once

#include "app/PixelRows.h"

#include <QImage>

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <vector>

// The image enlarged factor times without smoothing: every pixel becomes a factor x factor
// block.
QImage SharpScaled(const QImage& image, int factor);

// The pixels of source as squares rendered at the size of result, into result: each pixel is
// the average of what it covers, weighted by the area covered (the antialiased rendering of
// the pixel grid). Both premultiplied ARGB, neither empty, so no transparent pixel's colour
// leaks into the edge.
constexpr void AreaAverage(const TPixelRows<const QRgb>& source, const TPixelRows<QRgb>& result)
{
    // The source pixels that each destination pixel of to covers when from pixels are
    // stretched over to, with the length of each overlap in units of 1 / to of a source pixel
    // (so the lengths of one destination pixel add up to from): destination pixel i's are
    // List[Start[i]] up to List[Start[i + 1]]. One list walked by pointers, which the compiler
    // evaluates in half the time and memory of a list per pixel.
    struct TCover {
        int Source;
        int Length;
    };
    struct TCovers {
        std::vector<TCover> List;
        std::vector<std::size_t> Start;
    };
    const auto covers = [](int from, int to) {
        TCovers all;
        for (int i = 0; i < to; ++i) {
            all.Start.push_back(all.List.size());
            // Destination pixel i is [i * from, (i + 1) * from), source pixel k is
            // [k * to, (k + 1) * to), both in the same units.
            const int begin = i * from, end = begin + from;
            for (int k = begin / to; k < from && k * to < end; ++k) {
                const int length = std::min(end, (k + 1) * to) - std::max(begin, k * to);
                if (length > 0)
                    all.List.push_back({k, length});
            }
        }
        all.Start.push_back(all.List.size());
        return all;
    };
    const int width = result.Width, height = result.Height;
    const TCovers columns = covers(source.Width, width);
    const TCovers rows = covers(source.Height, height);
    // First along the rows: each source row's weighted sums at the result's columns, kept
    // whole (in units of 1 / width), so that the second pass along the columns rounds once.
    std::vector<int> across(std::size_t(source.Height) * std::size_t(width) * 4);
    const TCover* const columnCovers = columns.List.data();
    for (int y = 0; y < source.Height; ++y) {
        const QRgb* in = source.Row(y);
        int* out = across.data() + std::size_t(y) * std::size_t(width) * 4;
        const std::size_t* start = columns.Start.data();
        for (int x = 0; x < width; ++x, ++start, out += 4)
            for (const TCover* column = columnCovers + start[0]; column != columnCovers + start[1];
                 ++column) {
                const QRgb pixel = in[column->Source];
                out[0] += qAlpha(pixel) * column->Length;
                out[1] += qRed(pixel) * column->Length;
                out[2] += qGreen(pixel) * column->Length;
                out[3] += qBlue(pixel) * column->Length;
            }
    }
    // Every result pixel's weights add up to this.
    const int whole = source.Width * source.Height;
    const auto average = [whole](int sum) { return (sum + whole / 2) / whole; };
    const int* const sums = across.data();
    const TCover* const rowCovers = rows.List.data();
    const std::size_t* start = rows.Start.data();
    for (int y = 0; y < height; ++y, ++start) {
        QRgb* out = result.Row(y);
        for (int x = 0; x < width; ++x) {
            int sum[4] = {};
            for (const TCover* row = rowCovers + start[0]; row != rowCovers + start[1]; ++row) {
                const int* in =
                    sums + (std::size_t(row->Source) * std::size_t(width) + std::size_t(x)) * 4;
                for (int channel = 0; channel < 4; ++channel)
                    sum[channel] += in[channel] * row->Length;
            }
            out[x] = qRgba(average(sum[1]), average(sum[2]), average(sum[3]), average(sum[0]));
        }
    }
}

// The image as squares of its pixels rendered at width x height, by AreaAverage, in
// premultiplied ARGB; a null image for a null image or an empty size.
QImage AreaScaled(const QImage& image, QSize size);

// The side in device pixels of a picture side pixels large at scale factor scale: the sizes
// our icons report and the toolkit asks for.
constexpr int ScaledSide(int side, qreal scale)
{
    return qRound(side * scale);
}

// Whether the picture at side pixels comes from a drawing drawn pixels large by repeating its
// pixels: at a whole multiple of it.
constexpr bool RepeatsPixels(int side, int drawn)
{
    return side % drawn == 0;
}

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
