#include "printing/printjob.h"

#include "app/chartsettings.h"
#include "platform/messagebox.h"
#include "platform/window/ownedwindow.h"
#include "printing/abortdialog.h"
#include "printing/pagecontext.h"
#include "printing/pagelayout.h"
#include "printing/printedchart.h"
#include "printing/printedinterpretation.h"
#include "printing/printedpage.h"
#include "printing/printeraccess.h"
#include "printing/printerstate.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <QWidget>

namespace {

// The window the running job disabled and gives back at its end.
QPointer<QWidget>& JobOwner()
{
    static QPointer<QWidget> owner;
    return owner;
}

PrintJobHooks JobHooks(QWidget* owner, const ChartSettings& settings, PrinterContext& dc)
{
    PrintJobHooks hooks;
    hooks.EndPage = [&dc] { return dc.EndPage(); };
    hooks.AbortDoc = [&dc] { return dc.AbortDoc(); };
    hooks.ShowPageNumber = [](int pageNumber) {
        if (AbortDialog* dialog = ThePrinterState().AbortDialogRef)
            dialog->ShowPageNumber(pageNumber);
    };
    hooks.PumpPrintMessages = [&settings] { return PumpPrintMessages(settings); };
    hooks.EndPrintJob = [](int code) { EndPrintJob(code); };
    hooks.Owner = owner;
    return hooks;
}

} // namespace

std::string PrintJobName(std::string_view personName)
{
    return std::string(JobNamePrefix) + std::string(personName);
}

std::string PrintShortageMessage(int code)
{
    // A code whose bit is cleared has been shown to the user by the platform
    // already; a cancel is no failure at all.
    if (code > 0 || code == SP_APPABORT || (code & SP_NOTREPORTED) == 0)
        return {};
    if (code == SP_OUTOFDISK)
        return OutOfDiskText;
    if (code == SP_OUTOFMEMORY)
        return OutOfMemoryText;
    return {};
}

int RunPrintJob(QWidget* owner, ChartSettings& settings, std::string_view personName, const ChartPosition& position)
{
    PrinterState& printer = ThePrinterState();
    if (settings.PersonCount == 0)
        return 0;
    if (!OpenPrinter(PrinterContextKind::Device, owner, settings, settings.PrinterSetupData))
        return 0;
    JobOwner() = owner;
    const std::string jobName = PrintJobName(personName);
    for (const PrintFont font : {PrintFont::Day, PrintFont::Month, PrintFont::Legend})
        printer.PrintFonts[font] = Font();
    // The abort procedure pumps the messages while the job is not cancelled, then
    // answers whether the platform should go on.
    printer.AbortProcRef = [&settings](DeviceContext& /*context*/, int /*code*/) {
        return !PumpPrintMessages(settings);
    };
    settings.PrintCancelled = false;

    PrinterContext& dc = *printer.PrinterDC;
    int r = dc.SetAbortProc(printer.AbortProcRef);
    if (r < 0) {
        EndPrintJob(r);
        return 0;
    }
    r = dc.StartDoc(jobName);
    if (r < 0) {
        EndPrintJob(r);
        return 0;
    }
    dc.SetMapMode(MM_TEXT);
    printer.PageNumber = 1;
    const int titleHeight = TitleFontHeight(printer, settings);
    const PageAreas areas = PageRegions(printer, settings, titleHeight);

    // The dialog belongs to the owner, which deletes it should the job outlive
    // it; EndPrintJob closes it before that in every case.
    auto* dialog = new AbortDialog(owner, settings.PrintCancelled);
    printer.AbortDialogRef = dialog;
    dialog->SetWindowText(AbortCaption);
    HoldOwner(*dialog);
    dialog->Create();
    dialog->SetProgressText(PrintingPageText);
    dialog->ShowPageNumber(printer.PageNumber);
    if (owner != nullptr)
        owner->setEnabled(false);

    PageContext page{dc, printer, settings, position, JobHooks(owner, settings, dc)};
    if (settings.PrintOption != PrintInterpretationOnly) {
        DrawPrintedChart(page, areas.ChartArea);
        dc.SetViewportOrg(0, 0);
    }
    if (settings.PrintSize == PrintFullPage && settings.PrintOption == PrintChartAndInterpretation) {
        r = FinishPage(page);
        if (r < 0) {
            EndPrintJob(r);
            return 0;
        }
    }
    if (settings.PrintOption != PrintChartOnly) {
        if (const auto stop = PrintInterpretation(page, areas.TextArea, titleHeight)) {
            AbandonPrintJob(page.Hooks, stop->Code, stop->Message);
            return 0;
        }
    }
    r = FinishPage(page);
    if (r > 0)
        r = dc.EndDoc();
    // Each page's end counted the page on.
    const int pages = printer.PageNumber - 1;
    EndPrintJob(r);
    return r > 0 ? pages : 0;
}

std::string PrintedPagesWords(int pages)
{
    return "Printed " + std::to_string(pages) + (pages == 1 ? " page" : " pages");
}

void EndPrintJob(int code)
{
    PrinterState& printer = ThePrinterState();
    const std::string message = PrintShortageMessage(code);
    if (printer.PrinterDC)
        DeleteDC(printer.PrinterDC);
    if (AbortDialog* dialog = printer.AbortDialogRef) {
        printer.AbortDialogRef = nullptr;
        dialog->EndDialog(IDCANCEL);
        dialog->hide();
        dialog->deleteLater();
    }
    QWidget* owner = JobOwner();
    JobOwner() = nullptr;
    if (owner != nullptr) {
        owner->setEnabled(true);
        owner->activateWindow();
        owner->setFocus();
    }
    printer.AbortProcRef = nullptr;
    if (!message.empty()) {
        MessageBeep(MB_ICONEXCLAMATION);
        MessageBox(owner, message, PrintErrorCaption, MB_OK | MB_ICONEXCLAMATION);
    }
}

bool PumpPrintMessages(const ChartSettings& settings)
{
    // The abort dialog is a window of the program like any other: its input
    // reaches it through the normal delivery, and the disabled owner takes none.
    if (!settings.PrintCancelled)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    return settings.PrintCancelled;
}
