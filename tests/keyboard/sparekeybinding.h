#pragma once

#include <QtGlobal>

struct _XDisplay;

// Gives a key code without symbols on the X server in DISPLAY a keysym while it lives, as a change of
// layout would; restores the key code on destruction.
class SpareKeyBinding final
{
public:
    explicit SpareKeyBinding(unsigned long keysym);
    ~SpareKeyBinding();
    Q_DISABLE_COPY_MOVE(SpareKeyBinding)

    bool isBound() const;

private:
    _XDisplay* m_display = nullptr;
    int m_keycode = 0;
};
