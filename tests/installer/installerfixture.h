#pragma once

// The installer's steps against temporary folders: a distribution disk as drive A
// (the installer lies in its root), a home folder as drive C, and a system
// directory as drive S holding the version library a test chooses. Message boxes
// are answered from a list and recorded with the beep that came before each; the
// clock is fixed.

#include "installer/installstate.h"
#include "platform/messagebox.h"
#include "tests/support/seamguard.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

struct RecordedBox {
    MessageBoxCall Call;
    unsigned Beep = 0xFFFF; // the beep heard before the box; 0xFFFF when none
};

class InstallerFixture : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the control file INSTALL.INF of the disk.
    void WriteControlFile(const std::string& keys);
    // The control file of a product "Ondulor" with the files a.dat, b.dat, c.dat
    // installed as A.DAT, B.DAT and C.DAT, all three written to the disk.
    void WriteThreeFileProduct();
    // Puts a copy of library (a file path) into the system directory as VER.DLL.
    void UseVersionLibrary(const std::filesystem::path& library);

    // Opens the log of state, as the run does first.
    void OpenLog();
    // The text of C:\Install.LOG, or nullopt when it is absent.
    std::optional<std::string> LogText() const { return Home.ReadFile("Install.LOG"); }
    // The lines joined as the log writes them.
    static std::string Lines(const std::vector<std::string>& lines);

    TempWindowsDirectory Windows;
    TempFolder Home;
    TempFolder Disk;
    TempFolder System;
    InstallState State;
    std::deque<int> Answers; // answers in order; IDOK when the list runs out
    std::vector<RecordedBox> Boxes;
    unsigned PendingBeep = 0xFFFF;
    FixedDosDateTime Time{DosDateTime{2026, 3, 5, 9, 7, 3}};
    MessageBeepListener BeepListener{[this](unsigned flags) { PendingBeep = flags; }};
    MessageBoxAnswerer Answerer{[this](const MessageBoxCall& call) { return Answer(call); }};

private:
    // Records the box with the beep before it and gives the next answer.
    int Answer(const MessageBoxCall& call);
};
