#pragma once

// The charting program's application object, named "Ondulor". It prepares the
// shared state and creates the main window when the framework asks for it, and
// releases the printer setup block when it is destroyed. One copy runs per
// settings folder: a copy started while another runs brings that one's window to
// the front and ends without a window of its own.

#include "platform/application.h"

#include <memory>

class SingleInstance;

class ChartApplication final : public Application {
public:
    ChartApplication(int& argc, char** argv);
    ~ChartApplication() override;

protected:
    void CreateMainWindow() override;

private:
    std::unique_ptr<SingleInstance> Instance;
};
