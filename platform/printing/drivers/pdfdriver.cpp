// PDF.DRV, the built-in PDF printer: every job becomes a PDF file named after
// the job. The port "FILE:" puts it in the user's documents folder; a port that
// is an absolute folder path puts it there. The spool file is a hidden file in
// that same folder, so the finished document only needs a rename and a full
// disk shows while the pages are written, not afterwards.

#include "platform/printing/drivers/drivermodel.h"
#include "platform/printing/drivers/spooljob.h"

#include <QDir>
#include <QStandardPaths>

#include <cerrno>

#include <atomic>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr std::uint32_t PdfSignature = 0x50444650; // "PFDP" in memory: the PDF printer's blocks

std::filesystem::path OutputFolder(const std::string& port)
{
    if (!port.empty() && port.front() == '/')
        return port;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return documents.isEmpty() ? std::filesystem::path(QDir::homePath().toStdString()) : std::filesystem::path(documents.toStdString());
}

// A job name as a file name: characters a file name cannot or should not hold
// become blanks, runs of blanks one blank.
std::string FileNameOf(const std::string& jobName)
{
    std::string name;
    for (const char c : jobName) {
        const bool unsafe = static_cast<unsigned char>(c) < 32 || std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos;
        const char put = unsafe ? ' ' : c;
        if (put == ' ' && (name.empty() || name.back() == ' '))
            continue;
        name += put;
    }
    while (!name.empty() && (name.back() == ' ' || name.back() == '.'))
        name.pop_back();
    return name.empty() ? std::string("Untitled") : name;
}

// Gives the spool file its final name, never replacing a file of that name,
// even one made a moment ago by another job. A folder whose file system cannot
// refuse to replace in a rename gets a hard link instead.
bool MoveWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to)
{
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    return ::link(from.c_str(), to.c_str()) == 0;
}

class PdfDriver final : public DriverModel {
public:
    std::uint32_t Signature() const override { return PdfSignature; }

    std::optional<DriverSetupBlock> Defaults(const std::string& device, const std::string& /*port*/) const override
    {
        DriverSetupBlock block;
        block.DeviceName = BlockDeviceName(device);
        UsePaper(block, DefaultStandardPaper());
        return block;
    }

    std::vector<PaperSize> Papers(const std::string& /*device*/) const override { return StandardPapers(); }

    std::vector<DriverOption> Options(const std::string& /*device*/) const override { return {}; }

    std::optional<std::filesystem::path> SpoolFile(const std::string& /*device*/, const std::string& port,
                                                   const std::string& /*jobName*/) const override
    {
        static std::atomic<unsigned> counter = 0;
        const std::filesystem::path folder = OutputFolder(port);
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        if (!std::filesystem::is_directory(folder, error))
            return std::nullopt;
        return folder / (".Ondulor-" + std::to_string(::getpid()) + "-" + std::to_string(++counter) + ".pdf.part");
    }

    int Deliver(const std::filesystem::path& spoolFile, const std::string& /*device*/, const std::string& port,
                const DriverSetupBlock& /*block*/, const std::string& jobName) const override
    {
        const std::filesystem::path folder = OutputFolder(port);
        const std::string base = FileNameOf(jobName);
        std::error_code error;
        // An existing document is never replaced: the new one gets a number.
        for (int number = 1; number < 1000; ++number) {
            const std::string name = number == 1 ? base + ".pdf" : base + " (" + std::to_string(number) + ").pdf";
            const std::filesystem::path target = folder / name;
            if (std::filesystem::exists(target, error))
                continue;
            if (MoveWithoutReplacing(spoolFile, target))
                return 1;
            if (errno != EEXIST)
                return SpoolError | SpoolNotReported;
        }
        return SpoolError | SpoolNotReported;
    }
};

} // namespace

ONDULOR_EXPORT_PRINTER_DRIVER(PdfDriver)
