#pragma once

// The program's icon ICON1 at the window sizes, drawn at build time by the icon
// exporter (tools/iconexport) with DrawProgramIcon, the code the program draws
// every other size with. A window hands the window manager its icon at every
// window size as it first shows, and drawing them took a sixth of a start; the
// pictures drawn at build time are the very pixels drawn at run time.

#include <cstdint>
#include <span>

// The premultiplied ARGB pixels of ICON1 at size × size, row by row, or nothing
// for a size not drawn at build time.
std::span<const std::uint32_t> PrebuiltProgramIcon(int size);
