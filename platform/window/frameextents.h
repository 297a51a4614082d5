#pragma once

// The frame a window manager puts around a window, as it publishes it on the
// window (_NET_FRAME_EXTENTS). The toolkit counts a window's frame from the
// extents it has read, and some window managers (fluxbox) map a window before
// they publish its extents: a window placed beside another at that moment would
// count the other's frame as none.
//
// What crosses to the X server: reads of _NET_FRAME_EXTENTS on the window and of
// _NET_SUPPORTED on the root window, and the window's property events. On any
// other platform nothing does.

#include <QMargins>

#include <functional>
#include <optional>

class QWidget;

// The frame's widths round window as the window manager has published them;
// nothing before it has, or on any other platform.
std::optional<QMargins> PublishedFrameExtents(const QWidget& window);

// True while the window manager, which publishes frame extents, has not yet
// published window's.
bool FrameExtentsPending(const QWidget& window);

// Calls then from the event loop once the window manager has published window's
// frame extents, after WindowManagerMappingTime at the latest; at once when they
// are not pending. Not at all should window go first.
void AfterFrameExtentsPublished(QWidget& window, std::function<void()> then);
