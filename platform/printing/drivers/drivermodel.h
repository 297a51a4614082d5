#pragma once

// What sets one of this platform's printer drivers apart from another: its
// signature in the setup block, its defaults for a device, the papers and
// choices it offers, and what becomes of a finished spool file. The common part,
// here, answers ExtDeviceMode and the job functions of printerdriver.h the same
// way for every driver, so each driver module only says what is its own.
//
// A setup block is used only when it parses as the driver's own and names the
// device; anything else counts as no block, and the driver's defaults apply:
// the settings stored for the device by ExtDeviceMode's DM_UPDATE, in section
// "device,port" of win.ini, over the driver's own.

#include "platform/printing/drivers/driverfailure.h"
#include "platform/printing/drivers/driversetupblock.h"
#include "platform/printing/drivers/driversetupdialog.h"
#include "platform/printing/drivers/papersize.h"
#include "platform/printing/printerdriver.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class SpoolJob;
enum class SpoolFileAccess;

class DriverModel {
public:
    virtual ~DriverModel() = default;

    virtual std::uint32_t Signature() const = 0;
    // The defaults for device on port, or nullopt when the device cannot be used.
    virtual std::optional<DriverSetupBlock> Defaults(const std::string& device, const std::string& port) const = 0;
    virtual std::vector<PaperSize> Papers(const std::string& device) const = 0;
    virtual std::vector<DriverOption> Options(const std::string& device) const = 0;
    // The file a new job becomes, when the driver asks the user for it (empty
    // when it does not); 1, or SpoolAppAbort when the user cancelled the job.
    virtual int ChooseDocument(const std::string& /*port*/, const std::string& /*jobName*/,
                               std::filesystem::path& /*document*/) const
    {
        return 1;
    }
    // Where the spool file of a new job goes, or nullopt (after SetDriverFailure)
    // when it cannot be made.
    virtual std::optional<std::filesystem::path> SpoolFile(const std::string& device, const std::string& port,
                                                           const std::string& jobName,
                                                           const std::filesystem::path& document) const = 0;
    // Who may read the spool file of a job: the user alone, unless the driver
    // makes it the document itself.
    virtual SpoolFileAccess SpoolAccess() const;
    // Hands the finished spool file over; 1 or a failure (after
    // SetDriverFailure). The file is removed afterwards unless it has become the
    // document itself.
    virtual int Deliver(const std::filesystem::path& spoolFile, const std::string& device, const std::string& port,
                        const DriverSetupBlock& block, const std::string& jobName,
                        const std::filesystem::path& document) const = 0;

    // The defaults with the settings stored for the device on port.
    std::optional<DriverSetupBlock> StoredDefaults(const std::string& device, const std::string& port) const;
    // Stores the settings of block as the defaults of the device on port; false
    // when the system profile could not be written.
    bool StoreDefaults(const std::string& device, const std::string& port, const DriverSetupBlock& block) const;

    // The block to use: setup when it is the driver's own for device, else the
    // stored defaults; nullopt when the device cannot be used.
    std::optional<DriverSetupBlock> EffectiveBlock(const std::string& device, const std::string& port,
                                                   const std::uint8_t* setup, std::uint32_t setupSize) const;

    int ExtDeviceMode(QWidget* owner, std::uint8_t* output, const char* device, const char* port,
                      const std::uint8_t* input, unsigned mode) const;
    int PageLayout(const char* device, const char* port, const std::uint8_t* setup, std::uint32_t setupSize,
                   DriverPageLayout* layout) const;
    DriverJob* StartDocument(const char* device, const char* port, const std::uint8_t* setup,
                             std::uint32_t setupSize, const char* jobName, int* result) const;
};

// The job functions of printerdriver.h that every driver shares.
QPaintDevice* DriverJobDevice(DriverJob* job);
int DriverJobNewPage(DriverJob* job);
int DriverJobEnd(DriverJob* job);
void DriverJobAbort(DriverJob* job);

// The two entries every driver module exports, answered by the module's one
// driver of type DriverType: ExtDeviceMode, and PrinterDriverEntry with the page
// layout and the job functions. A driver module ends with this line.
#define ONDULOR_EXPORT_PRINTER_DRIVER(DriverType)                                                               \
    namespace {                                                                                                 \
    const DriverType& ModuleDriver()                                                                            \
    {                                                                                                           \
        static const DriverType driver;                                                                         \
        return driver;                                                                                          \
    }                                                                                                           \
    int ModulePageLayout(const char* device, const char* port, const std::uint8_t* setup, std::uint32_t size,  \
                         DriverPageLayout* layout)                                                              \
    {                                                                                                           \
        return ModuleDriver().PageLayout(device, port, setup, size, layout);                                    \
    }                                                                                                           \
    DriverJob* ModuleStartDocument(const char* device, const char* port, const std::uint8_t* setup,            \
                                   std::uint32_t size, const char* jobName, int* result)                        \
    {                                                                                                           \
        return ModuleDriver().StartDocument(device, port, setup, size, jobName, result);                        \
    }                                                                                                           \
    const PrinterDriverFunctions ModuleFunctions = {PrinterDriverVersion, ModulePageLayout, ModuleStartDocument, \
                                                    DriverJobDevice,      DriverJobNewPage, DriverJobEnd,        \
                                                    DriverJobAbort,       DriverFailureText};                    \
    }                                                                                                           \
    extern "C" __attribute__((visibility("default"))) int ExtDeviceMode(                                        \
        QWidget* owner, void* /*library*/, std::uint8_t* output, const char* device, const char* port,          \
        const std::uint8_t* input, const char* /*profile*/, unsigned mode)                                      \
    {                                                                                                           \
        return ModuleDriver().ExtDeviceMode(owner, output, device, port, input, mode);                          \
    }                                                                                                           \
    extern "C" __attribute__((visibility("default"))) const PrinterDriverFunctions* PrinterDriverEntry()       \
    {                                                                                                           \
        return &ModuleFunctions;                                                                                \
    }
