// Shows one of the sample dialogs on the display until it is closed, so that its
// look can be checked by eye: dialog_preview reset|view|people [point size].

#include "platform/dialog/dialog.h"
#include "platform/dialog/dialogbuilder.h"

#include "dialogs/templates/peopletemplate.h"
#include "dialogs/templates/resettemplate.h"
#include "dialogs/templates/viewtemplate.h"

#include <QApplication>
#include <QIcon>
#include <QPainter>
#include <QPixmap>

#include <cstdlib>
#include <string>

namespace {

// Runs one dialog template with sample contents in its controls. The first argument picks the
// template in main, and the same word goes to PreviewDialog, whose SetupWindow fills the controls
// by number. Those numbers must match the template that was picked. A word other than view or
// people takes the reset branch in both places, so the template and the filling agree.
class PreviewDialog final : public Dialog {
public:
    PreviewDialog(const DialogTemplate& shown, std::string which)
        : Dialog(shown, nullptr)
        , Which(std::move(which))
    {
    }

protected:
    void SetupWindow() override
    {
        if (Which == "view") {
            for (const char* item : {"Physical", "Emotional", "Intellectual", "Intuitional", "Background"})
                AddString(104, item);
            SetCurSel(104, 0);
            // 113 to 115 are the template's three curve styles; the last argument names the one to
            // check.
            CheckRadioButton(113, 115, 113);
            CheckDlgButton(101, BST_CHECKED);
            SetScrollRange(111, 7, 90);
            // 31 agrees with the fixed text "31 days" of control 109 and lies in the range 7 to 90
            // set just before.
            SetScrollPos(111, 31);
            return;
        }
        if (Which == "people") {
            for (const char* name : {"Ann Example", "Bob Example", "Carol Example"})
                AddString(105, name);
            SetCurSel(105, 1);
            SetDlgItemInt(106, 12);
            SetDlgItemInt(107, 3);
            SetDlgItemInt(108, 1961);
            return;
        }
        SetDlgItemText(100, "This will reset your display to the default colours, causing any existing colour scheme "
                            "to be lost.\r\n\r\nDo you want to reset the display colours?");
    }

private:
    std::string Which;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    // The templates name an icon by a string only; the name is ignored here and the same disc is
    // drawn for each. QPixmap needs the QApplication above to exist first.
    SetDialogIconSource([](std::string_view) {
        QPixmap picture(32, 32);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.setBrush(Qt::yellow);
        painter.drawEllipse(1, 1, 30, 30);
        painter.drawText(picture.rect(), Qt::AlignCenter, QStringLiteral("!"));
        return QIcon(picture);
    });
    const std::string which = argc > 1 ? argv[1] : "reset";
    DialogTemplate shown = which == "view" ? ViewTemplate() : which == "people" ? PeopleTemplate() : ResetTemplate();
    if (argc > 2)
        shown.FontPointSize = std::atoi(argv[2]);
    PreviewDialog dialog(shown, which);
    return dialog.Execute();
}
