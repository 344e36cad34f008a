#include "virtualkeys.h"

#include <algorithm>
#include <iterator>

#include <QKeySequence>

namespace
{
struct CodeKey
{
    quint32 virtualKey;
    int qtKey;
};

constexpr CodeKey qtKeys[] = {
    {VirtualKey::Shift, Qt::Key_Shift},
    {VirtualKey::LeftShift, Qt::Key_Shift},
    {VirtualKey::RightShift, Qt::Key_Shift},
    {VirtualKey::Control, Qt::Key_Control},
    {VirtualKey::LeftControl, Qt::Key_Control},
    {VirtualKey::RightControl, Qt::Key_Control},
    {VirtualKey::Alt, Qt::Key_Alt},
    {VirtualKey::LeftAlt, Qt::Key_Alt},
    {VirtualKey::RightAlt, Qt::Key_Alt},
    {VirtualKey::Return, Qt::Key_Return},
    {VirtualKey::Escape, Qt::Key_Escape},
    {VirtualKey::PageUp, Qt::Key_PageUp},
    {VirtualKey::PageDown, Qt::Key_PageDown},
    {VirtualKey::End, Qt::Key_End},
    {VirtualKey::Home, Qt::Key_Home},
    {VirtualKey::Left, Qt::Key_Left},
    {VirtualKey::Up, Qt::Key_Up},
    {VirtualKey::Right, Qt::Key_Right},
    {VirtualKey::Down, Qt::Key_Down},
    {VirtualKey::Insert, Qt::Key_Insert},
    {VirtualKey::Delete, Qt::Key_Delete},
    {VirtualKey::LeftWindows, Qt::Key_Meta},
    {VirtualKey::RightWindows, Qt::Key_Meta},
    {VirtualKey::Applications, Qt::Key_Menu},
    {VirtualKey::KeypadDivide, Qt::Key_Slash},
    {VirtualKey::NumLock, Qt::Key_NumLock},
};
} // namespace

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
    const auto found = std::find_if(std::begin(qtKeys), std::end(qtKeys),
                                    [vk](const CodeKey& entry) { return entry.virtualKey == vk; });
    return found == std::end(qtKeys) ? 0 : found->qtKey;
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
