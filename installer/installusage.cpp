/*
 * Supplies the texts that main hands to AnswerCommandLine before the toolkit starts, so nothing
 * here may need a display. The version text is fixed at compile time, while the help is composed
 * when Help is called, because it contains the program's name and the current path of win.ini.
 */
#include "installer/installusage.h"

#include "platform/privateprofile.h"

#include <string>

namespace {

std::string Help(std::string_view name)
{
    // A std::string is needed here because the literals below are joined to it with +, which a
    // string_view does not offer.
    const std::string program(name);
    return "Usage: " + program + " [OPTION]...\n"
           "Install Ondulor from the distribution folder that holds this program: copy\n"
           "the files that its INSTALL.INF names into the directory you type, add a\n"
           "menu group with Ondulor to the desktop, and offer to start it.\n"
           "\n"
           "  -h, --help     show this help and exit\n"
           "      --version  show the version and exit\n"
           "\n"
           "Directories are typed with a drive letter, as C:\\ONDULOR: C: is the home\n"
           "folder, A: the distribution folder; the section [drives] of\n"
           "  " + (GetWindowsDirectory() / "win.ini").string() + "\n"
           "names others. The install log is C:\\Install.LOG; it stays when an\n"
           "installation fails and is deleted when it succeeds.\n"
           "\n"
           "Environment:\n"
           "  HOME              the home folder, drive C:\n"
           "  ONDULOR_WINDIR    the Windows directory, with win.ini; by default\n"
           "                    $XDG_CONFIG_HOME/ondulor (~/.config/ondulor)\n"
           "  XDG_DATA_HOME     where the menu group's launcher goes (~/.local/share)\n"
           "  XDG_CONFIG_HOME   where the menu group goes (~/.config)\n"
           + WindowingUsage(program);
}

} // namespace

CommandLineTexts InstallUsage()
{
    // Help is passed as a function, not called. ONDULOR_VERSION must be a string literal, as it is
    // joined to its neighbours at compile time.
    return {"install", Help,
            "install (Ondulor) " ONDULOR_VERSION "\n"
            "Copyright (C) 2026 The Ondulor developers\n"
            "License GPLv3+: GNU GPL version 3 or later <https://www.gnu.org/licenses/gpl.html>.\n"
            "This is free software: you are free to change and redistribute it.\n"
            "There is NO WARRANTY, to the extent permitted by law.\n"};
}
