#pragma once

// A radio button of a dialog, of one of two kinds. The automatic kind switches
// itself on when clicked and switches off the other buttons of its group (the run
// of radio buttons it was created in); a click on the one already on leaves it
// on. The other kind only reports the click and leaves its state to the program,
// which switches it with CheckDlgButton or CheckRadioButton.
//
// It never takes part in the toolkit's own exclusive groups, so the program can
// switch every button of a group off, as a stored choice that matches none of
// them requires. The dialog moves through a group with the arrow keys.

#include <QRadioButton>

#include <vector>

enum class RadioSwitching {
    Automatic,
    ByProgram,
};

class DialogRadioButton final : public QRadioButton {
public:
    DialogRadioButton(const QString& text, RadioSwitching switching, QWidget* parent);

    // The buttons of its group, itself among them.
    void SetGroup(std::vector<DialogRadioButton*> group) { Group = std::move(group); }
    const std::vector<DialogRadioButton*>& ButtonsOfGroup() const { return Group; }

protected:
    void nextCheckState() override;

private:
    RadioSwitching Switching = RadioSwitching::Automatic;
    std::vector<DialogRadioButton*> Group;
};
