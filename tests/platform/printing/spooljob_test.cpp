#include "platform/printing/drivers/spooljob.h"

#include "platform/printing/drivers/driverfailure.h"

#include <gtest/gtest.h>

namespace {

// A spool file that cannot be made is told by the file the user knows the job
// by: the one chosen in the save dialog, else the spool file itself. Root may
// write anywhere but in the kernel's own file systems.
TEST(SpoolJobStart, AFileThatCannotBeMadeIsNamedAsTheUserKnowsIt)
{
    const std::filesystem::path spool = "/sys/.Ondulor-1-1.pdf.part";
    const struct {
        std::filesystem::path ShownAs;
        std::string Named;
    } cases[] = {
        {"/sys/Chart.pdf", "The print file /sys/Chart.pdf cannot be written"},
        {{}, "The print file " + spool.string() + " cannot be written"},
    };
    DriverPageLayout layout{};
    layout.PixelsPerInchX = layout.PixelsPerInchY = 300;
    layout.PhysicalWidth = layout.PrintableWidth = 2480;
    layout.PhysicalHeight = layout.PrintableHeight = 3508;
    for (const auto& c : cases) {
        ClearDriverFailure();
        int result = 0;
        EXPECT_EQ(SpoolJob::Start(spool, c.ShownAs, layout, "Chart", SpoolFileAccess::OwnerOnly, result), nullptr);
        EXPECT_LT(result, 0);
        const std::string told = DriverFailureText();
        EXPECT_TRUE(told.starts_with(c.Named)) << told;
        EXPECT_FALSE(std::filesystem::exists(spool));
    }
}

} // namespace
