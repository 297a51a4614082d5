#include "platform/gdi/gdi.h"

Pen GetStockPen(StockObject object)
{
    switch (object) {
    case StockObject::WhitePen:
        return {PenStyle::Solid, 1, RGB(255, 255, 255)};
    case StockObject::NullPen:
        return {PenStyle::Null, 1, 0};
    case StockObject::BlackPen:
    default:
        return {PenStyle::Solid, 1, RGB(0, 0, 0)};
    }
}

Brush GetStockBrush(StockObject object)
{
    switch (object) {
    case StockObject::BlackBrush:
        return {BrushStyle::Solid, RGB(0, 0, 0)};
    case StockObject::HollowBrush:
        return {BrushStyle::Hollow, 0};
    case StockObject::WhiteBrush:
    default:
        return {BrushStyle::Solid, RGB(255, 255, 255)};
    }
}

Font GetStockFont(StockObject object)
{
    // The fixed system font is told apart from the proportional one by its
    // pitch, so that the realiser can pick a fixed-pitch face for it.
    Font font;
    if (object == StockObject::SystemFixedFont)
        font.Description.PitchAndFamily = FIXED_PITCH | FF_MODERN;
    return font;
}
