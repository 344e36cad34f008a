#include "storedshortcuts.h"

#include <QSettings>

namespace
{
const QString arrayKey = QStringLiteral("shortcuts");
const QString flagKey = QStringLiteral("refresh_shortcuts");
} // namespace

void StoredShortcuts::clear()
{
    QSettings settings;
    settings.remove(arrayKey);
    settings.remove(flagKey);
    settings.sync();
}

void StoredShortcuts::write(const QList<Entry>& entries)
{
    QSettings settings;
    settings.remove(arrayKey);
    settings.beginWriteArray(arrayKey, entries.size());
    for (int i = 0; i < entries.size(); ++i) {
        settings.setArrayIndex(i);
        settings.setValue(QStringLiteral("Shortcut"), entries.at(i).shortcut);
        settings.setValue(QStringLiteral("Description"), entries.at(i).description);
    }
    settings.endArray();
    settings.sync();
}

void StoredShortcuts::write(const SectionShortcuts& shortcuts)
{
    QList<Entry> entries;
    for (const SectionShortcut& shortcut : shortcuts) {
        entries.append({QVariant::fromValue(shortcut.sequence), shortcut.description});
    }
    write(entries);
}

SectionShortcuts StoredShortcuts::read()
{
    QSettings settings;
    SectionShortcuts shortcuts;
    const int size = settings.beginReadArray(arrayKey);
    for (int i = 0; i < size; ++i) {
        settings.setArrayIndex(i);
        shortcuts.append({settings.value(QStringLiteral("Shortcut")).value<QKeySequence>(),
                          settings.value(QStringLiteral("Description")).toString()});
    }
    settings.endArray();
    return shortcuts;
}

bool StoredShortcuts::refreshRequested()
{
    return QSettings().value(flagKey, false).toBool();
}

void StoredShortcuts::setRefreshRequested(bool refresh)
{
    QSettings settings;
    settings.setValue(flagKey, refresh);
    settings.sync();
}

QVariantMap StoredShortcuts::snapshot()
{
    QSettings settings;
    QVariantMap values;
    const QStringList keys = settings.allKeys();
    for (const QString& key : keys) {
        values.insert(key, settings.value(key));
    }
    return values;
}
