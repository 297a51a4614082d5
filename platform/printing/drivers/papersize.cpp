/*
 * Holds the standard papers, looks papers up, copies them into setup blocks and makes labels from
 * media names. The media name is the key that links list and block: FindPaper compares it and
 * UsePaper stores it with the size and borders. The standard list is built on first use and then
 * kept, so references to it stay valid while the program runs.
 */
#include "platform/printing/drivers/papersize.h"

#include <QLocale>

#include <algorithm>
#include <cctype>
#include <vector>

const std::vector<PaperSize>& StandardPapers()
{
    // Inches count 2540 units and millimetres 100, so 8.5 inches is 21590. The order matters:
    // DefaultStandardPaper picks Letter and A4 by their positions, 0 and 5.
    static const std::vector<PaperSize> papers = {
        {"Letter (8.5 × 11 in)", "na_letter_8.5x11in", 21590, 27940, {}},
        {"Legal (8.5 × 14 in)", "na_legal_8.5x14in", 21590, 35560, {}},
        {"Executive (7.25 × 10.5 in)", "na_executive_7.25x10.5in", 18415, 26670, {}},
        {"Tabloid (11 × 17 in)", "na_ledger_11x17in", 27940, 43180, {}},
        {"A3 (297 × 420 mm)", "iso_a3_297x420mm", 29700, 42000, {}},
        {"A4 (210 × 297 mm)", "iso_a4_210x297mm", 21000, 29700, {}},
        {"A5 (148 × 210 mm)", "iso_a5_148x210mm", 14800, 21000, {}},
        {"B5 (176 × 250 mm)", "iso_b5_176x250mm", 17600, 25000, {}},
    };
    return papers;
}

const PaperSize& DefaultStandardPaper()
{
    // The countries that print on Letter paper by default.
    static const std::array letterTerritories = {
        QLocale::UnitedStates, QLocale::Canada, QLocale::Mexico, QLocale::Chile,
        QLocale::Colombia, QLocale::Philippines, QLocale::Venezuela, QLocale::PuertoRico,
    };
    // The territory decides, not the language: an English locale for Britain gets A4.
    const bool letter = std::ranges::find(letterTerritories, QLocale::system().territory()) != letterTerritories.end();
    return StandardPapers()[letter ? 0 : 5];
}

const PaperSize* FindPaper(const std::vector<PaperSize>& papers, const std::string& media)
{
    // The result points into papers, so it holds only as long as that vector lives and is not
    // changed.
    const auto found = std::ranges::find(papers, media, &PaperSize::Media);
    return found == papers.end() ? nullptr : &*found;
}

void UsePaper(DriverSetupBlock& block, const PaperSize& paper)
{
    block.Media = paper.Media;
    block.PaperWidth = paper.Width;
    block.PaperHeight = paper.Height;
    block.Borders = paper.Borders;
}

namespace {

std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    // Empty parts are kept, so "a__b" gives three parts and the count of parts is one more than
    // that of separators.
    for (std::size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, start)) {
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

// "8.5x11in" as "8.5 × 11 in", or "" when it is no size.
std::string SizeText(const std::string& size)
{
    const std::size_t cross = size.find('x');
    const bool inches = size.ends_with("in");
    const bool millimetres = size.ends_with("mm");
    if (cross == std::string::npos || cross == 0 || (!inches && !millimetres))
        return {};
    const std::string width = size.substr(0, cross);
    // The 3 stands for the x and the two letters of the unit: "8.5x11in" has 8 characters with the
    // x at 3, which leaves 2 for "11". Neither unit contains an x, so the count cannot go below
    // zero.
    const std::string height = size.substr(cross + 1, size.size() - cross - 3);
    const auto number = [](const std::string& text) {
        return !text.empty() && std::ranges::all_of(text, [](char c) { return std::isdigit(static_cast<unsigned char>(c)) || c == '.'; });
    };
    if (!number(width) || !number(height))
        return {};
    return width + " × " + height + (inches ? " in" : " mm");
}

} // namespace

std::string LabelOfMediaName(const std::string& media)
{
    std::vector<std::string> parts = Split(media, '_');
    std::string suffix;
    // A fourth part is a remark such as "borderless"; taking it off leaves the three parts that
    // the rest expects.
    if (parts.size() == 4) {
        suffix = ", " + parts.back();
        parts.pop_back();
    }
    if (parts.size() != 3)
        return media;
    const std::string size = SizeText(parts[2]);
    if (size.empty())
        return media;
    if (parts[0] == "custom")
        return size + suffix;
    std::string name = parts[1];
    // Added before the capitals are made, so "jis_b5_182x257mm" becomes "JIS B5 (182 × 257 mm)".
    if (parts[0] == "jis")
        name = "jis " + name;
    // Names under these prefixes are treated as words and get one capital, as in "Letter"; others,
    // such as "a4", are put in capitals throughout.
    if (parts[0] == "na" || parts[0] == "oe" || parts[0] == "om" || parts[0] == "prc" || parts[0] == "roc") {
        name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    } else {
        for (char& c : name)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return name + " (" + size + ")" + suffix;
}
