#pragma once

// The drop-down list of a dialog: a closed box that shows the chosen item and
// opens a list to choose from. Besides the change of selection it tells when the
// user picks an item: a click or Enter in the open list, the item already shown
// included, or an arrow key on the closed box. Turning the mouse wheel over the
// closed box changes the item shown but is no pick, so a list whose pick opens
// a window (the colour chooser) opens nothing while the wheel turns.

#include <QComboBox>

#include <functional>

class DropDownList final : public QComboBox {
public:
    explicit DropDownList(QWidget* parent);

    std::function<void()> Picked;

protected:
    void wheelEvent(QWheelEvent* event) override;

private:
    bool Wheeling = false;
};
