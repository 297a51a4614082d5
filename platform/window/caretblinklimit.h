#pragma once

// The text caret blinks while the user works and stands still once keyboard and
// mouse have been left alone for CaretBlinkLimitMs, as the text fields of the
// desktops do. Each blink wakes the program and has the window drawn again, so a
// dialog with an edit field left open (People, Print) would otherwise cost a
// few wake-ups every second for as long as it stays open. The blink rate stays
// the desktop's; the caret itself never goes away.

#include <QObject>
#include <QTimer>

inline constexpr int CaretBlinkLimitMs = 5000;

class CaretBlinkLimit final : public QObject {
public:
    // Watches the input of the whole application, which must exist.
    CaretBlinkLimit();
    ~CaretBlinkLimit() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int DesktopFlashTime = 0;
    bool Stopped = false;
    QTimer Idle;
};
