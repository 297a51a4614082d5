#include "program/handover.h"

#include "platform/privateprofile.h"

HandOver HandOverToRunningCopy()
{
    // Before the settings are read, so that of two copies started at once only
    // one reads them. A copy that cannot tell whether another runs goes on: its
    // saves merge with what another copy saved.
    HandOver handOver;
    handOver.Instance = std::make_unique<SingleInstance>(GetWindowsDirectory());
    if (handOver.Instance->Standing() == InstanceStanding::Another)
        handOver.Outcome = handOver.Instance->BringRunningCopyForward();
    return handOver;
}
