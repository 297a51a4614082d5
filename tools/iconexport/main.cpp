// The icon exporter: writes the program's icon ICON1, as the program itself draws
// it, into PNG files laid out as a desktop's icon theme expects them.
//
//     ondulor_iconexport FOLDER NAME SIZE...
//
// writes FOLDER/SIZExSIZE/apps/NAME.png for every SIZE. It ends with an error, and
// names the file, when a size is not a number from 1 to 1024 or a file cannot be
// written.

#include "resources/programicons.h"

#include <QImage>
#include <QString>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string>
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

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: ondulor_iconexport FOLDER NAME SIZE...\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    const std::string name = argv[2];
    for (int i = 3; i < argc; ++i) {
        int size = 0;
        if (!ParseSize(argv[i], size)) {
            std::fprintf(stderr, "ondulor_iconexport: not a size: %s\n", argv[i]);
            return 2;
        }
        if (!WriteIcon(folder, name, size))
            return 1;
    }
    return 0;
}
