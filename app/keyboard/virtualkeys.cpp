#include "virtualkeys.h"

#include <QKeySequence>

bool VirtualKey::isShift(quint32 vk)
{
    return vk == Shift || vk == LeftShift || vk == RightShift;
}

bool VirtualKey::isControl(quint32 vk)
{
    return vk == Control || vk == LeftControl || vk == RightControl;
}

bool VirtualKey::isAlt(quint32 vk)
{
    return vk == Alt || vk == LeftAlt || vk == RightAlt;
}

bool VirtualKey::isMainRowDigit(quint32 vk)
{
    return vk >= Digit0 && vk <= Digit9;
}

int VirtualKey::toQtKey(quint32 vk)
{
    // Digits and letters share their codes with Qt's keys.
    if (isMainRowDigit(vk) || (vk >= A && vk <= Z)) {
        return int(vk);
    }
    if (isShift(vk)) {
        return Qt::Key_Shift;
    }
    if (isControl(vk)) {
        return Qt::Key_Control;
    }
    if (isAlt(vk)) {
        return Qt::Key_Alt;
    }
    switch (vk) {
    case Return:
        return Qt::Key_Return;
    case Escape:
        return Qt::Key_Escape;
    case PageUp:
        return Qt::Key_PageUp;
    case PageDown:
        return Qt::Key_PageDown;
    case End:
        return Qt::Key_End;
    case Home:
        return Qt::Key_Home;
    case Left:
        return Qt::Key_Left;
    case Up:
        return Qt::Key_Up;
    case Right:
        return Qt::Key_Right;
    case Down:
        return Qt::Key_Down;
    case Insert:
        return Qt::Key_Insert;
    case Delete:
        return Qt::Key_Delete;
    case LeftWindows:
    case RightWindows:
        return Qt::Key_Meta;
    case Applications:
        return Qt::Key_Menu;
    case KeypadDivide:
        return Qt::Key_Slash;
    case NumLock:
        return Qt::Key_NumLock;
    default:
        return 0;
    }
}

QString VirtualKey::nameOfQtKey(int qtKey)
{
    switch (qtKey) {
    case 0:
        return QString();
    // Qt names a lone modifier by a symbol that its own chord parser does not read back.
    case Qt::Key_Shift:
        return QStringLiteral("Shift");
    case Qt::Key_Control:
        return QStringLiteral("Ctrl");
    case Qt::Key_Alt:
        return QStringLiteral("Alt");
    case Qt::Key_Meta:
        return QStringLiteral("Meta");
    default:
        return QKeySequence(qtKey).toString(QKeySequence::NativeText);
    }
}
