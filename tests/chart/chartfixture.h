#pragma once

// Shared state for the chart tests: a ChartSettings of the test's own with its wave table and
// the default colours, one person, a fixed today and a Windows directory of the
// test's own, so that saves land there.

#include "app/chartsettings.h"
#include "tests/support/seamguard.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <string>

class ChartFixture : public testing::Test {
protected:
    ChartFixture() { BuildWaveTable(Settings.WaveTable); }

    void AddPerson(const std::string& name, DayNumber birth)
    {
        ChartSettings& settings = Settings;
        settings.Persons[static_cast<std::size_t>(settings.PersonCount)] = PersonRecord{name, birth, ""};
        ++settings.PersonCount;
    }

    // The test's own record, handed to every window it builds.
    ChartSettings Settings;
    TempWindowsDirectory Folder;
    // Today, which a test moves with Clock.Set.
    FixedLocalDate Clock{LocalDate{2000, 2, 29}};
};
