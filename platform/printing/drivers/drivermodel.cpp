/*
 * Answers setup requests and runs print jobs for whichever driver derives from DriverModel. Both
 * paths first settle on one setup block through EffectiveBlock: the caller's, if it belongs to
 * this driver and device, else the driver's defaults overlaid with win.ini. A job then goes from
 * StartDocument, which opens the spool file, through drawing and page ends to DriverJobEnd, which
 * hands the file to the driver's Deliver, or to DriverJobAbort, which drops it. Either of these
 * two destroys the job, so just one of them may be called, and once.
 */
#include "platform/printing/drivers/drivermodel.h"

#include "platform/printing/drivers/blocklayout.h"
#include "platform/printing/drivers/spooljob.h"
#include "platform/privateprofile.h"

#include <memory>
#include <span>

// A job as the program holds it: the spool file and what is needed to hand it over.
struct DriverJob {
    // Borrowed, not owned: DriverJobEnd calls Deliver through it, so the driver must outlive its
    // jobs.
    const DriverModel* Model = nullptr;
    std::unique_ptr<SpoolJob> Spool;
    std::string Device;
    std::string Port;
    DriverSetupBlock Block;
    std::string Name;
    std::filesystem::path Document; // the file the user chose, if the driver asked
};

namespace {

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;

std::string Text(const char* text)
{
    return text != nullptr ? std::string(text) : std::string();
}

std::filesystem::path SystemProfile()
{
    return GetWindowsDirectory() / "win.ini";
}

} // namespace

std::optional<DriverSetupBlock> DriverModel::StoredDefaults(const std::string& device, const std::string& port) const
{
    std::optional<DriverSetupBlock> block = Defaults(device, port);
    if (!block)
        return block;
    // The section name is built as in StoreDefaults, and the two must stay alike, key names
    // included, or stored settings are no longer found.
    const ProfileFile profile = ProfileFile::Load(SystemProfile());
    const std::string section = device + "," + port;
    // Each stored setting is taken only when it is one the driver offers.
    const std::vector<PaperSize> papers = Papers(device);
    if (const PaperSize* paper = FindPaper(papers, profile.ReadString(section, "Paper", "")))
        UsePaper(*block, *paper);
    const int orientation = profile.ReadInt(section, "Orientation", 0);
    if (orientation == PortraitOrientation || orientation == LandscapeOrientation)
        block->Orientation = static_cast<std::uint16_t>(orientation);
    const int resolution = profile.ReadInt(section, "Resolution", 0);
    // The comparison is made in int, before narrowing to 16 bits, so a stored 66136 is not
    // mistaken for 600.
    for (const std::uint16_t offered : DriverResolutions)
        if (resolution == offered)
            block->Resolution = offered;
    // Asking for the key first tells an empty stored value, which replaces the driver's own
    // options, from a missing one, which leaves them.
    if (profile.HasKey(section, "Options"))
        block->Options = profile.ReadString(section, "Options", "", SetupOptionsSize);
    return block;
}

bool DriverModel::StoreDefaults(const std::string& device, const std::string& port,
                                const DriverSetupBlock& block) const
{
    ProfileFile profile = ProfileFile::Load(SystemProfile());
    const std::string section = device + "," + port;
    profile.Write(section, "Paper", block.Media);
    profile.Write(section, "Orientation", std::to_string(block.Orientation));
    profile.Write(section, "Resolution", std::to_string(block.Resolution));
    profile.Write(section, "Options", block.Options);
    return profile.Save();
}

// A block from another driver or for another device is not an error; it falls through to the
// stored defaults. Defaults put the name through BlockDeviceName, so device goes through it too
// before the two are compared.
std::optional<DriverSetupBlock> DriverModel::EffectiveBlock(const std::string& device, const std::string& port,
                                                            const std::uint8_t* setup, std::uint32_t setupSize) const
{
    if (setup != nullptr) {
        auto block = ParseSetupBlock(std::span(setup, setupSize), Signature());
        if (block && block->DeviceName == BlockDeviceName(device))
            return block;
    }
    return StoredDefaults(device, port);
}

int DriverModel::ExtDeviceMode(QWidget* owner, std::uint8_t* output, const char* device, const char* port,
                               const std::uint8_t* input, unsigned mode) const
{
    // Mode 0 asks only for the size. No buffer length is passed in the other modes, so output, and
    // input under DM_MODIFY, must each have SetupBlockSize bytes.
    if (mode == 0)
        return static_cast<int>(SetupBlockSize);
    const std::string deviceName = Text(device);
    const std::string portName = Text(port);
    // The input block's size is the driver's own; a block of another size or
    // driver fails to parse and the defaults are used.
    std::optional<DriverSetupBlock> block =
        EffectiveBlock(deviceName, portName, (mode & DM_MODIFY) != 0 ? input : nullptr,
                       static_cast<std::uint32_t>(SetupBlockSize));
    if (!block)
        return -1;
    int answer = IDOK;
    if ((mode & DM_PROMPT) != 0) {
        DriverSetupDialog dialog(owner, QString("Setup: %1").arg(QString::fromStdString(deviceName)), *block,
                                 Papers(deviceName), Options(deviceName));
        if (dialog.exec() == QDialog::Accepted)
            block = dialog.EditedBlock();
        else
            answer = IDCANCEL;
    }
    // This runs after a cancelled dialog as well; block then still holds the settings the dialog
    // opened with, and the caller tells the cases apart by the answer.
    if ((mode & DM_COPY) != 0 && output != nullptr) {
        const std::vector<std::uint8_t> bytes = SerialiseSetupBlock(*block, Signature());
        std::copy(bytes.begin(), bytes.end(), output);
    }
    // A cancelled dialog changes nothing, so there is nothing to store.
    if ((mode & DM_UPDATE) != 0 && answer == IDOK && !StoreDefaults(deviceName, portName, *block))
        return -1;
    return answer;
}

// Gives 1 with layout filled in, or 0 with layout untouched when the device has no usable block.
int DriverModel::PageLayout(const char* device, const char* port, const std::uint8_t* setup,
                            std::uint32_t setupSize, DriverPageLayout* layout) const
{
    ClearDriverFailure();
    const auto block = EffectiveBlock(Text(device), Text(port), setup, setupSize);
    if (!block || layout == nullptr)
        return 0;
    *layout = LayoutOfBlock(*block);
    return 1;
}

DriverJob* DriverModel::StartDocument(const char* device, const char* port, const std::uint8_t* setup,
                                      std::uint32_t setupSize, const char* jobName, int* result) const
{
    int ignored = 0;
    // Callers may pass no result; binding the reference to a local then lets every step below
    // write its code without a check.
    int& code = result != nullptr ? *result : ignored;
    ClearDriverFailure();
    auto job = std::make_unique<DriverJob>();
    job->Model = this;
    job->Device = Text(device);
    job->Port = Text(port);
    job->Name = Text(jobName);
    const auto block = EffectiveBlock(job->Device, job->Port, setup, setupSize);
    if (!block) {
        code = SpoolError | SpoolNotReported;
        return nullptr;
    }
    job->Block = *block;
    // The user's choice comes before the spool path because SpoolFile is given the chosen
    // document. A negative code, such as a cancelled choice, goes back to the caller unchanged,
    // and no spool file has been started yet.
    code = ChooseDocument(job->Port, job->Name, job->Document);
    if (code < 0)
        return nullptr;
    const auto path = SpoolFile(job->Device, job->Port, job->Name, job->Document);
    if (!path) {
        code = SpoolError | SpoolNotReported;
        return nullptr;
    }
    // Start receives code as well, so when it gives no spool the value it left there is the
    // caller's answer.
    job->Spool = SpoolJob::Start(*path, job->Document, LayoutOfBlock(job->Block), job->Name, SpoolAccess(), code);
    if (!job->Spool)
        return nullptr;
    // Until here each early return frees the job; from here the caller owns it through a bare
    // pointer.
    return job.release();
}

SpoolFileAccess DriverModel::SpoolAccess() const
{
    return SpoolFileAccess::OwnerOnly;
}

QPaintDevice* DriverJobDevice(DriverJob* job)
{
    return job != nullptr ? job->Spool->Device() : nullptr;
}

int DriverJobNewPage(DriverJob* job)
{
    return job != nullptr ? job->Spool->NewPage() : SpoolError;
}

int DriverJobEnd(DriverJob* job)
{
    // Taking ownership first frees the job on every way out, so the caller's pointer is dead after
    // this call even when the result is a failure.
    std::unique_ptr<DriverJob> owned(job);
    if (!owned)
        return SpoolError;
    // Deliver runs only on a file that was finished successfully, and its result then replaces
    // that of Finish. Discard must come after it, since Deliver still needs the file at Path.
    int result = owned->Spool->Finish();
    if (result > 0)
        result = owned->Model->Deliver(owned->Spool->Path(), owned->Device, owned->Port, owned->Block, owned->Name,
                                       owned->Document);
    // The spool name is gone once the file has become the document; otherwise
    // the file goes with it.
    owned->Spool->Discard();
    return result;
}

void DriverJobAbort(DriverJob* job)
{
    // A null job is accepted and does nothing. Otherwise the spool is discarded without Finish or
    // Deliver, so the driver is never handed a partial file.
    std::unique_ptr<DriverJob> owned(job);
    if (owned)
        owned->Spool->Discard();
}
