#pragma once

// The interface between the program and a printer driver, a shared library
// loaded by file name at run time (CUPS.DRV, PDF.DRV). Every driver exports
// ExtDeviceMode, the setup entry of the old drivers, and PrinterDriverEntry, a
// table of the functions that measure a page and run a print job.
//
// Besides plain C types and opaque pointers, two of the toolkit's objects cross
// the boundary: the window that owns the driver's setup dialog (QWidget*), which
// the dialog takes as its parent, and the paint device of a job's pages
// (QPaintDevice*), on which the program's own painter draws. Both sides use the
// one copy of the toolkit's shared libraries in the program's process, so a
// driver must be built with the same toolkit as the program, as the drivers are:
// in the same tree, with the same toolkit. PrinterDriverVersion checks the table
// only, not the toolkit. Plain C in their place would have to carry every drawing
// call of a page and a second way to parent a dialog, for drivers that are never
// built apart from the program.
//
// The setup block is the driver's own: it starts with the 32-byte, zero-padded
// device name and is otherwise opaque to the program, which only copies it and
// compares that name. This header does not describe any driver's fields.

#include <cstdint>

class QPaintDevice;
class QWidget;

// The device name at the head of every setup block, including its terminating zero.
inline constexpr int DeviceNameSize = 32;

// ExtDeviceMode modes, or-ed. Mode 0 asks for the size of the driver's block.
inline constexpr unsigned DM_UPDATE = 1; // store the settings as the driver's defaults for the device
inline constexpr unsigned DM_COPY = 2;   // write the output block
inline constexpr unsigned DM_PROMPT = 4; // show the driver's setup dialog
inline constexpr unsigned DM_MODIFY = 8; // start from the input block instead of the defaults

// The page of a printer as the driver lays it out for a setup block, in pixels of
// the driver's resolution. The printable area starts OffsetX, OffsetY pixels from
// the paper's top left corner.
struct DriverPageLayout {
    std::int32_t PrintableWidth = 0;
    std::int32_t PrintableHeight = 0;
    std::int32_t PhysicalWidth = 0;
    std::int32_t PhysicalHeight = 0;
    std::int32_t OffsetX = 0;
    std::int32_t OffsetY = 0;
    std::int32_t PixelsPerInchX = 0;
    std::int32_t PixelsPerInchY = 0;
};

// A document being spooled by a driver; only the driver knows what it holds.
struct DriverJob;

// Results of the job functions: 1 for success, or one of these failures. As
// given here they carry SpoolNotReported (the bit is set in every negative
// number); a driver that has shown the failure to the user itself clears it.
inline constexpr int SpoolError = -1;
inline constexpr int SpoolAppAbort = -2;
inline constexpr int SpoolUserAbort = -3;
inline constexpr int SpoolOutOfDisk = -4;
inline constexpr int SpoolOutOfMemory = -5;
inline constexpr int SpoolNotReported = 0x4000;

// Version 2 added FailureText.
inline constexpr std::uint32_t PrinterDriverVersion = 2;

struct PrinterDriverFunctions {
    std::uint32_t Version = PrinterDriverVersion;
    // Fills layout for the device on port with the setup block (null for the
    // driver's defaults; a block that is not the driver's own counts as null).
    // Gives 1, or 0 when the device cannot be used.
    int (*PageLayout)(const char* device, const char* port, const std::uint8_t* setup, std::uint32_t setupSize,
                      DriverPageLayout* layout) = nullptr;
    // Starts a document named jobName: makes its spool file and the first page.
    // Gives the job, or null with *result set to a failure.
    DriverJob* (*StartDocument)(const char* device, const char* port, const std::uint8_t* setup,
                                std::uint32_t setupSize, const char* jobName, int* result) = nullptr;
    // The paint device of the job's pages; a painter stays on it from the first
    // page to the end of the document.
    QPaintDevice* (*PageDevice)(DriverJob* job) = nullptr;
    // Ends the current page and starts the next one. The painter on the page
    // device stays active.
    int (*NewPage)(DriverJob* job) = nullptr;
    // Finishes the spool file, after the painter has ended, hands the document
    // over (to the print queue, or to its final file) and frees the job.
    int (*EndDocument)(DriverJob* job) = nullptr;
    // Throws the document away, after the painter has ended, and frees the job.
    void (*AbortDocument)(DriverJob* job) = nullptr;
    // Why the last job function that failed did so, in words for the user (the
    // folder that could not be made, the queue that refused the job, and the
    // system's reason), or null or empty when the driver has nothing to say
    // (a cancel, say). The text stays the driver's; the caller copies it.
    const char* (*FailureText)() = nullptr;
};

extern "C" {
// The exported entries, by these names.
using ExtDeviceModeFunction = int (*)(QWidget* owner, void* library, std::uint8_t* output, const char* device,
                                      const char* port, const std::uint8_t* input, const char* profile,
                                      unsigned mode);
using DeviceModeFunction = void (*)(QWidget* owner, void* library, const char* device, const char* port);
using PrinterDriverEntryFunction = const PrinterDriverFunctions* (*)();
// The driver of the desktop's print queues (CUPS.DRV) also exports
// DefaultQueueName: it writes the name of the desktop's default queue, cut to
// size - 1 bytes and ending in a zero, into name, and gives the name's full
// length, or 0 when there is no default queue.
using DefaultQueueNameFunction = std::uint32_t (*)(char* name, std::uint32_t size);
}
