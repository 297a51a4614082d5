#pragma once

// Facts of the screen the program runs on.

// Bits per pixel of the primary screen; 0 when there is no screen.
int ScreenColourDepth();
