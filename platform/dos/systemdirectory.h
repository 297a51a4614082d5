#pragma once

// The system directory, where the platform's shared libraries such as VER.DLL lie.
// It is a setting of the platform: the key "SystemDirectory" in the "windows"
// section of the system profile win.ini, a host folder. Without it, the folder of
// the running program is the system directory.

#include <filesystem>
#include <string>

// The system directory as a host folder.
std::filesystem::path GetSystemDirectoryFolder();

// The system directory as a DOS path without a final backslash ("A:" for the root
// of drive A, "C:\WINDOWS\SYSTEM"), or empty when it lies on no drive.
std::string GetSystemDirectory();
