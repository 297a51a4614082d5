#pragma once

// The desktop's default print queue, as the CUPS client library finds it: the
// LPDEST or PRINTER environment variable, the user's lpoptions, then the default
// of the CUPS server. The CUPS driver (CUPS.DRV, loaded from the system directory
// as a printer context loads it) asks for it, so that the program links no print
// server library of its own; without the driver there is no queue. It asks the
// server every time, so a default changed in the desktop's printer settings is
// noticed at the next call. It does not check that the queue accepts jobs.

#include <functional>
#include <optional>
#include <string>

// The default queue's name, or nullopt when there is no queue at all.
std::optional<std::string> DefaultPrintQueue();

// While set, DefaultPrintQueue asks finder instead of the CUPS server; an empty
// function restores the real one.
void SetDefaultPrintQueueFinderForTesting(std::function<std::optional<std::string>()> finder);
