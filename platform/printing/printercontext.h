#pragma once

// A device context on a printer, made by CreateDC or CreateIC from a driver's file
// name, a device, a port and a setup block. It loads the driver (DRIVER.DRV, from
// the system directory) and keeps it loaded as long as it lives; it asks the
// driver for the page layout of the setup block once, and answers the printer's
// measurements from it: HORZRES, VERTRES, LOGPIXELSX, LOGPIXELSY and the escapes
// GETPHYSPAGESIZE and GETPRINTINGOFFSET. The origin of the drawing is the top
// left corner of the printable area.
//
// A device context prints through the escapes: STARTDOC makes the driver's spool
// file, NEWFRAME ends a page (asking the abort procedure first whether to go on),
// ENDDOC hands the document over, ABORTDOC throws it away. A failure of the
// driver other than a cancel or a shortage of disk or memory (which the program
// tells in its own words) is told here, as a spooler would: a message box that
// names the printer and the driver's reason, after which the answer no longer
// carries SP_NOTREPORTED. A context deleted with
// its document unfinished throws it away too, so nothing half-drawn is printed.
// Drawing before STARTDOC, and on an information context, which measures without
// ever starting a job, goes nowhere; text is measured at the printer's resolution
// all the same.

#include "platform/dos/loadedlibrary.h"
#include "platform/gdi/devicecontext.h"
#include "platform/printing/printerdriver.h"

#include <QImage>

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class PainterContext;

// The printing escapes, by their old numbers.
inline constexpr int NEWFRAME = 1;
inline constexpr int ABORTDOC = 2;
inline constexpr int QUERYESCSUPPORT = 8;
inline constexpr int SETABORTPROC = 9;
inline constexpr int STARTDOC = 10;
inline constexpr int ENDDOC = 11;
inline constexpr int GETPHYSPAGESIZE = 12;
inline constexpr int GETPRINTINGOFFSET = 13;

// The answers of a failing escape.
inline constexpr int SP_ERROR = SpoolError;
inline constexpr int SP_APPABORT = SpoolAppAbort;
inline constexpr int SP_USERABORT = SpoolUserAbort;
inline constexpr int SP_OUTOFDISK = SpoolOutOfDisk;
inline constexpr int SP_OUTOFMEMORY = SpoolOutOfMemory;
inline constexpr int SP_NOTREPORTED = SpoolNotReported;

// The message of a failed job: its caption, and the reason given when the
// driver has none.
inline constexpr const char* PrintFailureCaption = "Ondulor: Print Error";
inline constexpr const char* NoReasonText = "The printer driver gave no reason.";

// The abort procedure of a job: called with the context and 0 before each page is
// handed to the driver; false stops the job.
using PrinterAbortProc = std::function<bool(DeviceContext& context, int code)>;

enum class PrinterContextKind { Device, Information };

class PrinterContext final : public DeviceContext {
public:
    ~PrinterContext() override;
    PrinterContext(const PrinterContext&) = delete;
    PrinterContext& operator=(const PrinterContext&) = delete;

    PrinterContextKind Kind() const { return ContextKind; }
    const DriverPageLayout& Layout() const { return PageLayout; }

    // The escape with its input bytes and output, as the old call took them:
    // QUERYESCSUPPORT reads an int (the escape asked about) and answers 1 or 0;
    // GETPHYSPAGESIZE and GETPRINTINGOFFSET write a Point; SETABORTPROC reads a
    // PrinterAbortProc; STARTDOC reads inputSize characters of the job name (up
    // to a zero). Gives a positive number on success, 0 for an escape the
    // context does not know, or one of the SP_ failures.
    int Escape(int escape, int inputSize, const void* input, void* output);

    TextMetrics GetTextMetrics() override;
    Size GetTextExtent(std::string_view text) override;
    int GetDeviceCaps(int index) override;

protected:
    void DrawLine(Point from, Point to) override;
    void DrawPolyline(std::span<const Point> points) override;
    void DrawRectangle(const Rect& rect) override;
    void DrawFill(const Rect& rect, const Brush& brush) override;
    void DrawText(Point at, std::string_view text) override;
    void DrawBitmap(const Rect& target, const Bitmap& bitmap, Point source) override;
    void StateChanged(StateChange what) override;

private:
    friend std::unique_ptr<PrinterContext> MakePrinterContext(PrinterContextKind, std::string_view,
                                                              std::string_view, std::string_view,
                                                              std::span<const std::uint8_t>);

    PrinterContext(LoadedLibrary library, const PrinterDriverFunctions& functions, PrinterContextKind kind,
                   std::string device, std::string port, std::span<const std::uint8_t> setup,
                   const DriverPageLayout& layout);

    int StartDocument(std::string_view jobName);
    // Tells the user of a failed job function, as the context comment says,
    // and gives the answer to hand on.
    int ReportFailure(int result);
    int ReportFailure(int result, const std::string& reason);
    std::string DriverFailureText() const;
    int NewFrame();
    int EndDocument();
    int AbortDocument();
    // Ends the painting of the job's pages and draws on the scratch image again.
    void LeavePages();
    // Gives the drawing surface the state selected in this context.
    void CopyStateToSurface();

    // Declared first so that it is released last, after everything the driver made.
    LoadedLibrary Library;
    const PrinterDriverFunctions* Functions = nullptr;
    PrinterContextKind ContextKind = PrinterContextKind::Information;
    std::string Device;
    std::string Port;
    std::vector<std::uint8_t> Setup;
    DriverPageLayout PageLayout;
    QImage Scratch;
    DriverJob* Job = nullptr;
    PrinterAbortProc AbortProc;
    std::unique_ptr<PainterContext> Surface;
};

// A context for printing, or 0 when the driver cannot be loaded, is not a printer
// driver, or cannot use the device. An empty setup block is none: the driver's
// defaults.
std::unique_ptr<PrinterContext> CreateDC(std::string_view driver, std::string_view device, std::string_view port,
                                         std::span<const std::uint8_t> setup);
// A context for measuring only: the same, but it never starts a job.
std::unique_ptr<PrinterContext> CreateIC(std::string_view driver, std::string_view device, std::string_view port,
                                         std::span<const std::uint8_t> setup);
// Why the last CreateDC or CreateIC gave no context, in the driver's own words
// (a print server that does not answer, say); empty when it gave a context, or
// when the driver gave no reason or could not be loaded.
const std::string& ContextRefusal();
// Deletes the context (an unfinished document is thrown away).
inline void DeleteDC(std::unique_ptr<PrinterContext>& context)
{
    context.reset();
}

// The file name of a driver: the name followed by ".DRV", cut to the 12
// characters of a DOS file name.
std::string DriverFileName(std::string_view driver);
