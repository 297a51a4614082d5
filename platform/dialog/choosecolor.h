#pragma once

// The colour chooser: the toolkit's colour dialog, owned by the dialog that asks,
// starting on a given colour, with its sixteen custom colour slots filled by the
// caller's colours in order and white after them. It gives the colour chosen, or
// nothing on Cancel. Tests answer it instead of a person, as they answer message
// boxes.
//
// It keeps nothing between two calls: the slots are filled afresh each time, and
// custom colours the user defines in the chooser are not kept.

#include "platform/colorref.h"

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <span>

class QWidget;

inline constexpr std::size_t CustomColourSlots = 16;

struct ChooseColorCall {
    QWidget* Owner = nullptr;
    COLORREF Initial = 0;
    std::array<COLORREF, CustomColourSlots> CustomColours{};
};

// The custom slots for customColours: those colours in order (at most sixteen),
// the remaining slots white.
std::array<COLORREF, CustomColourSlots> CustomColourSlotsOf(std::span<const COLORREF> customColours);

// Shows the chooser modally, owned by owner, starting on colour. On OK stores the
// chosen colour in colour and gives true; on Cancel leaves it as it was and gives
// false.
bool ChooseColor(QWidget* owner, COLORREF& colour, std::span<const COLORREF> customColours);

// While set, ChooseColor asks answerer instead of showing the chooser: a colour
// stands for OK with that colour, nothing for Cancel. An empty function restores
// the chooser.
void SetChooseColorAnswererForTesting(std::function<std::optional<COLORREF>(const ChooseColorCall&)> answerer);
