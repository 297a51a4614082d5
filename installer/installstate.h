#pragma once

// The installer's shared state: what the control file INSTALL.INF and the user
// supplied, and the open log. Each step of the run reads and fills it; there is one
// instance for the run, TheInstallState(), and tests make their own.
//
// The file lists are indexed from 1, as the keys "Source1".."Source20" of the
// control file are; element 0 is never used.

#include "installer/logfile.h"

#include <array>
#include <cstddef>
#include <string>

inline constexpr int MaxInstallFiles = 20;
// Longest texts, in characters: a directory, product or program name, and a DOS
// file name with its extension (8 + dot + 3).
inline constexpr std::size_t MaxInstallText = 256;
inline constexpr std::size_t MaxFileName = 12;

struct InstallState {
    std::string SourceDir;
    std::string Product;
    std::string Program;
    int FileCount = 0;
    std::array<std::string, MaxInstallFiles + 1> SourceFiles;
    std::array<std::string, MaxInstallFiles + 1> TargetFiles;
    std::string TargetDir;
    bool TargetChosen = false;
    bool PMGroupCreated = false;
    std::string MessageText;
    LogFile InstallLog;
};

InstallState& TheInstallState();
