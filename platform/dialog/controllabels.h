#pragma once

// The words a sighted user reads beside each control of a dialog template, for
// the names that assistive technology gives the controls. A field's label is the
// static text that stands just above it or just to its left; a control's group is
// the caption of the smallest group box around it. Buttons, check boxes and radio
// buttons carry their own text and need no label.
//
// Plain arithmetic over the template's dialog units, no widgets.

#include "platform/dialog/dialogtemplate.h"

#include <string>
#include <vector>

struct ControlLabel {
    std::size_t Label = NoLabel; // index of the labelling static text in the template, or NoLabel
    std::string Name;            // the label's text without its mnemonic marks, or else the group's caption
    std::string Group;           // the caption of the group box around the control, or ""
    static constexpr std::size_t NoLabel = static_cast<std::size_t>(-1);
};

// One entry per control of dialogTemplate, in template order.
std::vector<ControlLabel> ControlLabels(const DialogTemplate& dialogTemplate);
