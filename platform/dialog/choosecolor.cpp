#include "platform/dialog/choosecolor.h"

#include "platform/qtconversions.h"
#include "platform/window/ownedwindow.h"

#include <QColor>
#include <QColorDialog>
#include <QSettings>

namespace {

std::function<std::optional<COLORREF>(const ChooseColorCall&)> Answerer;

constexpr COLORREF White = RGB(255, 255, 255);

// The toolkit's chooser keeps its custom colours in a settings file of the
// toolkit's own in the user's configuration folder, read when it is first used
// and written when the program ends. The program writes nothing outside its
// Windows directory, and the slots are the program's to fill at each opening,
// so the toolkit's user settings are sent to a folder that cannot exist: nothing
// of them is read or written. The program keeps no settings of its own there.
void KeepNoToolkitSettings()
{
    static const bool done = [] {
        for (const auto format : {QSettings::NativeFormat, QSettings::IniFormat})
            QSettings::setPath(format, QSettings::UserScope, QStringLiteral("/dev/null/no-toolkit-settings"));
        return true;
    }();
    (void)done;
}


} // namespace

std::array<COLORREF, CustomColourSlots> CustomColourSlotsOf(std::span<const COLORREF> customColours)
{
    std::array<COLORREF, CustomColourSlots> filled{};
    filled.fill(White);
    for (std::size_t i = 0; i < customColours.size() && i < CustomColourSlots; ++i)
        filled[i] = customColours[i];
    return filled;
}

bool ChooseColor(QWidget* owner, COLORREF& colour, std::span<const COLORREF> customColours)
{
    const auto filled = CustomColourSlotsOf(customColours);
    std::optional<COLORREF> chosen;
    if (Answerer) {
        chosen = Answerer({owner, colour, filled});
    } else {
        KeepNoToolkitSettings();
        for (std::size_t i = 0; i < CustomColourSlots; ++i)
            QColorDialog::setCustomColor(static_cast<int>(i), ToQColor(filled[i]));
        // The toolkit's own chooser, because only it offers the custom filled everywhere.
        QColorDialog chooser(ToQColor(colour), owner);
        chooser.setOption(QColorDialog::DontUseNativeDialog);
        chooser.setWindowFlags(DialogWindowFlags(TitleBar::Shown, CloseBox::With));
        if (chooser.exec() == QDialog::Accepted)
            chosen = FromQColor(chooser.selectedColor());
    }
    if (!chosen)
        return false;
    colour = *chosen;
    return true;
}

void SetChooseColorAnswererForTesting(std::function<std::optional<COLORREF>(const ChooseColorCall&)> answerer)
{
    Answerer = std::move(answerer);
}
