#pragma once

// A CUPS print queue as the CUPS driver needs it, asked of the CUPS server
// through its client library: the media the queue offers with their unprintable
// borders, its default media and orientation, its two-sided and colour choices
// with their defaults; and the submission of a finished spool file as a job. It
// holds no connection between calls, and asks whether the server answers before
// each, so that a stopped server costs a few seconds, not minutes.

#include "platform/printing/drivers/driversetupdialog.h"
#include "platform/printing/drivers/papersize.h"

#include <optional>
#include <string>
#include <vector>

struct QueueDescription {
    std::vector<PaperSize> Papers;
    std::string DefaultMedia;
    std::uint16_t DefaultOrientation = PortraitOrientation;
    std::vector<DriverOption> Options;
    std::string DefaultOptions; // "name=value" words
};

// The desktop's default queue, as the client library finds it: the LPDEST or
// PRINTER environment variable, the user's lpoptions, then the server's default.
// Empty when there is none, or no print server that answers within seconds.
std::string DefaultQueue();

// The queue, or nullopt after telling the driver why (SetDriverFailure): the
// print server is not running or does not answer, or does not know the queue.
std::optional<QueueDescription> DescribeQueue(const std::string& queue);

// Why the queue would not take a job now, in words for the user: the print
// server is not running or does not answer, it does not know the queue, or
// the queue rejects jobs; empty when it takes them.
std::string QueueRefusal(const std::string& queue);

// Submits file to queue as a job named title, with the media and the
// "name=value" options. Gives 1, or a failure of printerdriver.h after telling
// the driver why.
int SubmitToQueue(const std::string& queue, const std::string& file, const std::string& title,
                  const std::string& media, const std::string& options);
