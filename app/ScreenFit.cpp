// Bringing a window's frame wholly onto a screen.
#include "app/ScreenFit.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cstdint>
#include <tuple>

namespace {

// How far start must move so that [start, start + size) lies in [low, high); a span longer
// than the room starts at low.
int Shift(int start, int size, int low, int high)
{
    if (size >= high - low || start < low)
        return low - start;
    return start + size > high ? high - size - start : 0;
}

int64_t Gap(int start, int size, int low, int high)
{
    return std::max<int64_t>({0, int64_t{low} - (int64_t{start} + size), int64_t{start} - high});
}

int64_t Overlap(int start, int size, int low, int high)
{
    return std::max<int64_t>(0, std::min<int64_t>(start + size, high) - std::max(start, low));
}

} // namespace

QPoint FitFrameIntoAreas(const QRect& frame, const QList<QRect>& areas)
{
    // Nearest first: the gap between frame and area, then the larger overlap, then the shorter
    // move, so that a frame across two screens goes to the one that holds most of it.
    const QRect* best = nullptr;
    std::tuple<int64_t, int64_t, int64_t> bestKey{};
    for (const QRect& a : areas) {
        if (a.isEmpty())
            continue;
        if (a.contains(frame))
            return frame.topLeft();
        const int64_t dx = Gap(frame.x(), frame.width(), a.x(), a.x() + a.width());
        const int64_t dy = Gap(frame.y(), frame.height(), a.y(), a.y() + a.height());
        const int64_t overlap = Overlap(frame.x(), frame.width(), a.x(), a.x() + a.width()) *
                                Overlap(frame.y(), frame.height(), a.y(), a.y() + a.height());
        const int64_t mx = Shift(frame.x(), frame.width(), a.x(), a.x() + a.width());
        const int64_t my = Shift(frame.y(), frame.height(), a.y(), a.y() + a.height());
        const std::tuple<int64_t, int64_t, int64_t> key{dx * dx + dy * dy, -overlap,
                                                        mx * mx + my * my};
        if (!best || key < bestKey) {
            best = &a;
            bestKey = key;
        }
    }
    if (!best)
        return frame.topLeft();
    const QRect& a = *best;
    return {frame.x() + Shift(frame.x(), frame.width(), a.x(), a.x() + a.width()),
            frame.y() + Shift(frame.y(), frame.height(), a.y(), a.y() + a.height())};
}

QList<QRect> AvailableScreenAreas()
{
    QList<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens())
        areas.append(screen->availableGeometry());
    return areas;
}
