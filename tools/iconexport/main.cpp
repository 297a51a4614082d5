// The icon exporter: writes the program's icon ICON1, as the program itself draws
// it, into PNG files laid out as a desktop's icon theme expects them, or into a
// C++ source that the program is built with.
//
//     ondulor_iconexport FOLDER NAME SIZE...
//
// writes FOLDER/SIZExSIZE/apps/NAME.png for every SIZE.
//
//     ondulor_iconexport --source FILE SIZE...
//
// writes FILE, the definitions of PrebuiltProgramIcon (resources/prebuilticons.h)
// with the pixels of every SIZE, and of PrebuiltToolBarBitmap with the ten tool
// bar bitmaps. It ends with an error, and names the file, when
// a size is not a number from 1 to 1024 or a file cannot be written.

#include "resources/programicons.h"
#include "resources/toolbarbitmaps.h"

#include <QImage>
#include <QString>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include <string_view>
#include <system_error>

namespace {

constexpr int LargestSize = 1024;

bool ParseSize(std::string_view text, int& size)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size);
    return error == std::errc() && end == text.data() + text.size() && size >= 1 && size <= LargestSize;
}

bool WriteIcon(const std::filesystem::path& folder, const std::string& name, int size)
{
    const std::string sizeName = std::to_string(size) + "x" + std::to_string(size);
    const std::filesystem::path file = folder / sizeName / "apps" / (name + ".png");
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    if (error || !DrawProgramIcon(size).save(QString::fromStdString(file.string()), "PNG")) {
        std::fprintf(stderr, "ondulor_iconexport: cannot write %s\n", file.c_str());
        return false;
    }
    return true;
}

// The pixels of one size as an array of the source, premultiplied ARGB row by row.
void WritePixels(std::ofstream& out, int size)
{
    const QImage image = DrawProgramIcon(size).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    out << "constexpr std::uint32_t Pixels" << size << "[] = {";
    char word[16];
    for (int y = 0; y < size; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        out << "\n   ";
        for (int x = 0; x < size; ++x) {
            std::snprintf(word, sizeof word, " 0x%08xu,", static_cast<unsigned>(row[x]));
            out << word;
        }
    }
    out << "\n};\n\n";
}

constexpr ToolBarPicture Pictures[] = {ToolBarPicture::People, ToolBarPicture::View, ToolBarPicture::Interpret,
                                       ToolBarPicture::Print, ToolBarPicture::Help};
constexpr ButtonLook Looks[] = {ButtonLook::Up, ButtonLook::Down};

std::string BitmapName(int picture, int look)
{
    return "Bitmap" + std::to_string(picture) + "_" + std::to_string(look);
}

// One tool bar bitmap as two arrays of the source: its colour indices row by row
// and its colour table.
void WriteBitmap(std::ofstream& out, int picture, int look)
{
    const QImage image = DrawToolBarBitmap(Pictures[picture], Looks[look]);
    const std::string name = BitmapName(picture, look);
    out << "constexpr std::uint8_t " << name << "Indices[] = {";
    for (int y = 0; y < image.height(); ++y) {
        const uchar* row = image.constScanLine(y);
        out << "\n   ";
        for (int x = 0; x < image.width(); ++x)
            out << ' ' << static_cast<unsigned>(row[x]) << ',';
    }
    out << "\n};\n\nconstexpr std::uint32_t " << name << "Colours[] = {";
    char word[16];
    for (const QRgb colour : image.colorTable()) {
        std::snprintf(word, sizeof word, " 0x%08xu,", static_cast<unsigned>(colour));
        out << word;
    }
    out << "};\n\n";
}

void WriteBitmaps(std::ofstream& out)
{
    out << "namespace {\n\n";
    for (int picture = 0; picture < std::ssize(Pictures); ++picture)
        for (int look = 0; look < std::ssize(Looks); ++look)
            WriteBitmap(out, picture, look);
    out << "} // namespace\n\n"
           "PrebuiltBitmap PrebuiltToolBarBitmap(ToolBarPicture picture, ButtonLook look)\n{\n";
    for (int picture = 0; picture < std::ssize(Pictures); ++picture)
        for (int look = 0; look < std::ssize(Looks); ++look)
            out << "    if (picture == static_cast<ToolBarPicture>(" << static_cast<int>(Pictures[picture])
                << ") && look == static_cast<ButtonLook>(" << static_cast<int>(Looks[look]) << "))\n        return {"
                << BitmapName(picture, look) << "Indices, " << BitmapName(picture, look) << "Colours};\n";
    out << "    return {};\n}\n";
}

bool WriteSource(const std::filesystem::path& file, const std::vector<int>& sizes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << "// The program's icon at the sizes below and the tool bar bitmaps, drawn at build\n"
           "// time by ondulor_iconexport.\n"
           "#include \"resources/prebuilticons.h\"\n\n"
           "namespace {\n\n";
    for (const int size : sizes)
        WritePixels(out, size);
    out << "} // namespace\n\n"
           "std::span<const std::uint32_t> PrebuiltProgramIcon(int size)\n{\n    switch (size) {\n";
    for (const int size : sizes)
        out << "    case " << size << ": return Pixels" << size << ";\n";
    out << "    default: return {};\n    }\n}\n\n";
    WriteBitmaps(out);
    out.close();
    if (!out) {
        std::fprintf(stderr, "ondulor_iconexport: cannot write %s\n", file.c_str());
        return false;
    }
    return true;
}

// The sizes from the arguments first to the end, or false after saying which is
// not a size.
bool ParseSizes(int first, int argc, char** argv, std::vector<int>& sizes)
{
    for (int i = first; i < argc; ++i) {
        int size = 0;
        if (!ParseSize(argv[i], size)) {
            std::fprintf(stderr, "ondulor_iconexport: not a size: %s\n", argv[i]);
            return false;
        }
        sizes.push_back(size);
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: ondulor_iconexport FOLDER NAME SIZE...\n"
                             "       ondulor_iconexport --source FILE SIZE...\n");
        return 2;
    }
    if (std::string_view(argv[1]) == "--source") {
        std::vector<int> sizes;
        if (!ParseSizes(3, argc, argv, sizes))
            return 2;
        return WriteSource(argv[2], sizes) ? 0 : 1;
    }
    std::vector<int> sizes;
    if (!ParseSizes(3, argc, argv, sizes))
        return 2;
    for (const int size : sizes) {
        if (!WriteIcon(argv[1], argv[2], size))
            return 1;
    }
    return 0;
}
