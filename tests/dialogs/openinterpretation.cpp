/*
 * Creates the window with a callback that does nothing, and returns its ownership alongside a
 * typed pointer.
 */
#include "tests/dialogs/openinterpretation.h"

#include "interpretation/interpretationwindow.h"

OpenInterpretation OpenInterpretationWindow(QWidget* owner)
{
    auto window = std::make_unique<InterpretationWindow>(owner, [](std::int32_t) {});
    // The pointer is taken before the move, since the unique_ptr is empty by the time the second
    // member is filled.
    InterpretationWindow* interpretation = window.get();
    return {std::move(window), interpretation};
}
