#pragma once

#include <QKeySequence>
#include <QObject>
#include <QString>

// Binds key chords to the titles of the drug's description sections.
class ShortcutsDispatcher final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ShortcutsDispatcher)

public:
    // Built on the first call, destroyed at process exit.
    static ShortcutsDispatcher* instance();

    explicit ShortcutsDispatcher(QObject* parent = nullptr);
    ~ShortcutsDispatcher() override;

signals:
    void shortcut(QString description);

public slots:
    void onShortcut(QKeySequence sequence);
};
