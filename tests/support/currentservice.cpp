#include "currentservice.h"

#include <QSettings>
#include <QUrl>

#include "services/apiurls.h"
#include "tempprogramfolder.h"

namespace
{
const QByteArray homePath = "/home";
const QString dataVersion = QStringLiteral("1700000000");
const char* const addressKeys[] = {"homePageUrl", "apiDesktopUrl", "mobileApiUrl"};

// A request as its request line carries it, whatever host the address names.
QByteArray targetOf(const QString& url)
{
    return QUrl(url).toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority);
}
} // namespace

CurrentService::CurrentService()
{
    QSettings settings;
    settings.setValue(addressKeys[0], m_server.url(QString::fromLatin1(homePath)));
    settings.setValue(addressKeys[1], m_server.baseUrl());
    settings.setValue(addressKeys[2], m_server.baseUrl());
    settings.sync();
    ApiUrls::reloadForTest();

    const ApiUrls& urls = ApiUrls::instance();
    m_server.setAnswer(homePath, FakeHttpAnswer::ok("<html>Witamy</html>"));
    m_server.setAnswer(versionTarget(), FakeHttpAnswer::ok("1.6.5.0"));
    m_server.setAnswer(targetOf(urls.dbInfoRefundUrl + dataVersion), FakeHttpAnswer::ok("x#2024-01-01"));
    m_server.setAnswer(targetOf(urls.dbInfoUrl + dataVersion), FakeHttpAnswer::ok(dataVersion.toUtf8()));
}

CurrentService::~CurrentService()
{
    QSettings settings;
    for (const char* key : addressKeys) {
        settings.remove(key);
    }
    settings.sync();
    ApiUrls::reloadForTest();
}

void CurrentService::markCurrent(TempProgramFolder& folder)
{
    folder.execute("INSERT INTO cfg VALUES ('data_version', ?), ('list_date', '2024-01-01')", {dataVersion});
}

QByteArray CurrentService::versionTarget()
{
    return targetOf(ApiUrls::instance().appVersionUrl);
}

FakeHttpServer& CurrentService::server()
{
    return m_server;
}
