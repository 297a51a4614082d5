#pragma once

// Turns a dialog template into widgets: picks the dialog's font, measures its
// base units and creates every control in template order as a child of the
// dialog, placed and sized in pixels from its dialog units, with its styles. It
// makes the widgets only; the Dialog class binds their notifications to its
// handlers.
//
// A few controls take their height from the font rather than from the template,
// as they always have: a drop-down list's template height is the height of its
// dropped list, and an icon is drawn at the icon size of 32 × 32 pixels. A check
// box or radio button is widened to show its whole text where the toolkit's check
// mark needs more room than the template allowed.

#include "platform/dialog/dialogbaseunits.h"
#include "platform/dialog/dialogcontrol.h"
#include "platform/dialog/dialogtemplate.h"

#include <QString>

#include <functional>
#include <string_view>
#include <vector>

class QFont;
class QIcon;
class QWidget;

// The pixel size of an icon control.
inline constexpr int DialogIconSize = 32;

// The toolkit font for the template's face and point size. The faces "Helv" and
// "MS Sans Serif" that templates name are the sans-serif face of the system.
QFont DialogFontOf(const DialogTemplate& dialogTemplate);

// Creates the controls of dialogTemplate in dialog, whose font must already be
// the dialog font, and gives them in template order.
std::vector<DialogControl> BuildDialogControls(QWidget& dialog, const DialogTemplate& dialogTemplate,
                                               const DialogBaseUnits& base);

// The text a static control shows for its text: the mnemonic marks left out
// ("&&" shows one "&") and each carriage return, alone or before a line feed, a
// line break.
QString StaticTextForDisplay(std::string_view text);

// Where icon controls find their pictures by name; the program sets the source of
// its resources once at start. Without a source, or for an unknown name, an icon
// control stays empty.
void SetDialogIconSource(std::function<QIcon(std::string_view)> source);
QIcon DialogIcon(std::string_view name);
