#pragma once

// CheckInfFile, the first step of the run: reads the control file INSTALL.INF
// beside the installer into the install state, logs what it found, and tells the
// user when the file is missing or invalid.
//
// A file name of the list must be a plain name: one with a path separator, a
// drive or a "." or ".." of its own would make the copy read or write outside the
// source and target directories, so such a file counts as invalid. The product
// and the program become arguments of the Program Manager commands, where a
// double quote would end the argument early and add commands of its own, so a
// file with one counts as invalid too.

#include "installer/installstate.h"

#include <string_view>

class QWidget;

inline constexpr std::string_view InstallSection = "Install1";

// True when name may stand in the file list: not empty, no "\", "/" or ":", not
// "." or "..", no control character.
bool IsPlainFileName(std::string_view name);

// True when text can be a quoted argument of a Program Manager command: no
// double quote and no control character. The product and the program must be;
// the program, the first word of the command line that starts it, has no blank
// either.
bool IsPlainText(std::string_view text);

// Fills SourceDir, Product, Program, FileCount and the file lists of state from the
// control file and gives true when it is valid; otherwise shows the control file
// message, owned by owner, and gives false. The log must be open.
bool CheckInfFile(InstallState& state, QWidget* owner);
