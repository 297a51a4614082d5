#pragma once

// The program's icon ICON1 at the window sizes, drawn at build time by the icon
// exporter (tools/iconexport) with DrawProgramIcon, the code the program draws
// every other size with. A window hands the window manager its icon at every
// window size as it first shows, and drawing them took a sixth of a start; the
// pictures drawn at build time are the very pixels drawn at run time.

#include "resources/toolbarbitmaps.h"

#include <cstdint>
#include <span>

// The premultiplied ARGB pixels of ICON1 at size × size, row by row, or nothing
// for a size not drawn at build time.
std::span<const std::uint32_t> PrebuiltProgramIcon(int size);

// A tool bar button's bitmap at scale 1 (DrawToolBarBitmap), drawn at build time
// in the same way: drawing the ten took a fortieth of a start. Indices holds the
// colour index of every pixel, row by row (ToolBarBitmapWidth bytes a row), and
// Colours the colour table. Both are empty for a bitmap not drawn at build time.
struct PrebuiltBitmap {
    std::span<const std::uint8_t> Indices;
    std::span<const std::uint32_t> Colours;
};
PrebuiltBitmap PrebuiltToolBarBitmap(ToolBarPicture picture, ButtonLook look);
