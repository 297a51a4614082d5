/*
 * Holds the viewer's page on using help as text built into the program, so that showing it reads
 * no file.
 */
#include "platform/help/helponhelp.h"

QString HelpOnHelpPage()
{
    // The raw string ends only at a closing parenthesis followed directly by a quote, so the text
    // may use either of them but not that pair. What it says of Contents, Back, Forward and Esc
    // describes the buttons and the shortcut that HelpViewer's constructor sets up, so a change
    // there has to be made here too. QStringLiteral lays the text out at compile time, and a call
    // converts nothing.
    return QStringLiteral(R"(<html><head><title>How to Use Help</title></head><body>
<h2>How to Use Help</h2>
<p>The help window shows one topic at a time. It stays open beside the program,
so you can read a topic while you work and leave the window where it is.</p>

<h3>Getting help</h3>
<ul>
<li>Press <b>F1</b> at any time to see the topic about what you are doing: the
main window, a dialog box you have open, or a window of its own.</li>
<li>Click a button or a window with the <b>right mouse button</b> to see the
topic about it.</li>
<li>Each time you ask for help, the help window comes to the front with the new
topic in it.</li>
</ul>

<h3>Following links</h3>
<p>Words shown <u>underlined</u> in colour are links to other topics. Click a
link to go to its topic. With the keyboard, press <b>Tab</b> until the link is
marked and then press <b>Enter</b>.</p>

<h3>Going back</h3>
<p>Click <b>Back</b> (or press <b>Alt+Left</b>) to return to the topic you read
before, and <b>Forward</b> (or <b>Alt+Right</b>) to go on again. The help window
remembers every topic you have read since it opened.</p>

<h3>The contents</h3>
<p>Click <b>Contents</b> to see the first topic of the help file, which lists
all its topics. From there you can reach every part of the help.</p>

<h3>Reading a long topic</h3>
<p>Use the scroll bar, the mouse wheel, or the <b>Up</b>, <b>Down</b>,
<b>Page Up</b> and <b>Page Down</b> keys to move through a topic. You can select
text with the mouse and copy it with <b>Ctrl+C</b>.</p>

<h3>Closing the help window</h3>
<p>Press <b>Esc</b>, or close the window with its close button. The next time you
ask for help, it opens again. When you quit the program, the help window closes
with it.</p>
</body></html>)");
}
