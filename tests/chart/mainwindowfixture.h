#pragma once

// The chart tests' main window: built with the tests' own actions, shown at
// 640 × 480 and painted once, with the keyboard focus, as a user finds it.

#include "chart/mainwindow.h"
#include "tests/chart/chartfixture.h"
#include "tests/support/testactions.h"

#include <QCoreApplication>
#include <QTest>

#include <memory>

class MainWindowFixture : public ChartFixture {
protected:
    ~MainWindowFixture() override { Window.reset(); }

    // Opens the window at 640 × 480 and lets it paint once.
    MainWindow& Open()
    {
        Window = std::make_unique<MainWindow>("Ondulor", Settings, Actions);
        Window->resize(640, 480);
        Window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
        Window->repaint();
        QCoreApplication::processEvents();
        Window->activateWindow();
        Window->setFocus();
        return *Window;
    }

    TestActions Actions;
    std::unique_ptr<MainWindow> Window;
};
