#include "openweburl.h"

#include <QDebug>
#include <QDesktopServices>
#include <QUrl>

bool openWebUrl(const QString& url)
{
    const QUrl parsed(url, QUrl::TolerantMode);
    const QString scheme = parsed.scheme();
    const bool web = scheme == QLatin1String("http") || scheme == QLatin1String("https");
    if (!parsed.isValid() || !web || parsed.host().isEmpty()) {
        qWarning().noquote() << "Not a web address, not opened:" << url;
        return false;
    }
    return QDesktopServices::openUrl(parsed);
}
