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

QString AppSettings::installerPublicKey()
{
    return value(QStringLiteral("installerPublicKey")).toString().trimmed();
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
