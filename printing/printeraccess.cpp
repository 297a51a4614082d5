/*
 * Works on the one shared PrinterState, in an order that matters. ReadDefaultPrinter fills the
 * names, OpenPrinter uses them to make PrinterDC and then measures that context, and the page
 * margins come last because they are worked out from the measurements. RunDriverSetup needs the
 * names from an earlier call to find the driver; after the dialog it goes through OpenPrinter
 * again so that the measurements follow the new setup block. Setup blocks are opaque bytes here
 * except for the device name at their head, which decides whether a block is used.
 */
#include "printing/printeraccess.h"

#include "app/chartsettings.h"
#include "platform/dos/loadedlibrary.h"
#include "platform/messagebox.h"
#include "platform/printing/printerdriver.h"
#include "platform/printing/systemprofile.h"
#include "printing/printerstate.h"

#include <QApplication>
#include <QCursor>

#include <algorithm>
#include <limits>
#include <optional>
#include <string>

namespace {

// Room for the whole entry: three names of 80 characters and their two commas take 242.
constexpr std::size_t DeviceEntryBuffer = 256;

std::string Cut(std::string_view text, std::size_t length)
{
    return std::string(text.substr(0, std::min(text.size(), length)));
}

// The device name at the head of a setup block: the text before the first zero
// of its first 32 bytes, or nullopt for a block too short or without that zero.
std::optional<std::string> BlockDevice(std::span<const std::uint8_t> block)
{
    if (block.size() < static_cast<std::size_t>(DeviceNameSize))
        return std::nullopt;
    const auto name = block.first(DeviceNameSize);
    const auto zero = std::ranges::find(name, std::uint8_t{0});
    if (zero == name.end())
        return std::nullopt;
    return std::string(name.begin(), zero);
}

// Whether block was made for device. A block holds at most 31 characters of the
// name, so a longer device name is compared by those; otherwise a printer with
// a long name would never get its own settings back.
bool BlockIsFor(std::span<const std::uint8_t> block, const std::string& device)
{
    // A 40-character device name is cut to its first 31 here, because the block's 32 bytes must
    // also hold the zero.
    const auto name = BlockDevice(block);
    return name && *name == Cut(device, DeviceNameSize - 1);
}

// The driver's reason for giving no context, as a paragraph of its own after
// the message; nothing when it gave none.
std::string RefusalParagraph()
{
    const std::string& reason = ContextRefusal();
    return reason.empty() ? std::string() : "\r\n\r\n" + reason;
}

void PrintError(QWidget* owner, const std::string& text)
{
    MessageBox(owner, text, PrintErrorCaption, MB_ICONSTOP | MB_OK);
}

// The measurements are kept in 16 bits. A value of 40000 is held at 32767, where a plain cast
// would turn it into -25536.
std::int16_t ToShort(int value)
{
    return static_cast<std::int16_t>(
        std::clamp(value, int{std::numeric_limits<std::int16_t>::min()}, int{std::numeric_limits<std::int16_t>::max()}));
}

// Shows the hourglass while it lives and puts the cursor it replaced back.
class WaitCursor final {
public:
    WaitCursor() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    // Qt keeps override cursors on a stack, so each set needs exactly one restore; a copy would
    // restore a second time.
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace

// An entry "Laser,drv,LPT1:" gives device "Laser", driver "drv", port "LPT1:" and description
// "Laser printer on LPT1:". The names belong together only after true: with one comma the device
// and description are already replaced while driver and port keep their earlier values.
bool ReadDefaultPrinter()
{
    PrinterState& state = ThePrinterState();
    const std::string entry = GetProfileString("windows", "device", "", DeviceEntryBuffer);
    if (entry.empty())
        return false;
    const std::size_t first = entry.find(',');
    if (first == std::string::npos)
        return false;
    state.PrinterDevice = Cut(entry.substr(0, first), MaxPrinterNameLength);
    state.PrinterDescription = state.PrinterDevice;
    const std::size_t second = entry.find(',', first + 1);
    if (second == std::string::npos)
        return false;
    state.PrinterDriver = Cut(entry.substr(first + 1, second - first - 1), MaxPrinterNameLength);
    // Whatever follows the second comma is the port, further commas included.
    state.PrinterPort = Cut(entry.substr(second + 1), MaxPrinterNameLength);
    // The limit covers the joined text, so a device name of 80 characters leaves no room for the
    // port.
    state.PrinterDescription = Cut(state.PrinterDescription + " printer on " + state.PrinterPort, MaxPrinterNameLength);
    return true;
}

std::int16_t MarginToPixels(std::int32_t margin, MarginUnits units, int resolution)
{
    std::int64_t m = margin;
    if (units == MarginUnits::Centimetres)
        m = (m / 254) * 100;
    // One inch is stored as 25400: 25400 / 100 = 254, and 300 * 254 / 254 = 300 pixels. One
    // centimetre is also 25400, turned above into 10000, which gives 300 * 100 / 254 = 118. The
    // 64-bit product cannot overflow, and the clamp to int comes before ToShort takes an int.
    const std::int64_t pixels = (static_cast<std::int64_t>(resolution) * (m / 100)) / 254;
    return ToShort(static_cast<int>(std::clamp<std::int64_t>(pixels, std::numeric_limits<int>::min(),
                                                              std::numeric_limits<int>::max())));
}

bool OpenPrinter(PrinterContextKind kind, QWidget* owner, std::span<const std::uint8_t> setup)
{
    PrinterState& state = ThePrinterState();
    if (!ReadDefaultPrinter()) {
        MessageBeep(MB_ICONSTOP);
        PrintError(owner, "Cannot identify default printer. Use Control Panel to set a default printer.");
        return false;
    }
    if (!setup.empty() && !BlockIsFor(setup, state.PrinterDevice))
        setup = {};

    // The new context is made before the assignment destroys one still held from an earlier call.
    // A refusal leaves PrinterDC empty and the old measurements in place.
    state.PrinterDC = kind == PrinterContextKind::Device
                          ? CreateDC(state.PrinterDriver, state.PrinterDevice, state.PrinterPort, setup)
                          : CreateIC(state.PrinterDriver, state.PrinterDevice, state.PrinterPort, setup);
    if (!state.PrinterDC) {
        PrintError(owner, "Unable to print on " + state.PrinterDescription + RefusalParagraph());
        return false;
    }

    PrinterContext& dc = *state.PrinterDC;
    state.PrintableWidth = ToShort(dc.GetDeviceCaps(HORZRES));
    state.PrintableHeight = ToShort(dc.GetDeviceCaps(VERTRES));
    state.PixelsPerInchX = ToShort(dc.GetDeviceCaps(LOGPIXELSX));
    state.PixelsPerInchY = ToShort(dc.GetDeviceCaps(LOGPIXELSY));
    Point size;
    dc.Escape(GETPHYSPAGESIZE, 0, nullptr, &size);
    Point offset;
    dc.Escape(GETPRINTINGOFFSET, 0, nullptr, &offset);
    state.PhysicalWidth = ToShort(size.x);
    state.PhysicalHeight = ToShort(size.y);
    state.PrintingOffsetX = ToShort(offset.x);
    state.PrintingOffsetY = ToShort(offset.y);

    state.MinimumMargins[LeftMargin] = state.PrintingOffsetX;
    // What the printer cannot reach on the far side: paper 2550 wide, offset 50 and printable
    // width 2400 leave 100. A negative remainder counts as 0.
    state.MinimumMargins[RightMargin] =
        ToShort(std::max(0, state.PhysicalWidth - (state.PrintingOffsetX + state.PrintableWidth)));
    state.MinimumMargins[TopMargin] = state.PrintingOffsetY;
    state.MinimumMargins[BottomMargin] =
        ToShort(std::max(0, state.PhysicalHeight - (state.PrintingOffsetY + state.PrintableHeight)));

    const ChartSettings& settings = TheSettings();
    for (int side = LeftMargin; side <= BottomMargin; ++side) {
        const bool across = side == LeftMargin || side == RightMargin;
        const int pixels = MarginToPixels(settings.Margins[side], settings.MarginUnits,
                                          across ? state.PixelsPerInchX : state.PixelsPerInchY);
        // Stored margins count from the paper's edge, page margins from the printable area: 300
        // pixels with an unprintable strip of 50 become 250. A margin inside the strip becomes 0.
        state.PageMargins[side] = ToShort(std::max(0, pixels - state.MinimumMargins[side]));
    }
    return true;
}

// True does not mean that the user confirmed the dialog or that the page was measured; a failing
// OpenPrinter has shown its own message.
bool RunDriverSetup(QWidget* owner, std::vector<std::uint8_t>& dialogSetupData,
                    std::span<const std::uint8_t> fallback)
{
    PrinterState& state = ThePrinterState();
    std::optional<LoadedLibrary> library = LoadedLibrary::Load(DriverFileName(state.PrinterDriver));
    if (!library) {
        PrintError(owner,
                   "Unable to load printer driver. Please refer to the 'Troubleshooting' section in your User's Guide.");
        return false;
    }

    if (const auto extDeviceMode = reinterpret_cast<ExtDeviceModeFunction>(library->ProcAddress("ExtDeviceMode"))) {
        // The input is copied first: it may be the dialog's own block, which is
        // about to be made anew.
        std::vector<std::uint8_t> input;
        if (!dialogSetupData.empty() && BlockIsFor(dialogSetupData, state.PrinterDevice))
            input = dialogSetupData;
        else if (!fallback.empty() && BlockIsFor(fallback, state.PrinterDevice))
            input.assign(fallback.begin(), fallback.end());

        void* handle = &*library;
        // Mode 0 without an output block shows no dialog and only asks how many bytes the driver's
        // block takes.
        const int size = extDeviceMode(owner, handle, nullptr, state.PrinterDevice.c_str(), state.PrinterPort.c_str(),
                                       nullptr, nullptr, 0);
        if (size > 0) {
            // A block of the right size keeps its bytes. A new one starts as zeros, so if the
            // driver writes nothing its device name is empty and OpenPrinter passes it over for a
            // named printer.
            if (dialogSetupData.size() != static_cast<std::size_t>(size))
                dialogSetupData.assign(static_cast<std::size_t>(size), 0);
            // The driver reads as many bytes as its own block has; a shorter
            // block cannot be its own and is not handed over.
            const bool inputFits = input.size() >= static_cast<std::size_t>(size);
            extDeviceMode(owner, handle, dialogSetupData.data(), state.PrinterDevice.c_str(),
                          state.PrinterPort.c_str(), inputFits ? input.data() : nullptr, nullptr,
                          DM_PROMPT | DM_MODIFY | DM_COPY);
        }
    } else if (const auto deviceMode = reinterpret_cast<DeviceModeFunction>(library->ProcAddress("DeviceMode"))) {
        // This older entry point hands back no block, so dialogSetupData stays as it was.
        deviceMode(owner, &*library, state.PrinterDevice.c_str(), state.PrinterPort.c_str());
    }

    {
        const WaitCursor hourglass;
        // An information context is enough for measuring; it is deleted at once because only the
        // numbers in PrinterState are wanted.
        if (OpenPrinter(PrinterContextKind::Information, owner, dialogSetupData))
            DeleteDC(state.PrinterDC);
        // The driver's functions were fetched from this library, so it is let go only after the
        // last call to them, and still under the hourglass.
        library.reset();
    }
    return true;
}
