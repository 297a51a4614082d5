/*
 * Borrows the toolkit's xcb connection and interns atoms on it, each by a blocking round trip to
 * the server.
 */
#include "platform/window/x11atoms.h"

#include <QGuiApplication>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

xcb_connection_t* X11Connection()
{
    auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 != nullptr ? x11->connection() : nullptr;
}

xcb_atom_t InternAtom(const char* name)
{
    xcb_connection_t* connection = X11Connection();
    if (connection == nullptr)
        return XCB_NONE;
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    // xcb allocates the reply with malloc, so free releases it; a failed request gives null.
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
    return reply ? reply->atom : XCB_NONE;
}
