#pragma once

// Opens a real interpretation window for a test, in a unit of its own: the
// interpretation window's header and the main window's header both define the
// help context of the interpretation, so they are not included together.

#include <QWidget>

#include <memory>

class InterpretationWindow;

struct OpenInterpretation {
    std::unique_ptr<QWidget> Window;
    InterpretationWindow* Interpretation = nullptr;
};

OpenInterpretation OpenInterpretationWindow(QWidget* owner);
