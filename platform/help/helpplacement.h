#pragma once

// Where the help viewer first opens: beside the window that asked for help, so
// that the topic and the window it explains can be seen together. A plain layout
// rule, kept apart from the window so that it can be checked on its own.

#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

// The gap in pixels between the owner's frame and the viewer.
inline constexpr int HelpViewerGap = 8;

// The top left corner for a viewer frame of viewerSize beside ownerFrame on a
// screen whose free area is available: right of the owner when it fits there,
// else left of it, level with the owner's top but kept on the screen. When it
// fits on neither side it stands at the screen's right edge, over the owner's
// right part, still wholly on the screen. Nothing when it is taller than the
// screen; the window system then places the viewer.
std::optional<QPoint> PlaceBesideOwner(const QRect& ownerFrame, const QSize& viewerSize, const QRect& available);
