/*
 * Translates in two directions that do not depend on each other: a Qt key event to a virtual-key
 * code, and a character to the code plus shift state that types it.
 */
#include "platform/window/virtualkeys.h"

#include <QKeyEvent>

int VirtualKeyOf(const QKeyEvent& event)
{
    const int key = event.key();
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return key; // the toolkit numbers these by their upper-case characters too
    // Both numberings run on without gaps through the function keys, so the distance from F1
    // carries over: F5 gives 0x70 + 4 = 0x74.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return VK_F1 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace:
        return VK_BACK;
    case Qt::Key_Tab:
        return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VK_RETURN;
    case Qt::Key_Escape:
        return VK_ESCAPE;
    case Qt::Key_Space:
        return VK_SPACE;
    case Qt::Key_PageUp:
        return VK_PRIOR;
    case Qt::Key_PageDown:
        return VK_NEXT;
    case Qt::Key_End:
        return VK_END;
    case Qt::Key_Home:
        return VK_HOME;
    case Qt::Key_Left:
        return VK_LEFT;
    case Qt::Key_Up:
        return VK_UP;
    case Qt::Key_Right:
        return VK_RIGHT;
    case Qt::Key_Down:
        return VK_DOWN;
    case Qt::Key_Delete:
        return VK_DELETE;
    default:
        return 0;
    }
}

std::int16_t VkKeyScan(char character)
{
    if (character >= 'a' && character <= 'z')
        return static_cast<std::int16_t>(character - 'a' + 'A');
    // Upper case needs shift, so 'A' gives 0x141, while 'a' above gives plain 0x41.
    if (character >= 'A' && character <= 'Z')
        return static_cast<std::int16_t>(0x100 | character);
    if (character >= '0' && character <= '9')
        return character;
    if (character == ' ')
        return VK_SPACE;
    return -1;
}
