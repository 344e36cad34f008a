#include "sparekeybinding.h"

#include <X11/Xlib.h>

namespace
{
bool hasSymbols(Display* display, int keycode)
{
    int perKeycode = 0;
    KeySym* keysyms = XGetKeyboardMapping(display, KeyCode(keycode), 1, &perKeycode);
    bool any = false;
    for (int i = 0; keysyms && i < perKeycode; ++i) {
        any = any || keysyms[i] != NoSymbol;
    }
    XFree(keysyms);
    return any;
}

void bind(Display* display, int keycode, KeySym keysym)
{
    KeySym keysyms[] = {keysym, keysym};
    XChangeKeyboardMapping(display, keycode, 2, keysyms, 1);
    XSync(display, False);
}
} // namespace

SpareKeyBinding::SpareKeyBinding(unsigned long keysym)
    : m_display(XOpenDisplay(nullptr))
{
    if (!m_display) {
        return;
    }
    int minKeycode = 0;
    int maxKeycode = 0;
    XDisplayKeycodes(m_display, &minKeycode, &maxKeycode);
    for (int keycode = maxKeycode; keycode >= minKeycode; --keycode) {
        if (!hasSymbols(m_display, keycode)) {
            m_keycode = keycode;
            bind(m_display, keycode, keysym);
            return;
        }
    }
}

SpareKeyBinding::~SpareKeyBinding()
{
    if (m_display) {
        if (m_keycode) {
            bind(m_display, m_keycode, NoSymbol);
        }
        XCloseDisplay(m_display);
    }
}

bool SpareKeyBinding::isBound() const
{
    return m_keycode != 0;
}
