// PDF.DRV, the built-in PDF printer: every job becomes a PDF file. With the
// port "FILE:" the driver asks for the file when the job starts, in a save
// dialog that offers the job's name in the folder a document was last written
// to (remembered in the driver's own section of win.ini, at first the user's
// documents folder);
// cancelling it cancels the job. A port that is an absolute folder path puts
// every document there under the job's name without asking, for scripts;
// another port puts it in the documents folder. The spool file is a hidden file
// in the document's folder, so the finished document only needs a rename and a
// full disk shows while the pages are written, not afterwards.

#include "platform/printing/drivers/drivermodel.h"
#include "platform/printing/drivers/spooljob.h"
#include "platform/privateprofile.h"

#include <QApplication>
#include <QFileDialog>

#include <QDir>
#include <QStandardPaths>

#include <cerrno>

#include <atomic>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr std::uint32_t PdfSignature = 0x50444650; // "PFDP" in memory: the PDF printer's blocks

// A file could be printed to the paper's edge, but a page laid out for it would
// then look like no printed page: the PDF printer keeps the unprintable border
// of a typical office printer, a quarter of an inch, in hundredths of a
// millimetre, so that the default margins frame the page as on paper.
constexpr std::int32_t OfficePrinterBorder = 635;

// The standard papers with that border on every side.
const std::vector<PaperSize>& PdfPapers()
{
    static const std::vector<PaperSize> papers = [] {
        std::vector<PaperSize> bordered = StandardPapers();
        for (PaperSize& paper : bordered)
            paper.Borders = {OfficePrinterBorder, OfficePrinterBorder, OfficePrinterBorder, OfficePrinterBorder};
        return bordered;
    }();
    return papers;
}

// The port on which the driver asks for the file.
constexpr std::string_view AskingPort = "FILE:";

// The driver's own section of win.ini and its key for the folder used last.
constexpr const char* DriverSection = "PDF.DRV";
constexpr const char* LastFolderKey = "LastFolder";

constexpr std::string_view SpoolPrefix = ".Ondulor-";
constexpr std::string_view SpoolSuffix = ".pdf.part";

std::filesystem::path DocumentsFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return documents.isEmpty() ? std::filesystem::path(QDir::homePath().toStdString())
                               : std::filesystem::path(documents.toStdString());
}

std::filesystem::path OutputFolder(const std::string& port)
{
    if (!port.empty() && port.front() == '/')
        return port;
    return DocumentsFolder();
}

std::filesystem::path SystemProfile()
{
    return GetWindowsDirectory() / "win.ini";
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

// The first name for the job in folder that no file has: the job's name, then
// with a number.
std::optional<std::filesystem::path> FreeDocumentName(const std::filesystem::path& folder, const std::string& jobName)
{
    const std::string base = FileNameOf(jobName);
    std::error_code error;
    for (int number = 1; number < 1000; ++number) {
        const std::string name = number == 1 ? base + ".pdf" : base + " (" + std::to_string(number) + ").pdf";
        if (!std::filesystem::exists(folder / name, error))
            return folder / name;
    }
    return std::nullopt;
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

// Remembers the folder of a document just written as the one the save dialog
// offers next; a folder where no file could be written is never offered again.
// A folder that cannot be remembered costs the user a click next time, not this
// document.
void RememberFolderOf(const std::filesystem::path& document)
{
    ProfileFile profile = ProfileFile::Load(SystemProfile());
    const std::string folder = document.parent_path().string();
    if (profile.ReadString(DriverSection, LastFolderKey, "") != folder) {
        profile.Write(DriverSection, LastFolderKey, folder);
        profile.Save();
    }
}

class PdfDriver final : public DriverModel {
public:
    std::uint32_t Signature() const override { return PdfSignature; }

    std::optional<DriverSetupBlock> Defaults(const std::string& device, const std::string& /*port*/) const override
    {
        DriverSetupBlock block;
        block.DeviceName = BlockDeviceName(device);
        UsePaper(block, *FindPaper(PdfPapers(), DefaultStandardPaper().Media));
        return block;
    }

    std::vector<PaperSize> Papers(const std::string& /*device*/) const override { return PdfPapers(); }

    std::vector<DriverOption> Options(const std::string& /*device*/) const override { return {}; }

    int ChooseDocument(const std::string& port, const std::string& jobName,
                       std::filesystem::path& document) const override
    {
        if (port != AskingPort)
            return 1;
        const ProfileFile profile = ProfileFile::Load(SystemProfile());
        const std::string remembered = profile.ReadString(DriverSection, LastFolderKey, "");
        std::error_code error;
        const std::filesystem::path folder =
            !remembered.empty() && remembered.front() == '/' && std::filesystem::is_directory(remembered, error)
                ? std::filesystem::path(remembered)
                : DocumentsFolder();
        const std::filesystem::path offered = FreeDocumentName(folder, jobName).value_or(folder / "Untitled.pdf");

        QFileDialog dialog(QApplication::activeWindow(), "Print to File", QString::fromStdString(offered.string()),
                           "PDF documents (*.pdf)");
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setDefaultSuffix("pdf");
        dialog.selectFile(QString::fromStdString(offered.string()));
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return SpoolAppAbort;
        document = std::filesystem::path(dialog.selectedFiles().front().toStdString());
        return 1;
    }

    std::optional<std::filesystem::path> SpoolFile(const std::string& /*device*/, const std::string& port,
                                                   const std::string& /*jobName*/,
                                                   const std::filesystem::path& document) const override
    {
        static std::atomic<unsigned> counter = 0;
        const std::filesystem::path folder = document.empty() ? OutputFolder(port) : document.parent_path();
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        if (error) {
            SetDriverFailure("The folder " + folder.string() + " cannot be made: " + error.message() + ".");
            return std::nullopt;
        }
        if (!std::filesystem::is_directory(folder, error)) {
            SetDriverFailure("The folder " + folder.string() + " is not a folder.");
            return std::nullopt;
        }
        RemoveLeftoverSpoolFiles(folder, SpoolPrefix, SpoolSuffix);
        return folder / (std::string(SpoolPrefix) + std::to_string(::getpid()) + "-" + std::to_string(++counter) +
                         std::string(SpoolSuffix));
    }

    // The spool file is renamed into the document.
    SpoolFileAccess SpoolAccess() const override { return SpoolFileAccess::LikeASavedFile; }

    int Deliver(const std::filesystem::path& spoolFile, const std::string& /*device*/, const std::string& port,
                const DriverSetupBlock& /*block*/, const std::string& jobName,
                const std::filesystem::path& document) const override
    {
        // The file the user chose replaces one of that name: the save dialog has
        // asked whether it may.
        if (!document.empty()) {
            if (::rename(spoolFile.c_str(), document.c_str()) == 0) {
                RememberFolderOf(document);
                return 1;
            }
            SetDriverFailure("The document cannot be saved as " + document.string() + ": " +
                             SystemErrorText(errno) + ".");
            return SpoolError | SpoolNotReported;
        }
        const std::filesystem::path folder = OutputFolder(port);
        // An existing document is never replaced: the new one gets a number.
        // Another job may take a free name first; then the next one is tried.
        for (int attempt = 0; attempt < 1000; ++attempt) {
            const auto target = FreeDocumentName(folder, jobName);
            if (!target)
                break;
            if (MoveWithoutReplacing(spoolFile, *target))
                return 1;
            if (errno != EEXIST) {
                SetDriverFailure("The document cannot be saved as " + target->string() + ": " +
                                 SystemErrorText(errno) + ".");
                return SpoolError | SpoolNotReported;
            }
        }
        SetDriverFailure("The folder " + folder.string() + " has no free name left for " + FileNameOf(jobName) + ".");
        return SpoolError | SpoolNotReported;
    }
};

} // namespace

ONDULOR_EXPORT_PRINTER_DRIVER(PdfDriver)
