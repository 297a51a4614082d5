/*
 * Works out a window position from rectangles alone.
 */
#include "platform/help/helpplacement.h"

#include <algorithm>

std::optional<QPoint> PlaceBesideOwner(const QRect& ownerFrame, const QSize& viewerSize, const QRect& available)
{
    if (viewerSize.height() > available.height())
        return std::nullopt;
    // The height check above keeps clamp's upper bound from falling below its lower one, which
    // clamp does not allow.
    const int top = std::clamp(ownerFrame.top(), available.top(), available.bottom() + 1 - viewerSize.height());
    // right() is the last pixel inside, so an owner ending at 799 puts the viewer at 799 + 1 + 8 =
    // 808.
    const int rightOfOwner = ownerFrame.right() + 1 + HelpViewerGap;
    if (rightOfOwner + viewerSize.width() <= available.right() + 1)
        return QPoint(rightOfOwner, top);
    const int leftOfOwner = ownerFrame.left() - HelpViewerGap - viewerSize.width();
    if (leftOfOwner >= available.left())
        return QPoint(leftOfOwner, top);
    return QPoint(std::max(available.left(), available.right() + 1 - viewerSize.width()), top);
}
