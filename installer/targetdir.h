#pragma once

// Choosing the target directory: the default shown in the target dialog, what its
// Continue button does with the typed text (the questions, making the directory,
// the log line), and CreateDirPath, which makes a directory level by level.
//
// None of this shows a window of its own; the message boxes are owned by the
// dialog handed in. The dialog itself only puts texts into its field and closes.

#include "installer/installstate.h"

#include <functional>
#include <string>
#include <string_view>

class DosDrives;
class QWidget;

// "C:\" followed by the product name, the whole cut to 11 characters, with the
// letters a to z in capitals.
std::string DefaultTargetDir(std::string_view product);

// The typed text with a final backslash, added when it is empty or lacks one.
std::string CompleteTargetDir(std::string_view text);

// True when the text begins with a drive letter and a colon ("C:\APPS", "C:APPS").
bool NamesItsDrive(std::string_view targetDir);

// The directory to test and make for a target directory ending with a backslash:
// without the backslash, except for a drive root such as "C:\".
std::string TargetDirToMake(std::string_view targetDir);

// A DOS path made absolute against the current directory of its drive
// ("ONDULOR\" on drive C with C:\APPS current gives "C:\APPS\ONDULOR\"), so that
// it keeps its meaning when the current directory changes. Paths with a drive and
// a backslash, and paths whose drive is not mapped, come back unchanged.
std::string AbsoluteDosPath(const DosDrives& drives, std::string_view path);

// Makes path and every missing directory above it, from the outside in; gives 0
// when the directory exists afterwards, or the error number of the level that
// could not be made (no level below it is tried). Changes the current directory.
int CreateDirPath(DosDrives& drives, std::string_view path);

enum class TargetDialogOutcome {
    StayOpen, // the user goes back to choose another directory
    Close,    // TargetDir is chosen; the dialog ends with result 1
};

struct TargetDialogResult {
    TargetDialogOutcome Outcome = TargetDialogOutcome::StayOpen;
    // The text the field shows afterwards: the typed one, completed.
    std::string FieldText;
};

// Continue in the target dialog with fieldText typed: sets TargetDir, asks the
// questions (owned by dialog), makes the directory, logs the choice, and sets
// TargetChosen when the dialog may close. The current directory is the same
// afterwards. A directory without its drive letter, one whose name holds a double
// quote, and the distribution folder itself are refused with a message before any
// question.
TargetDialogResult ContinueTargetDialog(InstallState& state, QWidget* dialog, std::string_view fieldText);

// The step CheckTargetDir: logs its name, runs the target dialog through
// runTargetDialog, and gives TargetChosen.
bool CheckTargetDir(InstallState& state, const std::function<void()>& runTargetDialog);
