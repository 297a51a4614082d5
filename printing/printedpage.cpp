#include "printing/printedpage.h"

#include "app/chartsettings.h"
#include "platform/gdi/devicecontext.h"
#include "platform/messagebox.h"
#include "platform/printing/printercontext.h"
#include "printing/pagecontext.h"
#include "printing/pagelayout.h"
#include "printing/printeraccess.h"
#include "printing/printerstate.h"

#include <algorithm>
#include <cstdint>

int EndPrintedPage(const PrintJobHooks& hooks)
{
    return hooks.EndPage ? hooks.EndPage() : 1;
}

int AbortPrintedDocument(const PrintJobHooks& hooks)
{
    return hooks.AbortDoc ? hooks.AbortDoc() : 1;
}

void AbandonPrintJob(PrintJobHooks hooks, int code, std::string_view message)
{
    AbortPrintedDocument(hooks);
    if (hooks.EndPrintJob)
        hooks.EndPrintJob(code);
    if (!message.empty()) {
        MessageBeep(MB_ICONEXCLAMATION);
        MessageBox(hooks.Owner, message, PrintErrorCaption, MB_OK | MB_ICONEXCLAMATION);
    }
}

int FinishPage(PageContext& page)
{
    DeviceContext& dc = page.Dc;
    PrinterState& printer = page.Printer;
    ChartSettings& settings = page.Settings;
    const int f = FooterHeight(printer);
    const int th = TitleFontHeight(printer, settings);

    LogFont footerDescription = PrintedFontDescription(f, printer);
    footerDescription.Width = (4 * printer.PixelsPerInchX) / 75;
    const Font footerFont = CreateFontIndirect(footerDescription);
    const Font titleFont = CreateFontIndirect(PrintedFontDescription(th, printer));

    dc.SetTextAlign(TA_CENTER | TA_TOP);

    // Later pages and pages whose text starts at the top get a title box that
    // the frame runs through; the first page of a chart a band across it.
    const bool boxed = printer.PageNumber > 1 ||
                       (settings.PrintSize == PrintQuarterPage && settings.PrintOption != PrintChartOnly) ||
                       settings.PrintOption == PrintInterpretationOnly;
    const int offset = boxed ? th / 2 : 0;

    const int wp = printer.PrintableWidth;
    const int hp = printer.PrintableHeight;
    const int lm = printer.PageMargins[LeftMargin];
    const int rm = printer.PageMargins[RightMargin];
    const int tm = printer.PageMargins[TopMargin];
    const int bm = printer.PageMargins[BottomMargin];
    Rect q{lm, tm, wp - rm, hp - bm};
    if (settings.PrintOption == PrintChartOnly) {
        // A chart alone on part of the paper is framed where it stands.
        if (settings.PrintSize != PrintFullPage)
            q.bottom = (hp + tm - bm) / 2;
        if (settings.PrintSize == PrintQuarterPage)
            q.right = (wp + lm - rm) / 2;
    }
    const int boxTop = q.top + 2;
    const int middle = (q.right + q.left) / 2;

    // The frame's bottom edge runs through the middle of the footer box.
    const Pen framePen = CreatePen(static_cast<int>(PenStyle::Solid), 1, settings.PrintColours[PrintColour::Border]);
    dc.SelectObject(framePen);
    dc.SelectObject(GetStockBrush(StockObject::HollowBrush));
    dc.Rectangle(q.left, boxTop + offset, q.right, q.bottom - f / 2);

    const Font replaced = dc.SelectObject(titleFont);
    int tw = dc.GetTextExtent(printer.PrintTitle).cx + 6;
    // A title wider than the frame would run off the paper: its font shrinks
    // until the title fits between the frame's sides, and it stands in the
    // middle of its band or box.
    int titleTop = q.top;
    const int room = q.right - q.left;
    for (int height = th; tw > room && height > 1;) {
        height = std::clamp(static_cast<int>(static_cast<std::int64_t>(height) * room / tw), 1, height - 1);
        dc.SelectObject(CreateFontIndirect(PrintedFontDescription(height, printer)));
        tw = dc.GetTextExtent(printer.PrintTitle).cx + 6;
        titleTop = q.top + (th - height) / 2;
    }
    int x1 = q.left;
    int x2 = q.right;
    if (boxed) {
        x1 = (q.right + q.left - tw) / 2;
        x2 = x1 + tw;
    }
    dc.SelectObject(CreateSolidBrush(settings.PrintColours[PrintColour::TitleBackground]));
    dc.Rectangle(x1, boxTop, x2, q.top + th);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(settings.PrintColours[PrintColour::TitleText]);
    dc.TextOut(middle, titleTop, printer.PrintTitle);

    dc.SelectObject(footerFont);
    const int fw = dc.GetTextExtent(FooterText).cx + 6;
    const int fx = (q.right + q.left - fw) / 2;
    dc.Rectangle(fx, q.bottom - f, fx + fw, q.bottom);
    dc.TextOut(middle, q.bottom - f, FooterText);

    dc.SelectObject(replaced);
    dc.SelectObject(GetStockBrush(StockObject::WhiteBrush));
    dc.SelectObject(GetStockPen(StockObject::BlackPen));

    int r = EndPrintedPage(page.Hooks);
    printer.PageNumber = static_cast<std::int16_t>(printer.PageNumber + 1);
    if (page.Hooks.ShowPageNumber)
        page.Hooks.ShowPageNumber(printer.PageNumber);
    const bool cancelled = page.Hooks.PumpPrintMessages ? page.Hooks.PumpPrintMessages() : false;
    if ((cancelled || settings.PrintCancelled) && r >= 0)
        r = SP_APPABORT;
    return r;
}
