#include "platform/printing/drivers/spooljob.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>

#include <cerrno>
#include <unistd.h>

namespace {

// The failure of a write that stopped with errno: no room left on the disk, in
// the user's quota or within the file size the process may write all mean that
// the spool file does not fit.
int WriteFailure()
{
    const bool noRoom = errno == ENOSPC || errno == EDQUOT || errno == EFBIG;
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

SpoolJob::SpoolJob(const std::filesystem::path& path, const DriverPageLayout& layout, const std::string& title)
    : FilePath(path), File(QString::fromStdString(path.string())), Writer(&File)
{
    Writer.setResolution(layout.PixelsPerInchX);
    Writer.setPageLayout(PdfPageLayout(layout));
    Writer.setTitle(QString::fromStdString(title));
    Writer.setCreator("Ondulor");
}

std::unique_ptr<SpoolJob> SpoolJob::Start(const std::filesystem::path& path, const DriverPageLayout& layout,
                                          const std::string& title, int& result)
{
    std::unique_ptr<SpoolJob> job(new SpoolJob(path, layout, title));
    errno = 0;
    // The pages hold a person's name and birthday: only the user may read them.
    if (!job->File.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        result = WriteFailure();
        return nullptr;
    }
    job->Open = true;
    result = 1;
    return job;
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
    return WriteFailure();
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
        result = WriteFailure();
    if (result < 0) {
        Discard();
        return result;
    }
    File.close();
    Open = false;
    return 1;
}

void SpoolJob::Discard()
{
    File.close();
    Open = false;
    std::error_code error;
    std::filesystem::remove(FilePath, error);
}
