#pragma once

// The one vocabulary of places and sizes in pixels: a point, a size and a
// rectangle, for drawing, for placing windows on the screen and for the parts
// of a window. Plain values with no Qt in them, so that the arithmetic that
// places things can be tested on its own; a window turns them into Qt's types
// only where it moves or draws.

struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
    int cx = 0;
    int cy = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

// Right and bottom are outside the rectangle, as in every drawing call here.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    friend bool operator==(const Rect&, const Rect&) = default;
};
