/*
 * Pins the message built from an errno value, and makes the exiting call in EXPECT_EXIT's child
 * process so that the test program survives.
 */
#include "platform/dos/fatalioerror.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

TEST(FatalIoError, NamesTheErrorNumberAndItsText)
{
    EXPECT_EQ(FatalIoErrorText(ENOSPC), "Fatal input/output error 28: No space left on device");
}

TEST(FatalIoErrorDeathTest, StopsAtOnceWithAFailureStatus)
{
    EXPECT_EXIT(FatalIoError(EACCES), testing::ExitedWithCode(FatalIoExitStatus),
                "Fatal input/output error 13: Permission denied");
}

} // namespace
