#pragma once

// The small modeless dialog a running print job shows: what is being done, the
// number of the page being printed in the fixed-pitch system font, and a Cancel
// button. Any command that reaches it (Cancel, Enter, Escape) only marks the
// job as cancelled; the dialog stays until the job ends and closes it. F1 and
// the right mouse button on it ask its parent, the main window, for help.
//
// It does not stop the job itself: the job's message loops and the page end
// notice the mark.

#include "platform/dialog/dialog.h"

#include <string_view>

class QKeyEvent;
class QMouseEvent;
class QWidget;

class AbortDialog final : public Dialog {
public:
    static constexpr int ProgressText = 101;
    static constexpr int PageNumberText = 102;

    // cancelled is the job's mark, which outlives the dialog.
    AbortDialog(QWidget* parent, bool& cancelled);

    void SetProgressText(std::string_view text);
    void ShowPageNumber(int pageNumber);

protected:
    void SetupWindow() override;
    void Command(int id, int code) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void AskForHelp();

    bool& Cancelled;
};
