/*
 * Supplies the texts for the command line's help and version answers: the version text is fixed at
 * compile time, while the help is passed as a function and put together when called.
 */
#include "program/usage.h"

#include "platform/privateprofile.h"

#include <string>

namespace {

// The settings path comes from GetWindowsDirectory at each call, but the lookup rule below it is
// written out by hand, so a change to that lookup must be repeated here.
std::string Help(std::string_view name)
{
    const std::string program(name);
    return "Usage: " + program + " [OPTION]...\n"
           "Draw the biorhythm charts of the people in a names database, move through\n"
           "their days and read what each day's cycles mean; print charts and\n"
           "interpretations.\n"
           "\n"
           "  -h, --help     show this help and exit\n"
           "      --version  show the version and exit\n"
           "\n"
           "The names database, with the view, colour and print settings, is kept in\n"
           "  " + (GetWindowsDirectory() / "Ondulor.ini").string() + "\n"
           "that is Ondulor.ini in $ONDULOR_WINDIR when that is set, else in\n"
           "$XDG_CONFIG_HOME/ondulor (~/.config/ondulor); the printer profile win.ini\n"
           "lies beside it.\n"
           "\n"
           "Environment:\n"
           "  ONDULOR_WINDIR    the folder of Ondulor.ini and win.ini\n"
           "  XDG_CONFIG_HOME   the folder of the user's settings, by default ~/.config\n"
           + WindowingUsage(program);
}

} // namespace

CommandLineTexts OndulorUsage()
{
    // ONDULOR_VERSION must expand to a string literal, since it is joined to its neighbours by
    // literal concatenation.
    return {"ondulor", Help,
            "Ondulor " ONDULOR_VERSION "\n"
            "Copyright (C) 2026 The Ondulor developers\n"
            "License GPLv3+: GNU GPL version 3 or later <https://www.gnu.org/licenses/gpl.html>.\n"
            "This is free software: you are free to change and redistribute it.\n"
            "There is NO WARRANTY, to the extent permitted by law.\n"};
}
