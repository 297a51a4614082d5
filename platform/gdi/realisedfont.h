#pragma once

// A font as a device draws it: the toolkit font chosen for a LogFont at a
// device's resolution, with the integer metrics the drawing calls report.
//
// RealiseFont picks the face (the standard Windows face names and the families
// map to the Liberation faces), searches the pixel size whose cell height
// (ascent + descent) equals the asked height, and stretches the face so that its
// average character width comes as close as it can to the asked width. Where no
// pixel size gives the asked cell exactly, the next smaller one is used and the
// missing rows are counted into the descent, so tmHeight is always the asked
// height and text placed by cells lines up the same on every device.
//
// A realised font is shared and never changes; realisations are cached by
// description and resolution, because every paint creates its fonts afresh.
// It does not draw; the device contexts do.

#include "platform/gdi/gdi.h"

#include <QFont>
#include <QFontMetrics>
#include <QStaticText>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct RealisedFont {
    QFont Face;
    QFontMetrics Measure{Face};
    TextMetrics Metrics;

    // The extent of text in this font: its advance width and the cell height.
    // The width is measured once and kept.
    Size TextExtent(std::string_view text) const;

    // text laid out in this font, ready to draw; kept for the next paint.
    const QStaticText& LaidOut(std::string_view text) const;

private:
    // What is known of one text in this font: its advance width, measured when
    // it is first measured or drawn, and its layout, made when it is first drawn.
    // A chart measures and draws the same few labels on every paint, and
    // measuring means shaping the text each time.
    struct KnownText {
        int Advance = 0;
        std::optional<QStaticText> Layout;
    };
    using KnownTexts = std::map<std::string, KnownText, std::less<>>;
    KnownText& Known(std::string_view text) const;

    // The texts met since the store was last turned over, and those met in the
    // turn before, so a block of text measured and then drawn is still known
    // when it is drawn.
    mutable KnownTexts Recent;
    mutable KnownTexts Older;
};

// The realisation of font on a device of the given resolution (pixels per inch).
// The system fonts and a height of 0 scale with dpiY (16 pixels at 96 dpi);
// other heights and widths are device pixels.
std::shared_ptr<const RealisedFont> RealiseFont(const Font& font, int dpiX, int dpiY);

// The cell height of the system font at a vertical resolution.
int SystemFontCellHeight(int dpiY);
