#include "resources/resourceimages.h"

#include "resources/drawniconengine.h"
#include "resources/prebuilticons.h"
#include "resources/programicons.h"
#include "resources/toolbarbitmaps.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace {

struct NamedBitmap {
    std::string_view Name;
    ToolBarPicture Picture;
    ButtonLook Look;
};

constexpr std::array<NamedBitmap, 10> Bitmaps{{
    {"PEOPLEUP", ToolBarPicture::People, ButtonLook::Up},
    {"PEOPLEDOWN", ToolBarPicture::People, ButtonLook::Down},
    {"VIEWUP", ToolBarPicture::View, ButtonLook::Up},
    {"VIEWDOWN", ToolBarPicture::View, ButtonLook::Down},
    {"INTERPUP", ToolBarPicture::Interpret, ButtonLook::Up},
    {"INTERPDOWN", ToolBarPicture::Interpret, ButtonLook::Down},
    {"PRINTUP", ToolBarPicture::Print, ButtonLook::Up},
    {"PRINTDOWN", ToolBarPicture::Print, ButtonLook::Down},
    {"HELPUP", ToolBarPicture::Help, ButtonLook::Up},
    {"HELPDOWN", ToolBarPicture::Help, ButtonLook::Down},
}};

// ICON1 at size: the picture drawn at build time when there is one, else drawn now.
QImage ProgramIconPicture(int size)
{
    const std::span<const std::uint32_t> pixels = PrebuiltProgramIcon(size);
    if (size <= 0 || pixels.size() != static_cast<std::size_t>(size) * static_cast<std::size_t>(size))
        return DrawProgramIcon(size);
    // The image only reads the pixels, which live as long as the program.
    return QImage(reinterpret_cast<const uchar*>(pixels.data()), size, size, size * 4,
                  QImage::Format_ARGB32_Premultiplied);
}

// A tool bar bitmap: the one drawn at build time at scale 1 when there is one,
// else drawn now.
QImage ToolBarBitmap(ToolBarPicture picture, ButtonLook look, int scale)
{
    const PrebuiltBitmap prebuilt = PrebuiltToolBarBitmap(picture, look);
    if (scale > 1 || prebuilt.Indices.size() != static_cast<std::size_t>(ToolBarBitmapWidth) * ToolBarBitmapHeight)
        return DrawToolBarBitmap(picture, look, scale);
    // The image only reads the indices, which live as long as the program.
    QImage image(prebuilt.Indices.data(), ToolBarBitmapWidth, ToolBarBitmapHeight, ToolBarBitmapWidth,
                 QImage::Format_Indexed8);
    image.setColorTable(QList<QRgb>(prebuilt.Colours.begin(), prebuilt.Colours.end()));
    return image;
}

// Each size is drawn when it is first shown: drawing all seven up front took a
// third of the program's start, and a window shows one or two of them. The
// icon lists only the window sizes, because a window hands the window manager
// every size listed, which drew the large ones at every start.
QIcon IconFromDrawing(DrawnIconEngine::Drawing draw)
{
    return QIcon(new DrawnIconEngine(draw, ProgramIconSizes, WindowIconSizes)); // the icon owns its engine
}

} // namespace

QImage ResourceBitmap(std::string_view name, int scale)
{
    for (const auto& bitmap : Bitmaps) {
        if (bitmap.Name == name)
            return ToolBarBitmap(bitmap.Picture, bitmap.Look, scale);
    }
    return {};
}

QIcon ResourceIcon(std::string_view name)
{
    if (name == "ICON1")
        return IconFromDrawing(ProgramIconPicture);
    if (name == "ICON3")
        return IconFromDrawing(DrawExclamationIcon);
    return {};
}
