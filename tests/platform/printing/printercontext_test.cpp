#include "platform/printing/printercontext.h"

#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

namespace {

class PrinterContextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Windows.WriteFile("win.ini", "[windows]\nSystemDirectory=" + std::string(ONDULOR_TEST_DRIVER_FOLDER) + "\n");
    }
    TempWindowsDirectory Windows;
};

TEST_F(PrinterContextTest, NoContextWithoutAUsableDriver)
{
    // Both calls must give a null pointer for either driver, so callers can test the result before
    // using it.
    for (const char* driver : {"MISSING", "BROKEN"}) {
        SCOPED_TRACE(driver);
        EXPECT_EQ(CreateDC(driver, "Printer", "LPT1:", {}), nullptr);
        EXPECT_EQ(CreateIC(driver, "Printer", "LPT1:", {}), nullptr);
    }
}

// A driver that can measure but not print: the document calls fail cleanly.
TEST_F(PrinterContextTest, DriverWithoutJobsRefusesTheDocumentCalls)
{
    auto dc = CreateDC("NOSETUP", "Printer", "LPT1:", {});
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(dc->GetDeviceCaps(HORZRES), 2400);
    EXPECT_EQ(dc->StartDoc("Job"), SP_ERROR);
    EXPECT_EQ(dc->EndPage(), SP_ERROR);
    EXPECT_EQ(dc->EndDoc(), SP_ERROR);
    EXPECT_EQ(dc->AbortDoc(), SP_ERROR);
    // Drawing before a document starts goes nowhere and breaks nothing.
    dc->Rectangle(0, 0, 100, 100);
    dc->TextOut(0, 0, "Nothing");
    EXPECT_GT(dc->GetTextMetrics().tmHeight, 0);
}

} // namespace
