#pragma once

// A printed page on the recording context: a printer of a chosen resolution,
// page and margins, the shared settings with a built wave table, and job hooks
// that log every escape, page number and end of the job.

#include "app/chartsettings.h"
#include "model/calendar.h"
#include "model/wavetable.h"
#include "tests/support/recordingcontext.h"
#include "platform/printing/printercontext.h"
#include "printing/pagecontext.h"
#include "printing/printerstate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

// Rectangles in failure messages as (left, top, right, bottom).
inline void PrintTo(const Rect& r, std::ostream* out)
{
    *out << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}

struct PrinterPage {
    int Dx = 300;
    int Dy = 300;
    int Width = 2400;  // printable width, pixels
    int Height = 3150; // printable height, pixels
    // In pixels, the horizontal pair first: a quarter inch is 30 at 120 dpi across and 18 at 72
    // dpi down, as in Letter120x72.
    std::array<std::int16_t, 4> Margins{75, 75, 75, 75};
};

inline constexpr PrinterPage Letter300{};
// A 120 × 72 dpi printer with quarter-inch margins.
inline constexpr PrinterPage Letter120x72{120, 72, 960, 756, {30, 30, 18, 18}};

class PageFixture : public testing::Test {
protected:
    // Settings is declared further down but is already built here, since members are initialised
    // before the constructor's body runs.
    PageFixture() { BuildWaveTable(Settings->WaveTable); }

    void UsePrinter(const PrinterPage& page)
    {
        // The same figures go to the printer state and to the device's capabilities, so code gets
        // one answer from either. They must fit 16 bits here.
        Printer.PixelsPerInchX = static_cast<std::int16_t>(page.Dx);
        Printer.PixelsPerInchY = static_cast<std::int16_t>(page.Dy);
        Printer.PrintableWidth = static_cast<std::int16_t>(page.Width);
        Printer.PrintableHeight = static_cast<std::int16_t>(page.Height);
        Printer.PageMargins = page.Margins;
        Printer.PageNumber = 1;
        Printer.PrintTitle = "Biorhythm chart of Ann";
        Dc.SetDeviceCaps(LOGPIXELSX, page.Dx);
        Dc.SetDeviceCaps(LOGPIXELSY, page.Dy);
        Dc.SetDeviceCaps(HORZRES, page.Width);
        Dc.SetDeviceCaps(VERTRES, page.Height);
    }

    void UseOptions(std::uint16_t option, std::uint16_t size)
    {
        Settings->PrintOption = option;
        Settings->PrintSize = size;
    }

    PageContext Page()
    {
        PrintJobHooks hooks;
        hooks.EndPage = [this] {
            Events.push_back("end page");
            Pages.push_back(Dc.Calls());
            Dc.Clear();
            return NewFrameAnswer;
        };
        hooks.AbortDoc = [this] {
            Events.push_back("abort document");
            return 1;
        };
        hooks.ShowPageNumber = [this](int n) { Events.push_back("page " + std::to_string(n)); };
        hooks.PumpPrintMessages = [this] {
            Events.push_back("pump");
            return CancelAtPump;
        };
        hooks.EndPrintJob = [this](int code) { Events.push_back("end " + std::to_string(code)); };
        return PageContext{Dc, Printer, *Settings, Position, hooks};
    }

    std::vector<RecordingContext::Call> TextsIn(const std::vector<RecordingContext::Call>& calls) const
    {
        std::vector<RecordingContext::Call> texts;
        std::copy_if(calls.begin(), calls.end(), std::back_inserter(texts),
                     [](const RecordingContext::Call& c) { return c.What == RecordingContext::Kind::TextOut; });
        return texts;
    }

    RecordingContext Dc;
    PrinterState Printer;
    std::unique_ptr<ChartSettings> Settings = std::make_unique<ChartSettings>();
    ChartPosition Position{DayNumberOf(1960, 1, 17), LastChartDay, DayNumberOf(1994, 3, 14), DayNumberOf(1994, 3, 14), {}};
    std::vector<std::string> Events;
    std::vector<std::vector<RecordingContext::Call>> Pages; // the calls of each page ended
    int NewFrameAnswer = 1; // what the page end answers
    bool CancelAtPump = false;
};
