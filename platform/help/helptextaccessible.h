#pragma once

// The help text as assistive technology reads it: a read-only document named by
// the topic's title, whose text a screen reader reads by line (the lines as they
// are laid out on the screen), by sentence and as a whole, with the caret that
// the keyboard moves through it. The toolkit's own reading of a text browser is
// a label, which a reader neither reads by line nor follows.
//
// A link that Tab selects is a child of the document named by its text, with
// the focus, so that a reader says it is a link; the child is gone when the
// caret leaves the link.
//
// Installed once, before the first help viewer is shown; installing again does
// nothing. It does not change what the keys do.

void InstallHelpTextAccessibility();

// Called by the browser whenever its caret moves: a selected link gets a focused
// child of its own, made afresh for every link; any other caret has none.
class HelpBrowser;
void FollowLinkFocus(HelpBrowser& browser);
