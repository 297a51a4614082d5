#pragma once

// The charting program's application object, named "Ondulor". It prepares the
// shared state it is given and creates the main window with the program's actions when the
// framework asks for it, and releases the printer setup block when it is
// destroyed. One copy runs per
// settings folder (see handover.h): the application object of the copy that
// runs is given its hold on the folder and answers later copies' requests to
// come to the front.

#include "platform/application.h"

#include <memory>

class MainWindowActions;
class RaiseRequestListener;
struct ChartSettings;
class SingleInstance;

class ChartApplication final : public Application {
public:
    // The settings and the actions outlive the application object.
    ChartApplication(int& argc, char** argv, ChartSettings& settings, MainWindowActions& actions,
                     std::unique_ptr<SingleInstance> instance);
    ~ChartApplication() override;

protected:
    void CreateMainWindow() override;

private:
    ChartSettings& Settings;
    MainWindowActions& Actions;
    std::unique_ptr<SingleInstance> Instance;
    std::unique_ptr<RaiseRequestListener> Listener;
};
