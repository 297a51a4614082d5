#pragma once

// The interpretation window: a sizeable pop-up owned by the main window whose
// text box shows the written interpretation of one day for the selected person.
// InterpretationDisplay composes that text and creates or updates the one window;
// the window knows nothing of the chart, and it reaches help through the function
// the caller hands in, not through the main window's type.

#include <QAbstractSlider>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class InterpretationTextBox;
class QCloseEvent;
class QFocusEvent;
class QKeyEvent;
class QMouseEvent;
class QResizeEvent;

class InterpretationWindow final : public QWidget {
    Q_OBJECT

public:
    InterpretationWindow(QWidget* owner, std::function<void(std::int32_t)> showHelp);

    // Replaces all text of the box with ansiText, Windows ANSI with CR LF line breaks.
    void SetText(const std::string& ansiText);
    void SetHelp(std::function<void(std::int32_t)> showHelp);

signals:
    // The window has closed and is about to go.
    void Closed();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void RequestHelp() const;

    InterpretationTextBox* Box = nullptr; // owned by this window as its child
    std::function<void(std::int32_t)> ShowHelp;
};

// The scroll of the text that a key of the window asks for: the arrow keys by a
// line, Page Up and Page Down by a page, Home and End to either end; none for
// every other key.
std::optional<QAbstractSlider::SliderAction> ReadingScrollAction(int key);
