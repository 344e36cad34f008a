#pragma once

#include <memory>
#include <vector>

#include <QByteArray>

#include "app/keyboard/keyboardbackend.h"
#include "app/keyboard/servertimeunwrapper.h"

class QSocketNotifier;
struct _XDisplay;

// Hears the X11 desktop through raw XInput2 key events on the root window, on a connection of its own:
// they reach it whatever window has the focus, and nothing is grabbed.
class X11KeyboardBackend final : public KeyboardBackend
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(X11KeyboardBackend)

public:
    // An empty display name means the one in DISPLAY.
    explicit X11KeyboardBackend(QByteArray displayName = QByteArray(), QObject* parent = nullptr);
    ~X11KeyboardBackend() override;

    bool start() override;
    void stop() override;
    QString keyName(quint32 virtualKey) const override;

    // The reader's code of a keysym (the key's symbol at group 0, level 0), 0 for keys it does not know.
    static quint32 virtualKeyOfKeysym(unsigned long keysym);
    // The chord name of a keysym, empty when it has none.
    static QString nameOfKeysym(unsigned long keysym);

private:
    void readEvents();
    void readKeyboardMapping();
    unsigned long keysymOf(int keycode) const;

    struct DisplayCloser
    {
        void operator()(_XDisplay* display) const;
    };

    QByteArray m_displayName;
    std::unique_ptr<_XDisplay, DisplayCloser> m_display;
    QSocketNotifier* m_notifier = nullptr;
    int m_xiOpcode = 0;
    int m_xkbEventBase = -1;
    int m_minKeycode = 0;
    int m_keysymsPerKeycode = 0;
    std::vector<unsigned long> m_keysyms;
    int m_deliveredKeycode = -1;
    ServerTimeUnwrapper m_clock;
};
