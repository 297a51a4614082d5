/*
 * Holds the run's single state, built on the first call.
 */
#include "installer/installstate.h"

InstallState& TheInstallState()
{
    static InstallState state;
    return state;
}
