#pragma once

// Where a new interpretation window stands on the screen. Plain integer
// arithmetic on the screen size, so that the window itself holds none; the place
// is not remembered between windows.

// The place and size of a new interpretation window on a screen of the given size:
// a third of the screen wide and half of it high, its left edge four ninths across
// and its top a third down.
struct InterpretationPlace {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;

    friend bool operator==(const InterpretationPlace&, const InterpretationPlace&) = default;
};
InterpretationPlace InterpretationPlaceOn(int screenWidth, int screenHeight);
