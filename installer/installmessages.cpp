/*
 * Builds the texts of the installer's message boxes and shows the boxes. The text functions keep
 * no state: they join fixed wording with the names handed in, unchecked and unchanged, and return
 * a new string that a caller can pass to ShowInstallMessage. ShowFatalIoErrorsInBoxes ties the two
 * together for fatal input/output errors, by registering a reporter that builds its text and shows
 * it.
 */
#include "installer/installmessages.h"

#include "platform/dos/fatalioerror.h"
#include "platform/messagebox.h"

namespace {

// Keeps the bits of the flags that choose the icon and drops the buttons: MB_ICONSTOP | MB_YESNO
// is 0x10 | 0x04 = 0x14, which leaves 0x10.
constexpr unsigned IconMask = 0x00F0;

// Copies a view into a string, because before C++26 the standard library has no + that joins a
// std::string and a std::string_view.
std::string Text(std::string_view text)
{
    return std::string(text);
}

} // namespace

std::string MissingSourceFileText(std::string_view sourceName)
{
    // SupportAdvice follows the sentence directly, with no blank or full stop added here, so any
    // separator has to come from its own text.
    return "The file " + Text(sourceName) + " is needed for installation, but could not be found" + Text(SupportAdvice);
}

std::string CannotInstallFileText(std::string_view targetName)
{
    return "The install program was unable to install the file " + Text(targetName) + Text(SupportAdvice);
}

std::string TargetHasFilesText(std::string_view product)
{
    // The text names its buttons, so the box has to be shown with OK and Cancel.
    return "The directory you have selected already contains at least some of the files for " + Text(product) +
           ".\r\n\r\nPress OK if you want to go ahead and replace the existing files.\r\n\r\n"
           "Press Cancel if you want to go back and choose another directory.";
}

std::string TargetMissingText(std::string_view targetDir)
{
    // This one speaks of Yes and No, so it needs a box with those two buttons.
    return "The directory " + Text(targetDir) +
           " does not exist. The install program can create it if you wish.\r\n\r\n"
           "Press Yes if you want to create the directory.\r\n\r\n"
           "Press No if you want to go back and choose another directory.";
}

std::string CannotCreateDirText(std::string_view targetDir)
{
    return "The install program was not able to create the directory " + Text(targetDir) +
           "\r\n\r\nPlease check that you have specified a valid disk letter, and that the syntax is correct.";
}

std::string UnusableTargetText(std::string_view targetDir)
{
    return "The install program cannot use the directory " + Text(targetDir) +
           " because its name holds a double quote (\").\r\n\r\n"
           "Please choose a directory whose name has no double quotes.";
}

std::string DistributionTargetText(std::string_view targetDir)
{
    return "The directory " + Text(targetDir) +
           " holds the installation files themselves, so the install program cannot install into it.\r\n\r\n"
           "Please choose another directory.";
}

std::string FatalIoErrorBoxText(int errorNumber)
{
    // The failure may concern the log itself, as when OpenInstallLog cannot resolve its path, so
    // the user is told not to rely on it.
    return FatalIoErrorText(errorNumber) +
           ". The install program cannot go on and stops now.\r\n\r\n"
           "The install log C:\\Install.LOG may be missing or incomplete.";
}

void ShowFatalIoErrorsInBoxes()
{
    // The reporter captures nothing and gets only the error number, so it can run at any point of
    // the program; having no window at hand, it shows a box without an owner.
    SetFatalIoErrorReporter([](int errorNumber) {
        ShowInstallMessage(nullptr, FatalIoErrorBoxText(errorNumber), InstallErrorCaption, MB_ICONSTOP | MB_OK);
    });
}

std::string SuccessText(std::string_view product, bool pmGroupCreated, std::string_view targetDir,
                        std::string_view program)
{
    // Both branches below continue this sentence. The target directory and the program are used
    // only when no group was created, since the user then has to find the program by hand.
    std::string text = "Installation has now completed successfully.\r\n\r\nTo run " + Text(product);
    // The double blanks inside these two sentences are part of the texts.
    if (pmGroupCreated)
        text += ", just double-click on the icon in the  Program Manager group called " + Text(product) + ".";
    else
        text += ", use File Manager to display the directory listing  for " + Text(targetDir) +
                " then double-click on the entry for " + Text(program);
    // The closing question expects a box with Yes and No.
    return text + "\r\n\r\nPress Yes if you would like to run " + Text(product) + " now.\r\n\r\nPress No to exit.";
}

std::string PMGroupQuestionText(std::string_view product)
{
    return "The install program can set up a Program Manager group called " + Text(product) +
           " containing the program icon. This will allow you to start the program up quickly and easily.\r\n\r\n"
           "Press Yes if you want to set up the Program Manager group (recommended).\r\n\r\n"
           "Press No if you do not want a Program Manager group.";
}

std::string NotCompletedText(std::string_view product)
{
    return "Installation of " + Text(product) +
           " has not been completed. Re-run this program when you are ready to start again.";
}

int ShowInstallMessage(QWidget* owner, std::string_view text, std::string_view caption, unsigned flags)
{
    // The sound comes first because MessageBox returns only after the user has answered. Its
    // result is the button pressed, which callers compare with values such as IDYES.
    MessageBeep(flags & IconMask);
    return MessageBox(owner, text, caption, flags);
}
