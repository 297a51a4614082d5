#pragma once

// A paper the drivers offer: its name for the user, its media name as print
// queues know it, its upright size and unprintable borders in hundredths of a
// millimetre. The standard list serves the PDF printer and any queue that does
// not describe its own media.

#include "platform/printing/drivers/driversetupblock.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct PaperSize {
    std::string Label;
    std::string Media;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::array<std::int32_t, 4> Borders{}; // left, right, top, bottom

    friend bool operator==(const PaperSize&, const PaperSize&) = default;
};

// Letter, Legal, Executive, Tabloid, A3, A4, A5, B5, without borders.
const std::vector<PaperSize>& StandardPapers();

// Letter where the user's locale uses it (the United States, Canada, Mexico and
// a few more), A4 elsewhere.
const PaperSize& DefaultStandardPaper();

// The block's paper as the list holds it: the first paper of papers with the
// block's media name, or nullopt.
const PaperSize* FindPaper(const std::vector<PaperSize>& papers, const std::string& media);

// A label for the user from a media name of the print queues, when the queue
// gives none of its own: "iso_a4_210x297mm" is "A4 (210 × 297 mm)",
// "na_letter_8.5x11in_borderless" is "Letter (8.5 × 11 in), borderless", a
// custom size is its dimensions. A name of another form is given as it is.
std::string LabelOfMediaName(const std::string& media);

// The block with paper set.
void UsePaper(DriverSetupBlock& block, const PaperSize& paper);
