// Where a window's frame goes so that the user sees all of it: a stored place that no screen
// shows whole (a monitor unplugged, a laptop away from its dock) is brought onto the nearest.
#pragma once

#include <QList>
#include <QPoint>
#include <QRect>

// The top-left corner for frame: unchanged when one of the areas holds the whole frame;
// otherwise moved the shortest way into the area nearest to it (the one it overlaps most
// among those it touches), its top-left corner kept in view when it is larger than that
// area. Unchanged when there is no area.
QPoint FitFrameIntoAreas(const QRect& frame, const QList<QRect>& areas);

// The available areas of every screen the application knows, in its order.
QList<QRect> AvailableScreenAreas();
