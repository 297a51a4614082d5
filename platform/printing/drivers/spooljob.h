#pragma once

// One document being spooled by a driver: a PDF file written page by page at the
// driver's resolution, its pages laid out as the driver measured them (the paint
// area is the printable area). The file is new for every job, never one that
// already exists. A page begins with the first
// drawing after the page before it ended, so the file holds no blank page after
// the last one. A failed write, such as a full disk, ends the job with
// SpoolOutOfDisk or SpoolError, both marked as not yet shown to the user, and the
// half-written file is removed. What becomes of a finished file is the driver's.

#include "platform/printing/drivers/deferredpagedevice.h"
#include "platform/printing/printerdriver.h"

#include <QFile>
#include <QPdfWriter>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

// Removes the spool files named prefix...suffix in folder that jobs of the
// program left there when they were killed: the user's own plain files that
// no running job holds (every job locks its spool file while it lives).
void RemoveLeftoverSpoolFiles(const std::filesystem::path& folder, std::string_view prefix, std::string_view suffix);

// Who may read a spool file. One that becomes the user's document is made as any
// file they save, their umask (and the folder's default access list) deciding;
// one that waits in a shared folder for a queue is the user's alone, since the
// pages hold a person's name and birthday.
enum class SpoolFileAccess { LikeASavedFile, OwnerOnly };

class SpoolJob final {
public:
    // The job writing to a new file at path, or null with result set to a failure.
    // A failure names the file shownAs, the one the user chose and knows the job
    // by, rather than the hidden spool file; path itself when shownAs is empty.
    static std::unique_ptr<SpoolJob> Start(const std::filesystem::path& path, const std::filesystem::path& shownAs,
                                           const DriverPageLayout& layout, const std::string& title,
                                           SpoolFileAccess access, int& result);
    ~SpoolJob();
    SpoolJob(const SpoolJob&) = delete;
    SpoolJob& operator=(const SpoolJob&) = delete;

    QPaintDevice* Device() { return &Pages; }
    const std::filesystem::path& Path() const { return FilePath; }

    // Ends the page; the next one begins when it is drawn on. 1 or a failure.
    int NewPage();
    // Flushes the finished file to the disk, once the painter on it has ended;
    // 1 or a failure, after which the file is gone. The file stays open (and
    // locked) until Discard, so that it is in use until it is handed over.
    int Finish();
    // Closes the file and removes it under its spool name.
    void Discard();

private:
    SpoolJob(const std::filesystem::path& path, const std::filesystem::path& shownAs, const DriverPageLayout& layout,
             const std::string& title);
    // The failure of the last write, or 1 when everything reached the file.
    int WriteResult();

    std::filesystem::path FilePath;
    std::filesystem::path ShownPath; // the file a failure names
    QFile File;
    QPdfWriter Writer;
    DeferredPageDevice Pages{Writer};
    bool Open = false;
};
