#pragma once

// The end of every printed page: the frame around the part of the page in
// use, the title (a band across the top of the first page, a centred box that
// the frame runs through on later pages and beside text), the footer box with
// the program's name and version, and then the page itself ended, counted and
// shown to the job.
//
// It draws in device coordinates, so the caller has put the viewport origin
// back to (0, 0). It reports nothing itself: a failing or cancelled page is
// handed back as a negative code for the job to end with.

struct PageContext;

inline constexpr const char* FooterText = "Ondulor V1.2";

// The page's furniture drawn and the page ended: gives the answer of the page
// end, or -2 when the user cancelled and the page itself went through.
int FinishPage(PageContext& page);
