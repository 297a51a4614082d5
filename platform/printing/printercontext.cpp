/*
 * Drives a print job through a loaded driver's function table, with drawing sent to one of two
 * places. Creation loads the driver, checks its table and page layout and passes both to the
 * context, which begins on a one-pixel scratch image. Job requests enter through Escape:
 * StartDocument moves Surface to the driver's page device, NewFrame advances the page, and
 * EndDocument or AbortDocument moves Surface back before the driver frees the job. A non-null Job
 * marks a running document, and each new Surface is given the pen, font and colours held by the
 * context.
 */
#include "platform/printing/printercontext.h"

#include "platform/gdi/paintercontext.h"
#include "platform/messagebox.h"

#include <cmath>
#include <cstring>

namespace {

constexpr std::size_t DosFileNameLength = 12;

// An image that measures text like the printer: one pixel, the printer's resolution.
QImage ScratchImage(const DriverPageLayout& layout)
{
    QImage image(1, 1, QImage::Format_RGB32);
    // A new QImage has undefined pixels, so it is filled before a painter uses it.
    image.fill(Qt::white);
    // Qt keeps resolution in dots per metre and an inch is 0.0254 m: 600 pixels per inch gives
    // 23622.05, stored as 23622, which converts back to 600 when rounded.
    image.setDotsPerMeterX(static_cast<int>(std::lround(layout.PixelsPerInchX / 0.0254)));
    image.setDotsPerMeterY(static_cast<int>(std::lround(layout.PixelsPerInchY / 0.0254)));
    return image;
}

std::string& LastContextRefusal()
{
    static std::string refusal;
    return refusal;
}

} // namespace

// The reference is to one string shared by all contexts, and the next CreateDC or CreateIC clears
// or replaces it; a caller that needs the text longer must copy it.
const std::string& ContextRefusal()
{
    return LastContextRefusal();
}

// The cut applies to the whole name, extension included: "CUPS" gives the 8 characters "CUPS.DRV",
// while the nine letters "ABCDEFGHI" make 13 characters and end as "ABCDEFGHI.DR".
std::string DriverFileName(std::string_view driver)
{
    std::string name = std::string(driver) + ".DRV";
    if (name.size() > DosFileNameLength)
        name.resize(DosFileNameLength);
    return name;
}

std::unique_ptr<PrinterContext> MakePrinterContext(PrinterContextKind kind, std::string_view driver,
                                                   std::string_view device, std::string_view port,
                                                   std::span<const std::uint8_t> setup)
{
    // Cleared before anything can fail, so that a reason from an earlier call is not taken for
    // this one's.
    LastContextRefusal().clear();
    std::optional<LoadedLibrary> library = LoadedLibrary::Load(DriverFileName(driver));
    if (!library)
        return nullptr;
    const auto entry = reinterpret_cast<PrinterDriverEntryFunction>(library->ProcAddress("PrinterDriverEntry"));
    if (entry == nullptr)
        return nullptr;
    // The version is compared before any function pointer is read, because the later members of
    // the table depend on it.
    const PrinterDriverFunctions* functions = entry();
    // A driver of another generation of this interface cannot be called safely.
    if (functions == nullptr || functions->Version != PrinterDriverVersion || functions->PageLayout == nullptr)
        return nullptr;
    // A string_view need not end in a zero, and the driver takes C strings, so both names are
    // copied first.
    const std::string deviceName(device);
    const std::string portName(port);
    // The fields start at zero, so a driver that answers 1 without filling them in is turned away
    // by the resolution and page check below.
    DriverPageLayout layout;
    if (functions->PageLayout(deviceName.c_str(), portName.c_str(), setup.empty() ? nullptr : setup.data(),
                              static_cast<std::uint32_t>(setup.size()), &layout) != 1) {
        // The reason is read while the driver is still loaded.
        if (const char* reason = functions->FailureText != nullptr ? functions->FailureText() : nullptr)
            LastContextRefusal() = reason;
        return nullptr;
    }
    // A layout without a resolution or a page cannot be drawn on.
    if (layout.PixelsPerInchX <= 0 || layout.PixelsPerInchY <= 0 || layout.PrintableWidth <= 0 ||
        layout.PrintableHeight <= 0)
        return nullptr;
    // The constructor is private and open to this friend function only, which std::make_unique is
    // not. The library moves into the context because the context keeps a pointer to the driver's
    // table.
    return std::unique_ptr<PrinterContext>(
        new PrinterContext(std::move(*library), *functions, kind, deviceName, portName, setup, layout));
}

std::unique_ptr<PrinterContext> CreateDC(std::string_view driver, std::string_view device, std::string_view port,
                                         std::span<const std::uint8_t> setup)
{
    return MakePrinterContext(PrinterContextKind::Device, driver, device, port, setup);
}

std::unique_ptr<PrinterContext> CreateIC(std::string_view driver, std::string_view device, std::string_view port,
                                         std::span<const std::uint8_t> setup)
{
    return MakePrinterContext(PrinterContextKind::Information, driver, device, port, setup);
}

PrinterContext::PrinterContext(LoadedLibrary library, const PrinterDriverFunctions& functions,
                               PrinterContextKind kind, std::string device, std::string port,
                               std::span<const std::uint8_t> setup, const DriverPageLayout& layout)
    : Library(std::move(library)),
      Functions(&functions),
      ContextKind(kind),
      Device(std::move(device)),
      Port(std::move(port)),
      Setup(setup.begin(), setup.end()),
      PageLayout(layout),
      Scratch(ScratchImage(layout))
{
    // Surface paints on Scratch, so it is made once that member exists; Scratch is also declared
    // before it and therefore outlives it.
    Surface = std::make_unique<PainterContext>(Scratch);
    CopyStateToSurface();
}

PrinterContext::~PrinterContext()
{
    // Members are destroyed after this body, so the driver's AbortDocument still runs with its
    // library loaded.
    if (Job != nullptr)
        AbortDocument();
    Surface.reset();
}

int PrinterContext::GetDeviceCaps(int index)
{
    switch (index) {
    case HORZRES: return PageLayout.PrintableWidth;
    case VERTRES: return PageLayout.PrintableHeight;
    case LOGPIXELSX: return PageLayout.PixelsPerInchX;
    case LOGPIXELSY: return PageLayout.PixelsPerInchY;
    case BITSPIXEL: return 24;
    default: return 0;
    }
}

int PrinterContext::Escape(int escape, int inputSize, const void* input, void* output)
{
    // Measuring escapes work on both kinds of context; those that set up or run a job need a
    // Device context and otherwise give SP_ERROR.
    const bool canPrint = ContextKind == PrinterContextKind::Device;
    switch (escape) {
    case QUERYESCSUPPORT: {
        if (input == nullptr || inputSize < static_cast<int>(sizeof(int)))
            return 0;
        int asked = 0;
        // Copied byte by byte because the input pointer may not be aligned for an int.
        std::memcpy(&asked, input, sizeof asked);
        switch (asked) {
        case QUERYESCSUPPORT:
        case GETPHYSPAGESIZE:
        case GETPRINTINGOFFSET: return 1;
        case NEWFRAME:
        case ABORTDOC:
        case SETABORTPROC:
        case STARTDOC:
        case ENDDOC: return canPrint ? 1 : 0;
        default: return 0;
        }
    }
    case GETPHYSPAGESIZE:
        if (output == nullptr)
            return SP_ERROR;
        *static_cast<Point*>(output) = {PageLayout.PhysicalWidth, PageLayout.PhysicalHeight};
        return 1;
    case GETPRINTINGOFFSET:
        if (output == nullptr)
            return SP_ERROR;
        *static_cast<Point*>(output) = {PageLayout.OffsetX, PageLayout.OffsetY};
        return 1;
    case SETABORTPROC:
        if (!canPrint)
            return SP_ERROR;
        // The input points to a PrinterAbortProc object, which is copied here. It stays in force
        // for later documents too, until another SETABORTPROC replaces it; a null input removes
        // it.
        AbortProc = input != nullptr ? *static_cast<const PrinterAbortProc*>(input) : PrinterAbortProc();
        return 1;
    case STARTDOC: {
        if (!canPrint)
            return SP_ERROR;
        std::string name;
        if (input != nullptr && inputSize > 0) {
            const char* text = static_cast<const char*>(input);
            // The name ends at the first zero or after inputSize characters, whichever comes
            // first: "Report" with inputSize 5 gives "Repor". Without input the name is empty.
            name.assign(text, strnlen(text, static_cast<std::size_t>(inputSize)));
        }
        return StartDocument(name);
    }
    case NEWFRAME: return canPrint ? NewFrame() : SP_ERROR;
    case ENDDOC: return canPrint ? EndDocument() : SP_ERROR;
    case ABORTDOC: return canPrint ? AbortDocument() : SP_ERROR;
    default: return 0;
    }
}

int PrinterContext::StartDocument(std::string_view jobName)
{
    // A driver that cannot run every step of a job runs none.
    if (Job != nullptr || Functions->StartDocument == nullptr || Functions->PageDevice == nullptr ||
        Functions->NewPage == nullptr || Functions->EndDocument == nullptr || Functions->AbortDocument == nullptr)
        return SP_ERROR;
    const std::string name(jobName);
    int result = SP_ERROR;
    DriverJob* job = Functions->StartDocument(Device.c_str(), Port.c_str(), Setup.empty() ? nullptr : Setup.data(),
                                              static_cast<std::uint32_t>(Setup.size()), name.c_str(), &result);
    // A null job counts as a failure whatever result says: a value of 0 or more becomes -1, so the
    // caller never sees success without a job.
    if (job == nullptr)
        return ReportFailure(result < 0 ? result : SP_ERROR | SP_NOTREPORTED);
    QPaintDevice* device = Functions->PageDevice(job);
    // Job is not set yet, so the driver is called directly; the member AbortDocument would only
    // answer SP_ERROR and leave the driver's job unfreed.
    if (device == nullptr) {
        Functions->AbortDocument(job);
        return SP_ERROR;
    }
    Job = job;
    // Drawing from here on reaches the page. The new surface knows nothing of what was selected
    // before STARTDOC, so the state is copied over at once.
    Surface = std::make_unique<PainterContext>(*device);
    CopyStateToSurface();
    return 1;
}

int PrinterContext::NewFrame()
{
    if (Job == nullptr)
        return SP_ERROR;
    // A refusal throws the whole document away, not just the current page, and the driver's
    // NewPage is not called. SP_APPABORT is returned without a message, since the program itself
    // asked for the stop.
    if (AbortProc && !AbortProc(*this, 0)) {
        AbortDocument();
        return SP_APPABORT;
    }
    const int result = Functions->NewPage(Job);
    if (result < 0) {
        // The reason is the driver's until the job is gone; the message comes
        // once nothing of the document is left.
        const std::string reason = DriverFailureText();
        AbortDocument();
        return ReportFailure(result, reason);
    }
    return 1;
}

int PrinterContext::EndDocument()
{
    if (Job == nullptr)
        return SP_ERROR;
    // The painter has to end first, because the driver finishes the spool file and frees the job,
    // page device included.
    LeavePages();
    // Job is cleared before the call because the driver frees it even when it reports a failure;
    // otherwise the destructor would abort a freed job.
    DriverJob* job = std::exchange(Job, nullptr);
    return ReportFailure(Functions->EndDocument(job));
}

std::string PrinterContext::DriverFailureText() const
{
    const char* text = Functions->FailureText != nullptr ? Functions->FailureText() : nullptr;
    return text != nullptr ? std::string(text) : std::string();
}

// Asks the driver for its reason at this moment, so it suits callers that made no other driver
// call since the failure. NewFrame aborts in between and passes a saved reason instead.
int PrinterContext::ReportFailure(int result)
{
    return ReportFailure(result, DriverFailureText());
}

int PrinterContext::ReportFailure(int result, const std::string& reason)
{
    // The program tells the two shortages itself, a cancel is no failure, and a
    // code without the bit has been told already.
    if (result >= 0 || (result & SP_NOTREPORTED) == 0 || result == SP_APPABORT || result == SP_USERABORT ||
        result == SP_OUTOFDISK || result == SP_OUTOFMEMORY)
        return result;
    const std::string why = reason.empty() ? std::string(NoReasonText) : reason;
    MessageBeep(MB_ICONSTOP);
    MessageBox(nullptr, "Unable to print on " + Device + " printer on " + Port + ".\r\n\r\n" + why,
               PrintFailureCaption, MB_ICONSTOP | MB_OK);
    // Clearing the bit keeps the number negative: SP_ERROR, -1, becomes -16385. It is still a
    // failure to a caller testing for less than 0, but no longer equals SP_ERROR, and a second
    // pass through here would show no second message.
    return result & ~SP_NOTREPORTED;
}

int PrinterContext::AbortDocument()
{
    if (Job == nullptr)
        return SP_ERROR;
    LeavePages();
    DriverJob* job = std::exchange(Job, nullptr);
    Functions->AbortDocument(job);
    return 1;
}

// Both callers make sure a job is running, so the old surface is on the page device and Scratch
// has no other painter when the new one starts on it. Drawing after the job then lands on Scratch
// instead of a freed device.
void PrinterContext::LeavePages()
{
    // Destroying the painting context ends its painter, which finishes the
    // driver's spool file before the driver closes it.
    Surface = std::make_unique<PainterContext>(Scratch);
    CopyStateToSurface();
}

void PrinterContext::CopyStateToSurface()
{
    Surface->SelectObject(CurrentPen());
    Surface->SelectObject(CurrentBrush());
    Surface->SelectObject(CurrentFont());
    Surface->SetTextAlign(TextAlign());
    Surface->SetTextColor(TextColour());
    Surface->SetBkColor(BackgroundColour());
    Surface->SetBkMode(BackgroundMode());
}

void PrinterContext::StateChanged(StateChange what)
{
    // Nothing is lost by ignoring a change while there is no surface, since CopyStateToSurface
    // reads the full state once one is made.
    if (!Surface)
        return;
    switch (what) {
    case StateChange::Pen: Surface->SelectObject(CurrentPen()); break;
    case StateChange::Brush: Surface->SelectObject(CurrentBrush()); break;
    case StateChange::Font: Surface->SelectObject(CurrentFont()); break;
    case StateChange::TextAlign: Surface->SetTextAlign(TextAlign()); break;
    case StateChange::TextColour: Surface->SetTextColor(TextColour()); break;
    case StateChange::BackgroundColour: Surface->SetBkColor(BackgroundColour()); break;
    case StateChange::BackgroundMode: Surface->SetBkMode(BackgroundMode()); break;
    // The surface draws in device coordinates; the origin and position stay here.
    case StateChange::ViewportOrg:
    case StateChange::Position: break;
    }
}

TextMetrics PrinterContext::GetTextMetrics()
{
    // Measured on whichever surface is current: Scratch, set to the layout's resolution, outside a
    // job, and the driver's page device during one.
    return Surface->GetTextMetrics();
}

Size PrinterContext::GetTextExtent(std::string_view text)
{
    return Surface->GetTextExtent(text);
}

void PrinterContext::DrawLine(Point from, Point to)
{
    // Moves the surface's own position first, so a line does not depend on where the previous one
    // ended.
    Surface->MoveTo(from.x, from.y);
    Surface->LineTo(to.x, to.y);
}

void PrinterContext::DrawPolyline(std::span<const Point> points)
{
    Surface->Polyline(points);
}

void PrinterContext::DrawRectangle(const Rect& rect)
{
    Surface->Rectangle(rect.left, rect.top, rect.right, rect.bottom);
}

void PrinterContext::DrawFill(const Rect& rect, const Brush& brush)
{
    Surface->FillRect(rect, brush);
}

void PrinterContext::DrawText(Point at, std::string_view text)
{
    Surface->TextOut(at.x, at.y, text);
}

void PrinterContext::DrawBitmap(const Rect& target, const Bitmap& bitmap, Point source)
{
    // The target rectangle gives both the place and the size of the copy; source only says where
    // in the bitmap it begins.
    Surface->BitBlt(target.left, target.top, target.Width(), target.Height(), bitmap, source.x, source.y);
}
