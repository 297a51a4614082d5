#pragma once

// Shared state for the dialog tests: a ChartSettings of the test's own with its wave table, a
// fixed today (15 June 1993, so two-digit years fall in the 1900s), a Windows
// directory of the test's own for Ondulor.ini, a real main window for the dialogs
// to belong to, built with the test's actions unless the test gives others, and
// message boxes and beeps recorded instead of shown.

#include "app/chartsettings.h"
#include "chart/mainwindow.h"
#include "tests/support/seamguard.h"
#include "tests/support/tempfolder.h"
#include "tests/support/testactions.h"

#include <QCoreApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class DialogsFixture : public testing::Test {
protected:
    DialogsFixture() { BuildWaveTable(Settings.WaveTable); }
    ~DialogsFixture() override
    {
        Window.reset();
        QCoreApplication::processEvents();
    }

    void AddPerson(const std::string& name, DayNumber birth, const std::string& title = "")
    {
        ChartSettings& settings = Settings;
        settings.Persons[static_cast<std::size_t>(settings.PersonCount)] = PersonRecord{name, birth, title};
        ++settings.PersonCount;
        settings.StoredPersonCount = settings.PersonCount;
    }

    // Opens the main window at 640 × 480 and lets it paint, and open its legend, once.
    MainWindow& OpenMainWindow() { return OpenMainWindow(Actions); }
    MainWindow& OpenMainWindow(MainWindowActions& actions)
    {
        Window = std::make_unique<MainWindow>("Ondulor", Settings, actions);
        Window->resize(640, 480);
        Window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
        Settle();
        return *Window;
    }

    // Lets queued paints, legend updates and deferred deletions happen.
    void Settle() const
    {
        for (int i = 0; i < 3; ++i) {
            if (Window)
                Window->repaint();
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    std::string Ini() const { return Folder.ReadFile("Ondulor.ini").value_or(""); }

    // The test's own record, handed to every window and dialog it builds.
    ChartSettings Settings;
    TempWindowsDirectory Folder;
    TestActions Actions;
    std::unique_ptr<MainWindow> Window;
    std::vector<MessageBoxCall> Boxes;
    std::vector<unsigned> Beeps;
    int Answer = IDOK;
    FixedLocalDate Clock{LocalDate{1993, 6, 15}};
    MessageBoxAnswerer BoxAnswerer{[this](const MessageBoxCall& call) {
        Boxes.push_back(call);
        return Answer;
    }};
    MessageBeepListener BeepListener{[this](unsigned sound) { Beeps.push_back(sound); }};
    // No colour chooser answers until a test sets one.
    ChooseColorAnswerer ColourChooser;
};
