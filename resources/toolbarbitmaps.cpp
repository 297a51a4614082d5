#include "resources/toolbarbitmaps.h"

#include "resources/pixelart.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <QRect>
#include <QString>

#include <cmath>
#include <numbers>
#include <string>
#include <string_view>

namespace {

constexpr QRgb Black = 0xFF000000;
constexpr QRgb White = 0xFFFFFFFF;
constexpr QRgb LightGrey = 0xFFC0C0C0;
constexpr QRgb DarkGrey = 0xFF808080;

// The face inside the frame and bevel of a released button: three pixels in from
// every edge, 46 × 36. The pressed button shows the same content moved by
// PressedShift in both directions.
constexpr int ContentInset = 3;
constexpr int ContentWidth = ToolBarBitmapWidth - 2 * ContentInset;
constexpr int ContentHeight = ToolBarBitmapHeight - 2 * ContentInset;
constexpr int PressedShift = 2;
// The pressed content may not spill over the black outline.
constexpr QRect ContentClip(2, 2, ToolBarBitmapWidth - 3, ToolBarBitmapHeight - 3);

// The word stands at the bottom of the content, its underline on the last row
// but one; the picture has the rows above it.
constexpr int WordTop = ContentHeight - PixelFontHeight - 1;

struct ButtonWord {
    std::string_view Text;
    std::size_t KeyIndex;
};

ButtonWord WordOf(ToolBarPicture picture)
{
    switch (picture) {
    case ToolBarPicture::People: return {"People", 0};
    case ToolBarPicture::View: return {"View", 0};
    case ToolBarPicture::Interpret: return {"Interpret", 0};
    case ToolBarPicture::Print: return {"Print", 1};
    case ToolBarPicture::Help: return {"Help", 0};
    }
    return {"", 0};
}

// A stick figure 11 pixels wide and 20 high, its top left corner at (x, y), in
// the given palette letter's colour. The lines are two pixels thick so that the
// figure still reads on a small button.
void DrawStickFigure(QImage& image, int x, int y, char colour)
{
    const std::string row[] = {
        "....###....",
        "...#####...",
        "...#####...",
        "...#####...",
        "....###....",
        ".....#.....",
        ".#########.",
        "#...###...#",
        "#...###...#",
        "....###....",
        "....###....",
        "....###....",
        "...##.##...",
        "...##.##...",
        "..##...##..",
        "..##...##..",
        ".##.....##.",
        ".##.....##.",
        "##.......##",
        "##.......##",
    };
    for (int r = 0; r < 20; ++r) {
        std::string line = row[r];
        for (char& c : line)
            c = c == '#' ? colour : '.';
        DrawPixelRows(image, x, y + r, {line});
    }
}

void DrawPeople(QImage& content)
{
    DrawStickFigure(content, 9, 2, 'b');
    DrawStickFigure(content, 25, 3, 'r');
}

// One sine wave across the chart box, one pixel per column.
void DrawWave(QPainter& painter, const QRect& box, double periods, double phase, double amplitude, QRgb colour)
{
    const double middle = box.top() + box.height() / 2.0;
    QPolygon points;
    for (int x = box.left(); x <= box.right(); ++x) {
        const double angle = 2 * std::numbers::pi * (periods * (x - box.left()) / box.width() + phase);
        points << QPoint(x, static_cast<int>(std::lround(middle - amplitude * std::sin(angle))));
    }
    painter.setPen(QPen(QColor::fromRgb(colour), 1));
    painter.drawPolyline(points);
}

void DrawView(QImage& content)
{
    QPainter painter(&content);
    const QRect frame(6, 1, 34, 23);
    painter.fillRect(frame, QColor::fromRgb(Black));
    const QRect inside = frame.adjusted(1, 1, -1, -1);
    painter.fillRect(inside, QColor::fromRgb(White));
    // The day lines of the little chart are dotted, as on the real one.
    for (int x = inside.left() + 3; x < inside.right(); x += 6) {
        for (int y = inside.top() + 1; y <= inside.bottom(); y += 2)
            content.setPixel(x, y, LightGrey);
    }
    painter.setPen(QPen(QColor::fromRgb(DarkGrey), 1));
    painter.drawLine(inside.left(), inside.center().y(), inside.right(), inside.center().y());
    // Yellow on white needs an olive shadow under it to be seen at all.
    const QRect shadow = inside.translated(0, 1);
    DrawWave(painter, shadow, 0.8, 0.3, 7.0, 0xFF808000);
    DrawWave(painter, inside, 0.8, 0.3, 7.0, 0xFFFFFF00);
    DrawWave(painter, inside, 0.7, 0.6, 6.0, 0xFF0000FF);
    DrawWave(painter, inside, 1.0, 0.0, 8.0, 0xFFFF0000);
}

void DrawInterpret(QImage& content)
{
    // A sheet of paper with a folded corner and lines of coloured words.
    DrawPixelRows(content, 11, 0, {
        "kkkkkkkkkkkkkkkkkkk.....",
        "kwwwwwwwwwwwwwwwwwkk....",
        "kwwwwwwwwwwwwwwwwwkwk...",
        "kwwwwwwwwwwwwwwwwwkwwk..",
        "kwwwwwwwwwwwwwwwwwkkkkk.",
    });
    for (int y = 5; y < 24; ++y)
        DrawPixelRows(content, 11, y, {"kwwwwwwwwwwwwwwwwwwwwwwk"});
    DrawPixelRows(content, 11, 24, {"kkkkkkkkkkkkkkkkkkkkkkkk"});
    DrawPixelRows(content, 14, 3, {"bbbbbbb.bbbbb"});
    DrawPixelRows(content, 14, 6, {"kkkk.kkkkkk.kkkk"});
    DrawPixelRows(content, 14, 9, {"rrrrrr.rrrr.rrrrrr"});
    DrawPixelRows(content, 14, 12, {"kkk.kkkkkkk.kkkkkk"});
    DrawPixelRows(content, 14, 15, {"GGGGGGG.GGGG.GGG"});
    DrawPixelRows(content, 14, 18, {"kkkkk.kkkk.kkkkkkk"});
    DrawPixelRows(content, 14, 21, {"bbbb.bbbbbbb"});
}

void DrawPrint(QImage& content)
{
    DrawPixelRows(content, 8, 0, {
        ".........kkkkkkkkkkkkk.........",
        ".........kwwwwwwwwwwwk.........",
        ".........kwkkkkkkkwwwk.........",
        ".........kwwwwwwwwwwwk.........",
        ".........kwkkkkkwkkkwk.........",
        ".........kwwwwwwwwwwwk.........",
        ".........kwkkkkkkkkwwk.........",
        ".........kwwwwwwwwwwwk.........",
        ".....kkkkkkkkkkkkkkkkkkkkk.....",
        "....kwwwwwwwwwwwwwwwwwwwwgk....",
        "...kwggggggggggggggggggggggk...",
        "..kwggggggggggggggggggggggdk...",
        "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk",
        "kwwwwwwwwwwwwwwwwwwwwwwwwwwwwdk",
        "kwggggggggggggggggggggggglgggdk",
        "kwggggggggggggggggggggggglgggdk",
        "kwgggggggggggggggggggggggggggdk",
        "kwgggkkkkkkkkkkkkkkkkkkkkkgggdk",
        "kwgggkwwwwwwwwwwwwwwwwwwwkgggdk",
        "kwdddkwwwwwwwwwwwwwwwwwwwkdddkk",
        "kkkkkkwwwwwwwwwwwwwwwwwwwkkkkkk",
        ".....kwkkkkkkkkkwkkkkkkwwk.....",
        ".....kwwwwwwwwwwwwwwwwwwwk.....",
        ".....kkkkkkkkkkkkkkkkkkkkk.....",
    });
}

void DrawHelp(QImage& content)
{
    // A fat yellow question mark with a dark outline, so that it stands out on the
    // light grey face.
    DrawPixelRows(content, 15, 0, {
        "....kkkkkkkk....",
        "..kkyyyyyyyykk..",
        ".kyyyyyyyyyyyyk.",
        "kyyyyyookkyyyyyk",
        "kyyyyokk..kyyyyk",
        "kyyyyk.....kyyyyk",
        ".kkkk......kyyyyk",
        "...........kyyyyk",
        "..........kyyyyk.",
        ".........kyyyyk..",
        "........kyyyyk...",
        ".......kyyyyk....",
        "......kyyyyk.....",
        "......kyyyyk.....",
        "......kyyyyk.....",
        "......kkkkkk.....",
        ".................",
        "......kkkkkk.....",
        "......kyyyyk.....",
        "......kyyyyk.....",
        "......kyyyyk.....",
        "......kkkkkk.....",
    });
}

// Whether the content carries its word in the pixel font or leaves it out.
enum class Word { InPixelFont, LeftOut };

QImage DrawContent(ToolBarPicture picture, Word word)
{
    QImage content(ContentWidth, ContentHeight, QImage::Format_ARGB32);
    content.fill(Qt::transparent);
    switch (picture) {
    case ToolBarPicture::People: DrawPeople(content); break;
    case ToolBarPicture::View: DrawView(content); break;
    case ToolBarPicture::Interpret: DrawInterpret(content); break;
    case ToolBarPicture::Print: DrawPrint(content); break;
    case ToolBarPicture::Help: DrawHelp(content); break;
    }
    if (word == Word::InPixelFont) {
        const ButtonWord text = WordOf(picture);
        const int left = (ContentWidth - PixelTextWidth(text.Text) + 1) / 2;
        DrawPixelText(content, left, WordTop, text.Text, text.KeyIndex, Black);
    }
    return content;
}

// The word in a real font on an image of device pixel ratio above 1, in the
// pixel font's place: centred on the content, its capitals about as high as the
// pixel font's, standing on the same baseline, the key letter underlined on the
// pixel font's underline row. The font shrinks until the word fits the content.
// The painter works in logical pixels; the image's ratio makes Qt draw the
// letters at the device's resolution.
void DrawFontWord(QImage& image, ToolBarPicture picture, int contentLeft, int contentTop)
{
    const ButtonWord word = WordOf(picture);
    const QString text = QString::fromLatin1(word.Text.data(), static_cast<qsizetype>(word.Text.size()));
    constexpr int CapitalHeight = PixelFontBaseline + 1;
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    // Capitals stand about seven tenths of the font's pixel size high.
    int pixelSize = static_cast<int>(std::lround(CapitalHeight / 0.72));
    font.setPixelSize(pixelSize);
    while (pixelSize > 4 && QFontMetricsF(font).horizontalAdvance(text) > ContentWidth - 2)
        font.setPixelSize(--pixelSize);
    const QFontMetricsF metrics(font);
    const qreal left = contentLeft + (ContentWidth - metrics.horizontalAdvance(text)) / 2;
    QPainter painter(&image);
    painter.setClipRect(ContentClip);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font);
    painter.setPen(QColor::fromRgb(Black));
    painter.drawText(QPointF(left, contentTop + WordTop + CapitalHeight), text);
    if (word.KeyIndex < word.Text.size()) {
        const auto key = static_cast<qsizetype>(word.KeyIndex);
        const qreal keyLeft = left + metrics.horizontalAdvance(text.left(key));
        // The underline is one pixel high and covers whole device pixels, so it
        // is as sharp as the letters.
        const qreal ratio = image.devicePixelRatio();
        const auto snap = [ratio](qreal x) { return std::round(x * ratio) / ratio; };
        const qreal underlineLeft = snap(keyLeft);
        const qreal underlineRight = snap(keyLeft + metrics.horizontalAdvance(text.at(key)));
        painter.fillRect(QRectF(underlineLeft, contentTop + WordTop + PixelFontBaseline + 2,
                                underlineRight - underlineLeft, 1),
                         QColor::fromRgb(Black));
    }
}

// The frame and bevel: a black outline; a released button is lit from the top
// left (two rows of white) and shaded at the bottom right (two rows of dark grey);
// a pressed one has only a dark grey shadow along its top and left inside edge.
void DrawFace(QImage& image, ButtonLook look)
{
    const int w = ToolBarBitmapWidth;
    const int h = ToolBarBitmapHeight;
    QPainter painter(&image);
    painter.fillRect(0, 0, w, h, QColor::fromRgb(Black));
    painter.fillRect(1, 1, w - 2, h - 2, QColor::fromRgb(LightGrey));
    if (look == ButtonLook::Up) {
        painter.fillRect(1, 1, w - 3, 2, QColor::fromRgb(White));
        painter.fillRect(1, 1, 2, h - 3, QColor::fromRgb(White));
        painter.fillRect(2, h - 3, w - 3, 2, QColor::fromRgb(DarkGrey));
        painter.fillRect(w - 3, 2, 2, h - 3, QColor::fromRgb(DarkGrey));
        // The shadow's inner corner pixels meet the light diagonally.
        image.setPixel(2, h - 3, White);
        image.setPixel(w - 3, 2, White);
    } else {
        painter.fillRect(1, 1, w - 2, 1, QColor::fromRgb(DarkGrey));
        painter.fillRect(1, 1, 1, h - 2, QColor::fromRgb(DarkGrey));
    }
}

// Where the content's top left corner stands on the button.
int ContentOffset(ButtonLook look)
{
    return ContentInset + (look == ButtonLook::Down ? PressedShift : 0);
}

// The face with the content on it, the content's word in the pixel font or left out.
QImage DrawButton(ToolBarPicture picture, ButtonLook look, Word word)
{
    QImage image(ToolBarBitmapWidth, ToolBarBitmapHeight, QImage::Format_ARGB32);
    DrawFace(image, look);
    {
        QPainter painter(&image);
        painter.setClipRect(ContentClip);
        painter.drawImage(ContentOffset(look), ContentOffset(look), DrawContent(picture, word));
    }
    return image;
}

} // namespace

QImage DrawToolBarBitmap(ToolBarPicture picture, ButtonLook look)
{
    return DrawButton(picture, look, Word::InPixelFont)
        .convertToFormat(QImage::Format_Indexed8, PaletteColours(), Qt::ThresholdDither | Qt::AvoidDither);
}

QImage DrawToolBarBitmap(ToolBarPicture picture, ButtonLook look, int scale)
{
    if (scale <= 1)
        return DrawToolBarBitmap(picture, look);
    QImage image = DrawButton(picture, look, Word::LeftOut)
                       .scaled(ToolBarBitmapWidth * scale, ToolBarBitmapHeight * scale, Qt::IgnoreAspectRatio,
                               Qt::FastTransformation)
                       .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    DrawFontWord(image, picture, ContentOffset(look), ContentOffset(look));
    return image;
}
