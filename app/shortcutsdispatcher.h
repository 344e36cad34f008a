#pragma once

#include <QKeySequence>
#include <QObject>
#include <QString>

#include "records/sectionshortcut.h"

// Binds key chords to the titles of the drug's description sections. The table is read from the
// settings when built and again on the first lookup after the shortcut editor saved a new one.
class ShortcutsDispatcher final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ShortcutsDispatcher)

public:
    // Built on the first call, destroyed at process exit.
    static ShortcutsDispatcher* instance();
    // Replaces the process-wide dispatcher with a fresh one that reads the stored table; tests only.
    // Receivers connected to the old one lose their connections with it.
    static void createTestInstance();

    explicit ShortcutsDispatcher(QObject* parent = nullptr);
    ~ShortcutsDispatcher() override;

    // Rereads the table when forced or when the settings ask for it, and then clears that request.
    void loadShortcuts(bool force);
    // The chord of the first row with this title (compared exactly), or an empty sequence.
    QKeySequence shortcutFor(const QString& description);

signals:
    void shortcut(QString description);

public slots:
    // Emits the title of the last row bound to the chord; an empty chord or title emits nothing.
    void onShortcut(QKeySequence sequence);

private:
    SectionShortcuts m_shortcuts;
};
