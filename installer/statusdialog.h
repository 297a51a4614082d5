#pragma once
// The small modeless dialog that shows which file is being installed, with a
// progress bar and its percentage drawn into the client area, and a Cancel
// button. Any command that reaches it (Cancel, Enter, Escape) only notes that the
// user asked to quit; the copy step looks at that between two files and asks.
//
// The bar's place is fixed at set-up from the measures of the dialog's font; each
// UpdateProgress repaints it at once.
#include "installer/progress.h"
#include "platform/dialog/dialog.h"
#include "platform/gdi/bitmap.h"

#include <string_view>

DialogTemplate StatusTemplate();

class StatusDialog final : public Dialog {
public:
    // The ids of the two texts: "Installing file:" and the file's name.
    static constexpr int TitleText = 101;
    static constexpr int FileText = 102;

    explicit StatusDialog(QWidget* parent);

    // Shows that file j of n is being installed.
    void UpdateProgress(int j, int n);

    bool CancelRequested() const { return Cancel; }
    void ClearCancelRequest() { Cancel = false; }

    const Rect& Geometry() const { return Bar; }
    // What the bar shows now.
    const Progress& CurrentProgress() const { return Shown; }
    // The two texts above the bar, as one: "Installing file: ONDULOR".
    QString ProgressText() const;

protected:
    void SetupWindow() override;
    void Command(int id, int code) override;
    void Paint(DeviceContext& dc) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    // Tells assistive technology of the bar: the first time as what the reader
    // follows, then its new name and value.
    void TellProgress(bool first);

    // The part of the bar in one colour with the percentage written on it where
    // it stands over that part.
    Bitmap BarPicture(const Rect& part, COLORREF background, COLORREF text, std::string_view percent,
                      int textTop) const;

    // A display context's default text colour, in which the percentage is
    // written on the part done.
    static constexpr COLORREF TextColourOnFace = RGB(0, 0, 0);

    Rect Bar;
    Progress Shown;
    bool HasProgress = false;
    bool Cancel = false;
    QObject* ProgressObject = nullptr;
};
