// Where a window's frame goes so that the user sees all of it: a stored place that no screen
// shows whole (a monitor unplugged, a laptop away from its dock) is brought onto the nearest.
#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

// The top-left corner for a frame of size at topLeft: unchanged when one of the areas holds the
// whole frame; otherwise moved the shortest way into the area nearest to it (the one it
// overlaps most among those it touches), its top-left corner kept in view when it is larger
// than that area. Unchanged when there is no area. Any corner an int holds is taken, as no
// rectangle is built from it.
QPoint FitFrameIntoAreas(QPoint topLeft, QSize size, const QList<QRect>& areas);

// A stored edge as a place to use: farther than any desktop reaches it counts as none, since
// only a damaged or hostile file holds it.
std::optional<int> PlausibleCoordinate(std::optional<int> stored);

// The available areas of every screen the application knows, in its order.
QList<QRect> AvailableScreenAreas();
