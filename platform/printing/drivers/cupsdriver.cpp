// CUPS.DRV, the driver of the desktop's print queues: the device name is the
// queue's name. Its papers and choices are those the queue offers; a job is
// spooled as a PDF file in the temporary folder and submitted to the queue
// whole at its end, so a cancelled or failed job never reaches the queue.

#include "platform/printing/drivers/cupsqueue.h"
#include "platform/printing/drivers/drivermodel.h"
#include "platform/printing/drivers/spooljob.h"

#include <algorithm>
#include <atomic>
#include <string>
#include <unistd.h>

namespace {

constexpr std::uint32_t CupsSignature = 0x53505543; // "CUPS" in memory

constexpr std::string_view SpoolPrefix = "Ondulor-spool-";
constexpr std::string_view SpoolSuffix = ".pdf";

class CupsDriver final : public DriverModel {
public:
    std::uint32_t Signature() const override { return CupsSignature; }

    std::optional<DriverSetupBlock> Defaults(const std::string& device, const std::string& /*port*/) const override
    {
        const auto queue = DescribeQueue(device);
        if (!queue)
            return std::nullopt;
        DriverSetupBlock block;
        block.DeviceName = BlockDeviceName(device);
        UsePaper(block, *FindPaper(queue->Papers, queue->DefaultMedia));
        block.Orientation = queue->DefaultOrientation;
        block.Options = queue->DefaultOptions;
        return block;
    }

    std::vector<PaperSize> Papers(const std::string& device) const override
    {
        const auto queue = DescribeQueue(device);
        return queue ? queue->Papers : StandardPapers();
    }

    std::vector<DriverOption> Options(const std::string& device) const override
    {
        const auto queue = DescribeQueue(device);
        return queue ? queue->Options : std::vector<DriverOption>();
    }

    std::optional<std::filesystem::path> SpoolFile(const std::string& device, const std::string& /*port*/,
                                                   const std::string& /*jobName*/,
                                                   const std::filesystem::path& /*document*/) const override
    {
        // A queue that will not take the job is told now, not after every page.
        if (const std::string refusal = QueueRefusal(device); !refusal.empty()) {
            SetDriverFailure(refusal);
            return std::nullopt;
        }
        static std::atomic<unsigned> counter = 0;
        std::error_code error;
        const std::filesystem::path folder = std::filesystem::temp_directory_path(error);
        if (error) {
            SetDriverFailure("There is no folder for temporary files: " + error.message() + ".");
            return std::nullopt;
        }
        RemoveLeftoverSpoolFiles(folder, SpoolPrefix, SpoolSuffix);
        return folder / (std::string(SpoolPrefix) + std::to_string(::getpid()) + "-" + std::to_string(++counter) +
                         std::string(SpoolSuffix));
    }

    int Deliver(const std::filesystem::path& spoolFile, const std::string& device, const std::string& /*port*/,
                const DriverSetupBlock& block, const std::string& jobName,
                const std::filesystem::path& /*document*/) const override
    {
        return SubmitToQueue(device, spoolFile.string(), jobName, block.Media, block.Options);
    }
};

} // namespace

ONDULOR_EXPORT_PRINTER_DRIVER(CupsDriver)

extern "C" __attribute__((visibility("default"))) std::uint32_t DefaultQueueName(char* name, std::uint32_t size)
{
    const std::string queue = DefaultQueue();
    if (name != nullptr && size > 0) {
        const std::size_t kept = std::min<std::size_t>(queue.size(), size - 1);
        queue.copy(name, kept);
        name[kept] = '\0';
    }
    return static_cast<std::uint32_t>(queue.size());
}
