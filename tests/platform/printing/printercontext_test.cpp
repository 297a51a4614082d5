/*
 * Checks what a printer context does at its limits: no usable driver, a driver without jobs, and
 * escapes it doesn't know. The fixture points win.ini at a folder of test drivers, from which
 * CreateDC and CreateIC load by name.
 */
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

// A driver that can measure but not print: the job escapes fail cleanly.
TEST_F(PrinterContextTest, DriverWithoutJobsRefusesTheJobEscapes)
{
    auto dc = CreateDC("NOSETUP", "Printer", "LPT1:", {});
    ASSERT_NE(dc, nullptr);
    // Shows that measuring works, so the refusals below concern the job escapes alone.
    EXPECT_EQ(dc->GetDeviceCaps(HORZRES), 2400);
    EXPECT_EQ(dc->Escape(STARTDOC, 3, "Job", nullptr), SP_ERROR);
    EXPECT_EQ(dc->Escape(NEWFRAME, 0, nullptr, nullptr), SP_ERROR);
    EXPECT_EQ(dc->Escape(ENDDOC, 0, nullptr, nullptr), SP_ERROR);
    EXPECT_EQ(dc->Escape(ABORTDOC, 0, nullptr, nullptr), SP_ERROR);
    // Drawing before a document starts goes nowhere and breaks nothing.
    dc->Rectangle(0, 0, 100, 100);
    dc->TextOut(0, 0, "Nothing");
    EXPECT_GT(dc->GetTextMetrics().tmHeight, 0);
}

TEST_F(PrinterContextTest, UnknownEscapesAnswerZero)
{
    auto ic = CreateIC("NOSETUP", "Printer", "LPT1:", {});
    ASSERT_NE(ic, nullptr);
    EXPECT_EQ(ic->Escape(99, 0, nullptr, nullptr), 0);
    const int unknown = 99;
    // The support query and the escape itself must agree: 99 gives 0 both ways.
    EXPECT_EQ(ic->Escape(QUERYESCSUPPORT, sizeof unknown, &unknown, nullptr), 0);
    const int physical = GETPHYSPAGESIZE;
    EXPECT_EQ(ic->Escape(QUERYESCSUPPORT, sizeof physical, &physical, nullptr), 1);
    // The escape is supported, yet with nowhere to write the size it must answer SP_ERROR and not
    // 0, which would mean unknown.
    EXPECT_EQ(ic->Escape(GETPHYSPAGESIZE, 0, nullptr, nullptr), SP_ERROR);
}

} // namespace
