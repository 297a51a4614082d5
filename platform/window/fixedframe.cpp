#include "platform/window/fixedframe.h"

#include "platform/window/x11atoms.h"

#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QWidget>

#include <array>
#include <cstdint>

#include <xcb/xcb.h>

namespace {

// The Motif window manager hints: which of the functions and decorations fields
// count, and their bits.
constexpr std::uint32_t MotifFunctionsGiven = 1u << 0;
constexpr std::uint32_t MotifDecorationsGiven = 1u << 1;
constexpr std::uint32_t MotifFunctionMove = 1u << 2;
constexpr std::uint32_t MotifFunctionClose = 1u << 5;
constexpr std::uint32_t MotifDecorationBorder = 1u << 1;
constexpr std::uint32_t MotifDecorationTitle = 1u << 3;
constexpr std::uint32_t MotifDecorationMenu = 1u << 4;

void SendFixedFrameHints(QWidget& window, CloseBox closeBox)
{
    xcb_connection_t* connection = X11Connection();
    const xcb_atom_t motifHints = InternAtom("_MOTIF_WM_HINTS");
    if (connection == nullptr || motifHints == XCB_NONE)
        return;
    // Closing is always among the functions, so that the window manager's own
    // close (Alt+F4, its window menu) reaches the window, which takes it for
    // Cancel; only the menu box depends on the template.
    const bool menu = closeBox == CloseBox::With;
    // flags, functions, decorations, input mode, status
    const std::array<std::uint32_t, 5> hints = {
        MotifFunctionsGiven | MotifDecorationsGiven,
        MotifFunctionMove | MotifFunctionClose,
        MotifDecorationBorder | MotifDecorationTitle | (menu ? MotifDecorationMenu : 0u),
        0,
        0,
    };
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window.winId()), motifHints,
                        motifHints, 32, hints.size(), hints.data());
    xcb_flush(connection);
}

// Sends the hints at every show: the window is then made but not yet mapped,
// and the window manager reads the hints when it maps the window.
class FixedFrameKeeper final : public QObject {
public:
    FixedFrameKeeper(QWidget& window, CloseBox closeBox)
        : QObject(&window)
        , Window(&window)
        , Close(closeBox)
    {
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == Window && event->type() == QEvent::Show && Window->isWindow())
            SendFixedFrameHints(*Window, Close);
        return false;
    }

private:
    QWidget* Window = nullptr;
    CloseBox Close = CloseBox::Without;
};

} // namespace

void KeepFixedFrame(QWidget& window, CloseBox closeBox)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    window.installEventFilter(new FixedFrameKeeper(window, closeBox)); // owned by the window
}
