#pragma once

// The charting program's application object, named "Ondulor". It prepares the
// shared state and creates the main window when the framework asks for it, and
// releases the printer setup block when it is destroyed.

#include "platform/application.h"

class ChartApplication final : public Application {
public:
    ChartApplication(int& argc, char** argv);
    ~ChartApplication() override;

protected:
    void CreateMainWindow() override;
};
