#pragma once

// The legend's measures and picture: its font (nine tenths of the system font's
// cell, a proportional face without serifs), its size (wide enough for the
// longest cycle name whether or not that cycle is drawn, one line per curve) and
// its place at the bottom right of the main window, two text lines above the
// label band, and the painting of one sample line and name per curve.
//
// These are plain functions of a device context and numbers; the legend window
// calls them and does the moving and the mouse.

#include "platform/gdi/gdi.h"

struct ChartSettings;
class DeviceContext;

// The legend's font for a system font of systemFontHeight pixels.
LogFont LegendFontDescription(int systemFontHeight);

struct LegendSize {
    int Width = 0;
    int Height = 0;
    int TextHeight = 0; // the height of one line of legend text
};

// The size of a legend of cycleCount lines in font, measured on dc.
LegendSize MeasureLegend(DeviceContext& dc, const LogFont& font, int cycleCount);

// The legend's screen rectangle for a main window whose rectangle on the screen is
// mainWindow (right and bottom outside it), with its sizing frame frameWidth wide
// and its label band labelBandHeight high.
Rect PlaceLegendRect(const Rect& mainWindow, const LegendSize& size, int frameWidth, int labelBandHeight);

// Paints the legend into client.
void PaintLegend(DeviceContext& dc, const Rect& client, const LogFont& font, const ChartSettings& settings);
