#include "x11keyboardbackend.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <X11/keysym.h>

#include <QChar>
#include <QSocketNotifier>

#include "app/keyboard/virtualkeys.h"

namespace
{
struct KeysymCode
{
    unsigned long keysym;
    quint32 virtualKey;
};

// Keys with a code other than digits and letters. Keypad digits have none: they are never read as digits.
constexpr KeysymCode keysymCodes[] = {
    {XK_Return, VirtualKey::Return},
    {XK_KP_Enter, VirtualKey::Return},
    {XK_Escape, VirtualKey::Escape},
    {XK_Shift_L, VirtualKey::LeftShift},
    {XK_Shift_R, VirtualKey::RightShift},
    {XK_Control_L, VirtualKey::LeftControl},
    {XK_Control_R, VirtualKey::RightControl},
    {XK_Alt_L, VirtualKey::LeftAlt},
    {XK_Alt_R, VirtualKey::RightAlt},
    // AltGr of the Polish layout is the right Alt key, as on Windows.
    {XK_ISO_Level3_Shift, VirtualKey::RightAlt},
    {XK_Prior, VirtualKey::PageUp},
    {XK_Next, VirtualKey::PageDown},
    {XK_End, VirtualKey::End},
    {XK_Home, VirtualKey::Home},
    {XK_Left, VirtualKey::Left},
    {XK_Up, VirtualKey::Up},
    {XK_Right, VirtualKey::Right},
    {XK_Down, VirtualKey::Down},
    {XK_Insert, VirtualKey::Insert},
    {XK_Delete, VirtualKey::Delete},
    {XK_Super_L, VirtualKey::LeftWindows},
    {XK_Super_R, VirtualKey::RightWindows},
    {XK_Menu, VirtualKey::Applications},
    {XK_KP_Divide, VirtualKey::KeypadDivide},
    {XK_Num_Lock, VirtualKey::NumLock},
};

int qtKeyOfKeysym(unsigned long keysym)
{
    if (const quint32 vk = X11KeyboardBackend::virtualKeyOfKeysym(keysym)) {
        return VirtualKey::toQtKey(vk);
    }
    // Latin-1 keysyms are their characters; Qt's keys of them are the upper-case codes.
    if (keysym >= 0x20 && keysym <= 0xFF) {
        return int(QChar(char16_t(keysym)).toUpper().unicode());
    }
    if (keysym >= XK_F1 && keysym <= XK_F35) {
        return Qt::Key_F1 + int(keysym - XK_F1);
    }
    if (keysym == XK_Tab) {
        return Qt::Key_Tab;
    }
    return keysym == XK_BackSpace ? Qt::Key_Backspace : 0;
}
} // namespace

void X11KeyboardBackend::DisplayCloser::operator()(_XDisplay* display) const
{
    XCloseDisplay(display);
}

X11KeyboardBackend::X11KeyboardBackend(QByteArray displayName, QObject* parent)
    : KeyboardBackend(parent)
    , m_displayName(std::move(displayName))
{
}

X11KeyboardBackend::~X11KeyboardBackend()
{
    stop();
}

bool X11KeyboardBackend::start()
{
    stop();
    // Opening a local display that is not there fails at once; nothing here waits on the server for long.
    m_display.reset(XOpenDisplay(m_displayName.isEmpty() ? nullptr : m_displayName.constData()));
    if (!m_display) {
        const QByteArray name = m_displayName.isEmpty() ? qgetenv("DISPLAY") : m_displayName;
        setErrorString(QStringLiteral("cannot open the X display \"%1\"").arg(QString::fromLocal8Bit(name)));
        return false;
    }
    Display* display = m_display.get();
    int event = 0;
    int error = 0;
    if (!XQueryExtension(display, "XInputExtension", &m_xiOpcode, &event, &error)) {
        setErrorString(QStringLiteral("the X server has no XInput extension"));
        m_display.reset();
        return false;
    }
    int major = 2;
    // 2.1 and later deliver raw events also while another client grabs the keyboard.
    int minor = 2;
    if (XIQueryVersion(display, &major, &minor) != Success || major < 2) {
        setErrorString(QStringLiteral("the X server has no XInput 2.0"));
        m_display.reset();
        return false;
    }

    // Master devices only: every key also comes from its slave device, and would be heard twice.
    unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
    XISetMask(bits, XI_RawKeyPress);
    XISetMask(bits, XI_RawKeyRelease);
    XIEventMask mask;
    mask.deviceid = XIAllMasterDevices;
    mask.mask_len = sizeof(bits);
    mask.mask = bits;
    XISelectEvents(display, DefaultRootWindow(display), &mask, 1);
    // Xlib speaks XKB, so a changed layout is announced by XKB's own event, never by the core one.
    int xkbError = 0;
    int xkbMajor = XkbMajorVersion;
    int xkbMinor = XkbMinorVersion;
    if (XkbQueryExtension(display, nullptr, &m_xkbEventBase, &xkbError, &xkbMajor, &xkbMinor)) {
        XkbSelectEvents(display, XkbUseCoreKbd, XkbMapNotifyMask | XkbNewKeyboardNotifyMask,
                        XkbMapNotifyMask | XkbNewKeyboardNotifyMask);
    } else {
        m_xkbEventBase = -1;
    }
    readKeyboardMapping();
    XFlush(display);

    m_notifier = new QSocketNotifier(ConnectionNumber(display), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &X11KeyboardBackend::readEvents);
    return true;
}

void X11KeyboardBackend::stop()
{
    delete m_notifier;
    m_notifier = nullptr;
    m_display.reset();
}

QString X11KeyboardBackend::keyName(quint32 virtualKey) const
{
    if (m_deliveredKeycode >= 0) {
        return nameOfKeysym(keysymOf(m_deliveredKeycode));
    }
    return VirtualKey::nameOfQtKey(VirtualKey::toQtKey(virtualKey));
}

quint32 X11KeyboardBackend::virtualKeyOfKeysym(unsigned long keysym)
{
    if (keysym >= XK_0 && keysym <= XK_9) {
        return VirtualKey::Digit0 + quint32(keysym - XK_0);
    }
    if (keysym >= XK_a && keysym <= XK_z) {
        return VirtualKey::A + quint32(keysym - XK_a);
    }
    if (keysym >= XK_A && keysym <= XK_Z) {
        return VirtualKey::A + quint32(keysym - XK_A);
    }
    for (const KeysymCode& entry : keysymCodes) {
        if (entry.keysym == keysym) {
            return entry.virtualKey;
        }
    }
    return VirtualKey::NoKey;
}

QString X11KeyboardBackend::nameOfKeysym(unsigned long keysym)
{
    return VirtualKey::nameOfQtKey(qtKeyOfKeysym(keysym));
}

void X11KeyboardBackend::readEvents()
{
    Display* display = m_display.get();
    // Xlib may already hold events read from the socket during another call; the notifier would not
    // wake up for those, so everything queued is handled now.
    while (display && XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == m_xkbEventBase) {
            // Xlib answers key-map queries from its own copy, which this brings up to date first.
            auto* xkb = reinterpret_cast<XkbEvent*>(&event);
            if (xkb->any.xkb_type == XkbMapNotify) {
                XkbRefreshKeyboardMapping(&xkb->map);
            }
            readKeyboardMapping();
            continue;
        }
        if (event.type == MappingNotify) {
            XRefreshKeyboardMapping(&event.xmapping);
            if (event.xmapping.request == MappingKeyboard) {
                readKeyboardMapping();
            }
            continue;
        }
        XGenericEventCookie* cookie = &event.xcookie;
        if (cookie->type != GenericEvent || cookie->extension != m_xiOpcode || !XGetEventData(display, cookie)) {
            continue;
        }
        if (cookie->evtype == XI_RawKeyPress || cookie->evtype == XI_RawKeyRelease) {
            const auto* raw = static_cast<const XIRawEvent*>(cookie->data);
            const int keycode = raw->detail;
            const qint64 msecs = m_clock.unwrap(quint32(raw->time));
            const bool down = cookie->evtype == XI_RawKeyPress;
            XFreeEventData(display, cookie);
            m_deliveredKeycode = keycode;
            emit keyEvent(down, virtualKeyOfKeysym(keysymOf(keycode)), msecs);
            m_deliveredKeycode = -1;
            // A receiver may have stopped the back end.
            display = m_display.get();
            continue;
        }
        XFreeEventData(display, cookie);
    }
}

void X11KeyboardBackend::readKeyboardMapping()
{
    Display* display = m_display.get();
    int maxKeycode = 0;
    XDisplayKeycodes(display, &m_minKeycode, &maxKeycode);
    const int count = maxKeycode - m_minKeycode + 1;
    KeySym* keysyms = XGetKeyboardMapping(display, KeyCode(m_minKeycode), count, &m_keysymsPerKeycode);
    m_keysyms.assign(keysyms, keysyms ? keysyms + count * m_keysymsPerKeycode : keysyms);
    if (keysyms) {
        XFree(keysyms);
    }
}

unsigned long X11KeyboardBackend::keysymOf(int keycode) const
{
    // Group 0, level 0: the key's own symbol, whatever modifiers are held.
    const long index = long(keycode - m_minKeycode) * m_keysymsPerKeycode;
    if (keycode < m_minKeycode || m_keysymsPerKeycode <= 0 || index >= long(m_keysyms.size())) {
        return NoSymbol;
    }
    return m_keysyms[size_t(index)];
}
