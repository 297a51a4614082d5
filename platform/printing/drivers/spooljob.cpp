#include "platform/printing/drivers/spooljob.h"

#include "platform/leftoverfiles.h"
#include "platform/printing/drivers/driverfailure.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The failure of a write that stopped with errno: no room left on the disk, in
// the user's quota or within the file size the process may write all mean that
// the spool file does not fit.
int WriteFailure(const std::filesystem::path& path)
{
    const int error = errno;
    const bool noRoom = error == ENOSPC || error == EDQUOT || error == EFBIG;
    SetDriverFailure("The print file " + path.string() + " cannot be written" +
                     (error != 0 ? ": " + SystemErrorText(error) + "." : "."));
    return (noRoom ? SpoolOutOfDisk : SpoolError) | SpoolNotReported;
}

QPageLayout PdfPageLayout(const DriverPageLayout& layout)
{
    const auto points = [&](std::int32_t pixels, std::int32_t resolution) { return pixels * 72.0 / resolution; };
    const int rx = layout.PixelsPerInchX;
    const int ry = layout.PixelsPerInchY;
    const double width = points(layout.PhysicalWidth, rx);
    const double height = points(layout.PhysicalHeight, ry);
    const QMarginsF margins(points(layout.OffsetX, rx), points(layout.OffsetY, ry),
                            points(layout.PhysicalWidth - layout.OffsetX - layout.PrintableWidth, rx),
                            points(layout.PhysicalHeight - layout.OffsetY - layout.PrintableHeight, ry));
    // A page size is always given upright; a wide page is an upright one turned.
    const bool wide = width > height;
    const QPageSize size(wide ? QSizeF(height, width) : QSizeF(width, height), QPageSize::Point, QString(),
                         QPageSize::ExactMatch);
    return QPageLayout(size, wide ? QPageLayout::Landscape : QPageLayout::Portrait, margins, QPageLayout::Point);
}

} // namespace

SpoolJob::SpoolJob(const std::filesystem::path& path, const std::filesystem::path& shownAs,
                   const DriverPageLayout& layout, const std::string& title)
    : FilePath(path), ShownPath(shownAs.empty() ? path : shownAs), File(QString::fromStdString(path.string())),
      Writer(&File)
{
    Writer.setResolution(layout.PixelsPerInchX);
    Writer.setPageLayout(PdfPageLayout(layout));
    Writer.setTitle(QString::fromStdString(title));
    Writer.setCreator("Ondulor");
}

std::unique_ptr<SpoolJob> SpoolJob::Start(const std::filesystem::path& path, const std::filesystem::path& shownAs,
                                          const DriverPageLayout& layout, const std::string& title,
                                          SpoolFileAccess access, int& result)
{
    std::unique_ptr<SpoolJob> job(new SpoolJob(path, shownAs, layout, title));
    errno = 0;
    constexpr QIODevice::OpenMode mode = QIODevice::WriteOnly | QIODevice::NewOnly;
    // Without permissions of its own the file is created as 0666 less the umask.
    const bool opened = access == SpoolFileAccess::OwnerOnly
                            ? job->File.open(mode, QFileDevice::ReadOwner | QFileDevice::WriteOwner)
                            : job->File.open(mode);
    if (!opened) {
        result = WriteFailure(job->ShownPath);
        return nullptr;
    }
    job->Open = true;
    // The lock tells a later job that this file is in use: a spool file that
    // nobody holds locked is the leftover of a job that was killed.
    ::flock(job->File.handle(), LOCK_EX | LOCK_NB);
    result = 1;
    return job;
}

void RemoveLeftoverSpoolFiles(const std::filesystem::path& folder, std::string_view prefix, std::string_view suffix)
{
    RemoveUnlockedLeftovers(folder, [prefix, suffix](std::string_view name) {
        return name.starts_with(prefix) && name.ends_with(suffix) && name.size() > prefix.size() + suffix.size();
    });
}

SpoolJob::~SpoolJob()
{
    if (Open)
        Discard();
}

int SpoolJob::WriteResult()
{
    errno = 0;
    if (File.flush() && File.error() == QFileDevice::NoError)
        return 1;
    return WriteFailure(ShownPath);
}

int SpoolJob::NewPage()
{
    Pages.EndPage();
    if (!Pages.PagesBegun())
        return SpoolError | SpoolNotReported;
    // A failed page leaves the file to the driver's abort, which comes next.
    return WriteResult();
}

int SpoolJob::Finish()
{
    int result = Pages.PagesBegun() ? WriteResult() : (SpoolError | SpoolNotReported);
    // The document only takes its name once every byte is on the disk: a file
    // system that finds no room only when the data goes out (over the network,
    // say) reports it here, and a crash after the rename cannot leave a document
    // that looks finished but is not.
    errno = 0;
    if (result > 0 && ::fsync(File.handle()) != 0)
        result = WriteFailure(ShownPath);
    if (result < 0) {
        Discard();
        return result;
    }
    // The file stays open, and locked, until the driver has handed it over.
    return 1;
}

void SpoolJob::Discard()
{
    File.close();
    Open = false;
    std::error_code error;
    std::filesystem::remove(FilePath, error);
}
