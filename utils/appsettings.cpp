#include "appsettings.h"

#include <QSettings>

QString AppSettings::apiDesktopOrigin()
{
    return origin(QStringLiteral("apiDesktopUrl"), QStringLiteral("https://api.hallmurek.invalid"));
}

QString AppSettings::mobileApiOrigin()
{
    return origin(QStringLiteral("mobileApiUrl"), QStringLiteral("https://db.hallmurek.invalid"));
}

QString AppSettings::imagesOrigin()
{
    return origin(QStringLiteral("imagesUrl"), QStringLiteral("https://images.hallmurek.invalid"));
}

QString AppSettings::homePageOrigin()
{
    return origin(QStringLiteral("homePageUrl"), QStringLiteral("https://www.hallmurek.invalid"));
}

QString AppSettings::leafletApiOrigin()
{
    return origin(QStringLiteral("leafletApiUrl"), QStringLiteral("https://leaflets.hallmurek.invalid"));
}

QString AppSettings::refundAttachmentOrigin()
{
    return origin(QStringLiteral("refundAttachmentUrl"), QStringLiteral("https://refunds.hallmurek.invalid"));
}

QString AppSettings::chplSearchOrigin()
{
    return origin(QStringLiteral("chplSearchUrl"), QStringLiteral("https://chpl.hallmurek.invalid"));
}

QString AppSettings::sentryDsn()
{
    return value(QStringLiteral("sentryDsn")).toString();
}

QString AppSettings::appKey()
{
    return value(QStringLiteral("app_key")).toString();
}

bool AppSettings::seenShortcutsPage()
{
    return value(QStringLiteral("seen_shortcuts_page"), false).toBool();
}

void AppSettings::setSeenShortcutsPage(bool seen)
{
    QSettings settings;
    settings.setValue(QStringLiteral("seen_shortcuts_page"), seen);
    settings.sync();
}

namespace
{
const QString shortcutsKey = QStringLiteral("shortcuts");
const QString sequenceKey = QStringLiteral("Shortcut");
const QString descriptionKey = QStringLiteral("Description");
const QString refreshKey = QStringLiteral("refresh_shortcuts");

// A chord stored by the editor reads back as a key sequence; one written by hand as text is converted.
QKeySequence toKeySequence(const QVariant& value)
{
    if (value.userType() == QMetaType::QKeySequence) {
        return value.value<QKeySequence>();
    }
    QVariant converted = value;
    if (!converted.convert(QMetaType::QKeySequence)) {
        return QKeySequence();
    }
    return converted.value<QKeySequence>();
}
} // namespace

SectionShortcuts AppSettings::sectionShortcuts()
{
    QSettings settings;
    SectionShortcuts shortcuts;
    const int size = settings.beginReadArray(shortcutsKey);
    for (int i = 0; i < size; ++i) {
        settings.setArrayIndex(i);
        shortcuts.append({toKeySequence(settings.value(sequenceKey)), settings.value(descriptionKey).toString()});
    }
    settings.endArray();
    return shortcuts;
}

void AppSettings::storeSectionShortcuts(const SectionShortcuts& shortcuts)
{
    QSettings settings;
    // Removed first, so that no entry of a longer old table survives behind the new one.
    settings.remove(shortcutsKey);
    settings.sync();
    settings.beginWriteArray(shortcutsKey, shortcuts.size());
    for (int i = 0; i < shortcuts.size(); ++i) {
        settings.setArrayIndex(i);
        settings.setValue(sequenceKey, shortcuts.at(i).sequence);
        settings.setValue(descriptionKey, shortcuts.at(i).description);
    }
    settings.endArray();
    settings.sync();
    settings.setValue(refreshKey, true);
    settings.sync();
}

bool AppSettings::refreshShortcuts()
{
    return value(refreshKey, false).toBool();
}

void AppSettings::setRefreshShortcuts(bool refresh)
{
    QSettings settings;
    settings.setValue(refreshKey, refresh);
    settings.sync();
}

QVariant AppSettings::value(const QString& key, const QVariant& defaultValue)
{
    return QSettings().value(key, defaultValue);
}

QString AppSettings::origin(const QString& key, const QString& defaultValue)
{
    QString text = value(key, defaultValue).toString().trimmed();
    while (text.endsWith(QLatin1Char('/'))) {
        text.chop(1);
    }
    return text;
}
