#include "platform/gdi/realisedfont.h"

#include <QCoreApplication>
#include <QRawFont>
#include <QtEndian>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstddef>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>

namespace {

// Heights and widths are limited so that a wild description cannot make the
// toolkit rasterise glyphs of absurd size.
constexpr int LargestPixelSize = 2000;
constexpr int SmallestStretch = 1;
constexpr int LargestStretch = 4000;
constexpr int SystemCellAt96Dpi = 16;
// A realisation per distinct description and resolution; the cache is emptied
// when it holds this many, which a run only reaches by resizing a window a lot.
constexpr std::size_t CacheLimit = 512;

const QString SansFace = QStringLiteral("Liberation Sans");
const QString SerifFace = QStringLiteral("Liberation Serif");
const QString MonoFace = QStringLiteral("Liberation Mono");

struct CacheKey {
    LogFont Description;
    bool IsSystemFont = false;
    int DpiX = 0;
    int DpiY = 0;
    friend bool operator==(const CacheKey&, const CacheKey&) = default;
};

struct CacheKeyHash {
    std::size_t operator()(const CacheKey& key) const
    {
        const LogFont& d = key.Description;
        std::size_t hash = std::hash<std::string>{}(d.FaceName);
        auto mix = [&hash](std::size_t value) { hash ^= value + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2); };
        mix(static_cast<std::size_t>(d.Height));
        mix(static_cast<std::size_t>(d.Width));
        mix(static_cast<std::size_t>(d.Weight));
        mix((d.Italic ? 1u : 0u) | (d.Underline ? 2u : 0u) | (d.StrikeOut ? 4u : 0u) | (key.IsSystemFont ? 8u : 0u));
        mix(d.PitchAndFamily);
        mix(static_cast<std::size_t>(key.DpiX));
        mix(static_cast<std::size_t>(key.DpiY));
        return hash;
    }
};

std::string Lowered(std::string_view text)
{
    std::string result(text);
    for (char& c : result)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return result;
}

QString FaceForFamily(std::uint8_t pitchAndFamily)
{
    const std::uint8_t pitch = pitchAndFamily & 0x03;
    const std::uint8_t family = pitchAndFamily & 0xF0;
    if (pitch == FIXED_PITCH || family == FF_MODERN)
        return MonoFace;
    if (family == FF_ROMAN)
        return SerifFace;
    return SansFace;
}

// The faces to ask the toolkit for: a known Windows face name maps to its metric
// twin; any other name is tried first, with the family's face behind it.
QStringList FacesFor(const LogFont& description)
{
    const std::string name = Lowered(description.FaceName);
    if (name == "helvetica" || name == "arial" || name == "ms sans serif" || name == "helv")
        return {SansFace};
    if (name == "times" || name == "times new roman" || name == "tms rmn" || name == "ms serif")
        return {SerifFace};
    if (name == "courier" || name == "courier new")
        return {MonoFace};
    if (name.empty())
        return {FaceForFamily(description.PitchAndFamily)};
    return {QString::fromUtf8(description.FaceName), FaceForFamily(description.PitchAndFamily)};
}

int CellAt(QFont face, int pixelSize)
{
    face.setPixelSize(pixelSize);
    QFontMetrics measure(face);
    return measure.ascent() + measure.descent();
}

// The largest pixel size whose cell is not higher than cell, or 1 when even the
// smallest is higher, found by building the face at the sizes tried. The cell
// grows in proportion to the pixel size, so one measurement at a large size
// gives a guess that is at most a pixel or two off; the steps after it make the
// answer exact.
int SearchPixelSizeForCell(const QFont& face, int cell)
{
    constexpr int ReferenceSize = 256;
    const int referenceCell = std::max(1, CellAt(face, ReferenceSize));
    int size = std::clamp(static_cast<int>(static_cast<long long>(cell) * ReferenceSize / referenceCell), 1, LargestPixelSize);
    while (size > 1 && CellAt(face, size) > cell)
        --size;
    while (size < LargestPixelSize && CellAt(face, size + 1) <= cell)
        ++size;
    return size;
}

// The cell and average width of one of our faces at a pixel size as its font
// tables give them. The cell is the Windows ascent and descent of the OS/2
// table, each scaled to the size and rounded to a pixel as the toolkit rounds
// them; the toolkit's own cell is the same at almost every size and a pixel
// higher at a few, never lower, and the same at every stretch. The average width
// is the OS/2 average character width at the face's horizontal size in whole
// pixels per em, which the stretch sets, rounded as the toolkit rounds it, and is
// the toolkit's own figure wherever that figure does not overflow
// (realisedfont_test checks the sizes and stretches this chooses for every face).
struct FaceTables {
    double Ascent = 0;
    double Descent = 0;
    double UnitsPerEm = 0;
    long long AverageWidth = 0;

    int CellAt(int pixelSize) const
    {
        const auto rounded = [pixelSize, this](double units) {
            const int sixtyFourths = static_cast<int>(units * pixelSize / UnitsPerEm * 64);
            return (sixtyFourths + 32) >> 6;
        };
        return rounded(Ascent) + rounded(Descent);
    }

    // The average width at the pixel size and stretch (in percent), or nullopt
    // where the toolkit's fixed-point figure overflows and only it can say.
    std::optional<int> AverageWidthAt(int pixelSize, int stretch) const
    {
        const long long horizontalSixtyFourths = static_cast<long long>(pixelSize) * 64 * stretch / 100;
        const long long pixelsPerEm = std::max(1LL, (horizontalSixtyFourths + 32) >> 6);
        const long long scaled = AverageWidth * pixelsPerEm * 64;
        if (AverageWidth <= 0 || pixelsPerEm > std::numeric_limits<std::uint16_t>::max()
            || scaled > std::numeric_limits<std::int32_t>::max())
            return std::nullopt;
        const auto em = static_cast<long long>(UnitsPerEm);
        const long long sixtyFourths = (2 * scaled + em) / (2 * em);
        return static_cast<int>((sixtyFourths + 32) >> 6);
    }
};

bool IsOwnFace(const QFont& face)
{
    const QStringList families = face.families();
    return !families.isEmpty() && (families.front() == SansFace || families.front() == SerifFace
                                   || families.front() == MonoFace);
}

// The tables of face, read from the engine of face at its pixel size, or
// nullopt when the face is not one of ours or its tables are missing.
std::optional<FaceTables> ReadFaceTables(const QFont& face)
{
    if (!IsOwnFace(face))
        return std::nullopt;
    const QRawFont raw = QRawFont::fromFont(face);
    const QByteArray os2 = raw.fontTable("OS/2");
    constexpr qsizetype WinDescentEnd = 78;
    if (!raw.isValid() || os2.size() < WinDescentEnd || raw.unitsPerEm() <= 0)
        return std::nullopt;
    const char* table = os2.constData();
    FaceTables model;
    model.AverageWidth = qFromBigEndian<qint16>(table + 2);
    model.Ascent = qFromBigEndian<quint16>(table + 74);
    model.Descent = qFromBigEndian<quint16>(table + 76);
    model.UnitsPerEm = raw.unitsPerEm();
    return model;
}

// The tables of face, read once for each face, weight and slant: the tables
// are the same at every size, and reading them builds the face.
std::optional<FaceTables> FaceTablesOf(const QFont& face)
{
    using FaceKey = std::tuple<QString, int, bool>;
    static std::map<FaceKey, std::optional<FaceTables>> known;
    const FaceKey key{face.families().join(QLatin1Char(',')), face.weight(), face.italic()};
    if (const auto found = known.find(key); found != known.end())
        return found->second;
    return known.emplace(key, ReadFaceTables(face)).first->second;
}

int AverageWidthAt(QFont face, int stretch)
{
    face.setStretch(stretch);
    return QFontMetrics(face).averageCharWidth();
}

// The stretch that brings the average character width closest to width, each
// width tried given by widthAt (of a stretch) and natural being the width at no
// stretch. The width grows in proportion to the stretch, so the proportional
// guess is tried first and then moved by a step at a time while that comes
// closer.
int StretchFor(const std::function<int(int)>& widthAt, int natural, int width)
{
    natural = std::max(1, natural);
    if (natural == width)
        return 100;
    int stretch = std::clamp((200 * width + natural) / (2 * natural), SmallestStretch, LargestStretch);
    int error = std::abs(widthAt(stretch) - width);
    // One step is about a tenth of a pixel of average width.
    const int step = std::max(1, 10 / natural);
    for (int direction : {1, -1}) {
        for (int tries = 0; tries < 20 && error > 0; ++tries) {
            const int next = std::clamp(stretch + direction * step, SmallestStretch, LargestStretch);
            const int nextError = std::abs(widthAt(next) - width);
            if (next == stretch || nextError >= error)
                break;
            stretch = next;
            error = nextError;
        }
    }
    return stretch;
}

// The stretch for width of face at its pixel size. For our faces the tables give
// each width tried, so the face is built at none of them; where they cannot say,
// the toolkit measures.
int StretchForWidth(const QFont& face, int width)
{
    const std::optional<FaceTables> tables = FaceTablesOf(face);
    const auto widthAt = [&](int stretch) {
        const std::optional<int> modelled = tables ? tables->AverageWidthAt(face.pixelSize(), stretch) : std::nullopt;
        return modelled ? *modelled : AverageWidthAt(face, stretch);
    };
    const std::optional<int> modelledNatural = tables ? tables->AverageWidthAt(face.pixelSize(), 100) : std::nullopt;
    return StretchFor(widthAt, modelledNatural ? *modelledNatural : QFontMetrics(face).averageCharWidth(), width);
}

// face at the pixel size, stretched to width when a width is asked.
QFont Sized(QFont face, int pixelSize, int width)
{
    face.setPixelSize(pixelSize);
    if (width > 0)
        face.setStretch(StretchForWidth(face, width));
    return face;
}

// The largest pixel size whose cell, as the tables give it, is not higher than
// cell (1 when none is), starting from the usual proportions of a cell: about
// 1.117 em, Liberation Sans's 2288 units of 2048.
int LargestSizeWithin(const FaceTables& tables, int cell)
{
    constexpr int CellPerThousandEm = 1117;
    int size = std::clamp((cell * 1000 + CellPerThousandEm / 2) / CellPerThousandEm, 1, LargestPixelSize);
    while (size > 1 && tables.CellAt(size) > cell)
        --size;
    while (size < LargestPixelSize && tables.CellAt(size + 1) <= cell)
        ++size;
    return size;
}

// face at the size and stretch the tables of the usual face (Liberation Sans)
// give for cell and width. The tables of face are read from its engine at this
// size and stretch, so when face is the usual one, or as wide and high, that
// engine is the one the font then uses.
QFont Guessed(const QFont& face, int cell, int width)
{
    // Liberation Sans Regular: its Windows ascent and descent, units per em and
    // average character width.
    static constexpr FaceTables Usual{1854, 434, 2048, 1187};
    QFont guessed = face;
    const int size = LargestSizeWithin(Usual, cell);
    guessed.setPixelSize(size);
    if (width > 0) {
        const auto widthAt = [size](int stretch) { return Usual.AverageWidthAt(size, stretch).value_or(0); };
        guessed.setStretch(StretchFor(widthAt, widthAt(100), width));
    }
    return guessed;
}

// The largest pixel size whose cell is not higher than cell, or 1 when even the
// smallest is higher, for face stretched to width (none when 0). For our faces
// the font tables give the cell at every size without building the face at any
// of them. The face is built at the size and stretch guessed from the usual
// face's tables (to read its own, only for the first cell asked of the face;
// mostly that is the size and stretch chosen) and at the size chosen, with the
// stretch it gets there (to check it, with the engine the font then uses). As
// the toolkit's cell is never lower than the tables', every size above the one
// chosen is too high for the toolkit as well; only the size chosen may come out
// a pixel higher, and then the steps down find the answer.
int PixelSizeForCell(const QFont& face, int cell, int width)
{
    const std::optional<FaceTables> model = FaceTablesOf(Guessed(face, cell, width));
    if (!model)
        return SearchPixelSizeForCell(face, cell);
    int size = LargestSizeWithin(*model, cell);
    while (size > 1 && CellAt(Sized(face, size, width), size) > cell)
        --size;
    return size;
}

using FontCache = std::unordered_map<CacheKey, std::shared_ptr<const RealisedFont>, CacheKeyHash>;

FontCache& Cache()
{
    static FontCache cache;
    return cache;
}

// The cache is emptied when the application ends, so that no toolkit font
// outlives the toolkit's font database. The toolkit forgets its end routines
// once it has run them, so a later application (a test program makes many)
// registers the routine again with its first realisation.
void EmptyCacheAtApplicationEnd()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    qAddPostRoutine([] {
        Cache().clear();
        registered = false;
    });
}

std::shared_ptr<const RealisedFont> Realise(const CacheKey& key)
{
    const LogFont& description = key.Description;
    QFont face;
    int weight = description.Weight;
    int height = description.Height;
    if (key.IsSystemFont) {
        // The system fonts: a bold proportional face and a fixed-pitch one, both
        // with a cell of 16 pixels on a 96 dpi screen.
        const bool fixed = (description.PitchAndFamily & 0x03) == FIXED_PITCH;
        face.setFamilies({fixed ? MonoFace : SansFace});
        weight = fixed ? FW_NORMAL : FW_BOLD;
        height = SystemFontCellHeight(key.DpiY);
    } else {
        face.setFamilies(FacesFor(description));
        if (height == 0)
            height = SystemFontCellHeight(key.DpiY);
    }
    face.setWeight(static_cast<QFont::Weight>(std::clamp(weight == FW_DONTCARE ? FW_NORMAL : weight, 100, 900)));
    face.setItalic(description.Italic);
    face.setUnderline(description.Underline);
    face.setStrikeOut(description.StrikeOut);
    face.setKerning(false);
    face.setStyleStrategy(QFont::PreferAntialias);

    // A negative height asks for the character height, the cell without its
    // internal leading, which is the pixel size itself.
    const int width = !key.IsSystemFont && description.Width > 0 ? std::min(description.Width, LargestPixelSize) : 0;
    int pixelSize = 1;
    int cell = 0;
    if (height < 0) {
        pixelSize = std::clamp(-height, 1, LargestPixelSize);
    } else {
        cell = std::min(height, LargestPixelSize);
        pixelSize = PixelSizeForCell(face, cell, width);
    }
    face = Sized(face, pixelSize, width);

    auto realised = std::make_shared<RealisedFont>();
    realised->Face = face;
    realised->Measure = QFontMetrics(face);
    const QFontMetrics& measure = realised->Measure;
    TextMetrics& metrics = realised->Metrics;
    metrics.tmAscent = measure.ascent();
    metrics.tmDescent = measure.descent();
    // Rows the nearest pixel size could not fill are blank rows under the text.
    if (cell > metrics.tmAscent + metrics.tmDescent)
        metrics.tmDescent = cell - metrics.tmAscent;
    metrics.tmHeight = metrics.tmAscent + metrics.tmDescent;
    metrics.tmInternalLeading = std::max(0, metrics.tmHeight - pixelSize);
    metrics.tmExternalLeading = std::max(0, measure.leading());
    metrics.tmAveCharWidth = measure.averageCharWidth();
    metrics.tmMaxCharWidth = measure.maxWidth();
    return realised;
}

} // namespace

Size RealisedFont::TextExtent(std::string_view text) const
{
    return {Known(text).Advance, Metrics.tmHeight};
}

int SystemFontCellHeight(int dpiY)
{
    return std::max(1, SystemCellAt96Dpi * std::max(1, dpiY) / 96);
}

std::shared_ptr<const RealisedFont> RealiseFont(const Font& font, int dpiX, int dpiY)
{
    FontCache& cache = Cache();
    CacheKey key{font.IsSystemFont ? LogFont{} : font.Description, font.IsSystemFont, dpiX, dpiY};
    if (font.IsSystemFont)
        key.Description.PitchAndFamily = font.Description.PitchAndFamily & 0x03;
    if (auto found = cache.find(key); found != cache.end())
        return found->second;
    if (cache.size() >= CacheLimit)
        cache.clear();
    EmptyCacheAtApplicationEnd();
    auto realised = Realise(key);
    cache.emplace(key, realised);
    return realised;
}

RealisedFont::KnownText& RealisedFont::Known(std::string_view text) const
{
    if (const auto found = Recent.find(text); found != Recent.end())
        return found->second;
    // The labels of a chart are a few hundred texts at most. A wrapped page of
    // text measures many more, each line's words again and again as the line
    // grows, and then draws the lines it measured: the store turns over when it
    // is full, and what it knew before stays known for one more turn.
    constexpr std::size_t MostTexts = 1024;
    if (Recent.size() >= MostTexts) {
        Older = std::move(Recent);
        Recent.clear();
    }
    if (auto old = Older.find(text); old != Older.end())
        return Recent.insert(Older.extract(old)).position->second;
    KnownText known;
    known.Advance = Measure.horizontalAdvance(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    return Recent.emplace(std::string(text), std::move(known)).first->second;
}

const QStaticText& RealisedFont::LaidOut(std::string_view text) const
{
    KnownText& known = Known(text);
    if (!known.Layout) {
        QStaticText laidOut(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
        laidOut.setTextFormat(Qt::PlainText);
        laidOut.setPerformanceHint(QStaticText::AggressiveCaching);
        laidOut.prepare(QTransform(), Face);
        known.Layout = std::move(laidOut);
    }
    return *known.Layout;
}
