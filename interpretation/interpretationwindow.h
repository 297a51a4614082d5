#pragma once

// The interpretation window: a sizeable pop-up owned by the main window whose
// text box shows the written interpretation of one day for the selected person,
// and ShowInterpretation, which composes that text and creates or updates the one
// window. The window follows the main window only through ShowInterpretation; it
// knows nothing of the chart, and it reaches help and the main window through the
// values the caller hands in, not through the main window's type.
//
// Only one window exists at a time: TheSettings().Interpretation points to it while
// it is open and is cleared when it closes, so the next ShowInterpretation makes a
// new one at the starting place.

#include "interpretation/interpretationcontext.h"
#include "model/calendar.h"

#include <QAbstractSlider>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class InterpretationTextBox;
class QCloseEvent;
class QKeyEvent;
class QMouseEvent;
class QResizeEvent;

class InterpretationWindow final : public QWidget {
    Q_OBJECT

public:
    InterpretationWindow(QWidget* owner, std::function<void(std::int32_t)> showHelp);
    ~InterpretationWindow() override;

    // Replaces all text of the box with ansiText, Windows ANSI with CR LF line breaks.
    void SetText(const std::string& ansiText);
    void SetHelp(std::function<void(std::int32_t)> showHelp);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void RequestHelp() const;
    void ForgetWindow();

    InterpretationTextBox* Box = nullptr; // owned by this window as its child
    std::function<void(std::int32_t)> ShowHelp;
};

// The scroll of the text that a key of the window asks for: the arrow keys by a
// line, Page Up and Page Down by a page, Home and End to either end; none for
// every other key.
std::optional<QAbstractSlider::SliderAction> ReadingScrollAction(int key);

// Composes the interpretation of day for the person of context and shows it,
// creating the window if none is open. Does nothing when the names database is
// empty. When the message cannot be read the user has been told, no window is
// created, and an open window keeps its text and caption.
void ShowInterpretation(const InterpretationContext& context, DayNumber day);

// Closes the interpretation window if it is open, as when the names database
// becomes empty.
void CloseInterpretation();
