#pragma once

// The help viewer's own page on how to use it: following links, going back and
// forward, the contents, and closing the window. It belongs to the viewer, so it
// is there even when no help file has been opened.

#include <QString>

// The page as a whole HTML document.
QString HelpOnHelpPage();
