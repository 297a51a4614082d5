#pragma once

// Loading ChartSettings from a small hand-written Ondulor.ini.

#include "app/settingsfile.h"
#include "platform/privateprofile.h"
#include "tests/support/seamguard.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

class SettingsTest : public testing::Test {
protected:
    // Writes keys (lines of "Key=Value") into the section Ondulor and loads them.
    ChartSettings Load(const std::string& keys, bool colourDisplay = true)
    {
        Folder.WriteFile("Ondulor.ini", "[Ondulor]\n" + keys);
        return LoadFile(colourDisplay);
    }

    ChartSettings LoadFile(bool colourDisplay = true)
    {
        ChartSettings settings;
        LoadSettings(settings, ProfileFile::Load(Folder / "Ondulor.ini"), [=] { return colourDisplay; });
        return settings;
    }

    std::string Ini() const { return Folder.ReadFile("Ondulor.ini").value_or("<no file>"); }

    TempWindowsDirectory Folder;
    std::vector<MessageBoxCall> Told;
    // A failed save tells the user in a box; here the box is answered and kept.
    MessageBoxAnswerer Answerer{[this](const MessageBoxCall& call) {
        Told.push_back(call);
        return IDOK;
    }};
    MessageBeepListener Beeps{[](unsigned) {}};
};
