// A printer driver for the tests, with known metrics: US letter at 300 pixels
// per inch (2550 × 3300 pixels) with a printable area 75 pixels in from every
// edge, unless a setup block of its own says otherwise. Its block is the device
// name, then eight 32-bit numbers: paper width and height, printing offset x and
// y, printable width and height, resolution x and y. Its "setup dialog" shows
// nothing: it turns the page a quarter, as a user choosing landscape would.
// Every call is written to a log the tests read through TestDriverLog.
//
// Built three times: with ExtDeviceMode, with DeviceMode only, and with neither.

#include "platform/printing/printerdriver.h"

#include <array>
#include <cstring>
#include <string>

namespace {

constexpr std::uint32_t BlockSize = 64;
using Metrics = std::array<std::int32_t, 8>;
constexpr Metrics DefaultMetrics = {2550, 3300, 75, 75, 2400, 3150, 300, 300};

std::string& Log()
{
    static std::string log;
    return log;
}

std::string NameOf(const std::uint8_t* block)
{
    if (block == nullptr)
        return "none";
    return std::string(reinterpret_cast<const char*>(block), strnlen(reinterpret_cast<const char*>(block), 32));
}

Metrics MetricsOf(const std::uint8_t* block)
{
    if (block == nullptr)
        return DefaultMetrics;
    Metrics metrics{};
    std::memcpy(metrics.data(), block + 32, sizeof metrics);
    return metrics;
}

[[maybe_unused]] void Write(std::uint8_t* block, const char* device, const Metrics& metrics)
{
    std::memset(block, 0, BlockSize);
    std::strncpy(reinterpret_cast<char*>(block), device, 31);
    std::memcpy(block + 32, metrics.data(), sizeof metrics);
}

int PageLayout(const char* device, const char* /*port*/, const std::uint8_t* setup, std::uint32_t size,
               DriverPageLayout* layout)
{
    Log() += "Layout(" + NameOf(setup) + ")";
    const bool own = setup != nullptr && size == BlockSize && NameOf(setup) == std::string(device).substr(0, 31);
    const Metrics m = MetricsOf(own ? setup : nullptr);
    *layout = {m[4], m[5], m[0], m[1], m[2], m[3], m[6], m[7]};
    return 1;
}

const PrinterDriverFunctions Functions = {PrinterDriverVersion, PageLayout};

} // namespace

#define EXPORTED extern "C" __attribute__((visibility("default")))

EXPORTED const char* TestDriverLog()
{
    return Log().c_str();
}

EXPORTED void TestDriverClearLog()
{
    Log().clear();
}

EXPORTED const PrinterDriverFunctions* PrinterDriverEntry()
{
    return &Functions;
}

#if defined(TEST_DRIVER_EXT_DEVICE_MODE)
EXPORTED int ExtDeviceMode(QWidget* /*owner*/, void* /*library*/, std::uint8_t* output, const char* device,
                           const char* port, const std::uint8_t* input, const char* /*profile*/, unsigned mode)
{
    Log() += "ExtDeviceMode(" + std::to_string(mode) + "," + device + "," + port + "," + NameOf(input) + ")";
    if (mode == 0)
        return BlockSize;
    Metrics m = MetricsOf((mode & DM_MODIFY) != 0 ? input : nullptr);
    if ((mode & DM_PROMPT) != 0) {
        std::swap(m[0], m[1]);
        std::swap(m[2], m[3]);
        std::swap(m[4], m[5]);
        std::swap(m[6], m[7]);
    }
    if ((mode & DM_COPY) != 0 && output != nullptr)
        Write(output, device, m);
    return 1;
}
#endif

#if defined(TEST_DRIVER_DEVICE_MODE)
EXPORTED void DeviceMode(QWidget* /*owner*/, void* /*library*/, const char* device, const char* port)
{
    Log() += std::string("DeviceMode(") + device + "," + port + ")";
}
#endif
