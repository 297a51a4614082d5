// A slow printer for the real-window tests: the program's PDF printer (PDF.DRV
// beside this file), whose every page end waits while the file named by
// ONDULOR_SLOW_PRINT_HOLD exists, handling the program's events meanwhile as a
// busy spooler would let it, so that a test can look at the program while its
// print job runs. It waits at most HoldLimit.

#include "platform/printing/printerdriver.h"

#include <QCoreApplication>

#include <chrono>
#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>
#include <thread>

namespace {

constexpr auto HoldLimit = std::chrono::seconds(30);
constexpr auto HoldPoll = std::chrono::milliseconds(20);

void* PdfLibrary()
{
    static void* library = [] {
        Dl_info self{};
        if (::dladdr(reinterpret_cast<void*>(&PdfLibrary), &self) == 0 || self.dli_fname == nullptr)
            return static_cast<void*>(nullptr);
        const std::filesystem::path pdf = std::filesystem::path(self.dli_fname).parent_path() / "PDF.DRV";
        return ::dlopen(pdf.c_str(), RTLD_NOW | RTLD_LOCAL);
    }();
    return library;
}

const PrinterDriverFunctions* PdfFunctions()
{
    static const PrinterDriverFunctions* functions = [] {
        auto entry = reinterpret_cast<PrinterDriverEntryFunction>(
            PdfLibrary() != nullptr ? ::dlsym(PdfLibrary(), "PrinterDriverEntry") : nullptr);
        return entry != nullptr ? entry() : nullptr;
    }();
    return functions;
}

void WaitWhileHeld()
{
    const char* hold = std::getenv("ONDULOR_SLOW_PRINT_HOLD");
    if (hold == nullptr)
        return;
    const auto end = std::chrono::steady_clock::now() + HoldLimit;
    std::error_code error;
    while (std::filesystem::exists(hold, error) && std::chrono::steady_clock::now() < end) {
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(HoldPoll);
    }
}

int SlowNewPage(DriverJob* job)
{
    WaitWhileHeld();
    return PdfFunctions()->NewPage(job);
}

int SlowEndDocument(DriverJob* job)
{
    WaitWhileHeld();
    return PdfFunctions()->EndDocument(job);
}

} // namespace

extern "C" __attribute__((visibility("default"))) int ExtDeviceMode(QWidget* owner, void* library, std::uint8_t* output,
                                                                    const char* device, const char* port,
                                                                    const std::uint8_t* input, const char* profile,
                                                                    unsigned mode)
{
    auto real = reinterpret_cast<ExtDeviceModeFunction>(PdfLibrary() != nullptr ? ::dlsym(PdfLibrary(), "ExtDeviceMode")
                                                                                : nullptr);
    return real != nullptr ? real(owner, library, output, device, port, input, profile, mode) : -1;
}

extern "C" __attribute__((visibility("default"))) const PrinterDriverFunctions* PrinterDriverEntry()
{
    static const PrinterDriverFunctions* slow = []() -> const PrinterDriverFunctions* {
        if (PdfFunctions() == nullptr)
            return nullptr;
        static PrinterDriverFunctions functions = *PdfFunctions();
        functions.NewPage = SlowNewPage;
        functions.EndDocument = SlowEndDocument;
        return &functions;
    }();
    return slow;
}
