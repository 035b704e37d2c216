// Bringing a window's frame wholly onto a screen, in 64-bit arithmetic: a corner near the
// limits of int would overflow any sum of it and a size.
#include "app/ScreenFit.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cstdint>
#include <tuple>

namespace {

// Wider than any arrangement of screens, far inside the range of int.
constexpr int CoordinateLimit = 1'000'000;

// A span [Start, Start + Size) on one axis.
struct TSpan {
    int64_t Start, Size;
    int64_t End() const { return Start + Size; }
};

// How far span must move so that it lies in room; a span longer than the room starts at its
// start.
int64_t Shift(TSpan span, TSpan room)
{
    if (span.Size >= room.Size || span.Start < room.Start)
        return room.Start - span.Start;
    return span.End() > room.End() ? room.End() - span.End() : 0;
}

bool Holds(TSpan room, TSpan span)
{
    return span.Start >= room.Start && span.End() <= room.End();
}

int64_t Gap(TSpan span, TSpan room)
{
    return std::max<int64_t>({0, room.Start - span.End(), span.Start - room.End()});
}

int64_t Overlap(TSpan span, TSpan room)
{
    return std::max<int64_t>(0,
                             std::min(span.End(), room.End()) - std::max(span.Start, room.Start));
}

} // namespace

QPoint FitFrameIntoAreas(QPoint topLeft, QSize size, const QList<QRect>& areas)
{
    const TSpan fx{topLeft.x(), std::max(0, size.width())};
    const TSpan fy{topLeft.y(), std::max(0, size.height())};
    // Nearest first: the gap between frame and area, then the larger overlap, then the shorter
    // move, so that a frame across two screens goes to the one that holds most of it.
    const QRect* best = nullptr;
    // Squared distances in double: two gaps across the whole range of int overflow int64 when
    // squared, and any desktop's are exact in double.
    std::tuple<double, int64_t, double> bestKey{};
    for (const QRect& a : areas) {
        if (a.isEmpty())
            continue;
        const TSpan ax{a.x(), a.width()};
        const TSpan ay{a.y(), a.height()};
        if (Holds(ax, fx) && Holds(ay, fy))
            return topLeft;
        const auto dx = static_cast<double>(Gap(fx, ax));
        const auto dy = static_cast<double>(Gap(fy, ay));
        const int64_t overlap = Overlap(fx, ax) * Overlap(fy, ay);
        const auto sx = static_cast<double>(Shift(fx, ax));
        const auto sy = static_cast<double>(Shift(fy, ay));
        const std::tuple<double, int64_t, double> key{dx * dx + dy * dy, -overlap,
                                                      sx * sx + sy * sy};
        if (!best || key < bestKey) {
            best = &a;
            bestKey = key;
        }
    }
    if (!best)
        return topLeft;
    // Inside an area now, so within int again.
    const TSpan ax{best->x(), best->width()};
    const TSpan ay{best->y(), best->height()};
    return {static_cast<int>(fx.Start + Shift(fx, ax)), static_cast<int>(fy.Start + Shift(fy, ay))};
}

std::optional<int> PlausibleCoordinate(std::optional<int> stored)
{
    if (stored && (*stored < -CoordinateLimit || *stored > CoordinateLimit))
        return std::nullopt;
    return stored;
}

QList<QRect> AvailableScreenAreas()
{
    QList<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens())
        areas.append(screen->availableGeometry());
    return areas;
}
