#pragma once

// The installer's texts for its message boxes, and the one way it shows them:
// every box is preceded by the beep of its icon. The texts with a name or a
// directory in them are composed by the functions below.

#include <string>
#include <string_view>

class QWidget;

inline constexpr std::string_view InstallCaption = "Install";
inline constexpr std::string_view InstallErrorCaption = "Installation error";

inline constexpr std::string_view InstallingFileText = "Installing file:";

inline constexpr std::string_view SupportAdvice =
    ", which means that product installation cannot be completed.\r\n\r\n"
    "Your product documentation or README.TXT file will tell you how to obtain support.";

inline constexpr std::string_view InfFileProblemText =
    "There is a problem with the installation control file INSTALL.INF, which means that product installation "
    "cannot be completed.\r\n\r\nYour product documentation or README.TXT file will tell you how to obtain support.";

inline constexpr std::string_view VerDllProblemText =
    "Your system does not appear to have a valid copy of VER.DLL, which means that product installation cannot be "
    "completed.\r\n\r\nYour product documentation or README.TXT file will tell you how to obtain support.";

inline constexpr std::string_view QuitQuestionText =
    "Do you really want to quit the installation before it has been completed?\r\n\r\n"
    "Press Yes to quit now.\r\n\r\nPress No to complete the installation.";

inline constexpr std::string_view NoFreeSpaceText =
    "There is insufficient free space on your disk drive to complete the installation.\r\n\r\n"
    "Delete some unwanted files and then try again.";

std::string MissingSourceFileText(std::string_view sourceName);
std::string CannotInstallFileText(std::string_view targetName);
std::string TargetHasFilesText(std::string_view product);
std::string TargetMissingText(std::string_view targetDir);
std::string CannotCreateDirText(std::string_view targetDir);
// A directory whose name cannot be carried whole into the group's command and the
// program's command line, both of which quote it with double quotes.
std::string UnusableTargetText(std::string_view targetDir);
// The target is the folder the installation's own files lie in.
std::string DistributionTargetText(std::string_view targetDir);
// The closing message of a successful run: it names the group when one was set
// up, else the directory and the program for File Manager.
std::string SuccessText(std::string_view product, bool pmGroupCreated, std::string_view targetDir,
                        std::string_view program);
std::string NotCompletedText(std::string_view product);
inline constexpr std::string_view PMGroupFailedText =
    "The install program was unable to set up the Program Manager group, which means that product installation "
    "cannot be completed.\r\n\r\nYour product documentation or README.TXT file will tell you how to obtain support.";
// The question whether to set up the Program Manager group named after the product.
std::string PMGroupQuestionText(std::string_view product);

// The box of a fatal input/output error: the error's report, and that the
// installation stops.
std::string FatalIoErrorBoxText(int errorNumber);
// From now on a fatal input/output error is also shown in a stop box (caption
// "Installation error") before the installer ends.
void ShowFatalIoErrorsInBoxes();

// Sounds the beep of the icon in flags, then shows the box owned by owner; gives
// the answer.
int ShowInstallMessage(QWidget* owner, std::string_view text, std::string_view caption, unsigned flags);
