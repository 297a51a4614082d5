#pragma once

// Connects the interpretation window to the main window: a double click on a day,
// the Interpret button and every move of the selected day or person show the
// interpretation through these hooks.

// Sets the main window's interpretation hooks.
void InstallInterpretationHooks();
