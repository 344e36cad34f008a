#include "accountservice.h"

#include <QFile>
#include <QSettings>
#include <QUrl>

#include "services/apiurls.h"

const QByteArray AccountService::accepted = R"({"status":"success"})";

const QStringList AccountService::accountKeys{"app_key",        "seen_RODO_info",     "registered_user_info",
                                              "user_info_json", "pharmacy_info_json", "agreements_info_json"};

AccountService::AccountService()
{
    removeAccountKeys();
    QSettings settings;
    settings.setValue("apiDesktopUrl", m_server.baseUrl());
    settings.sync();
    ApiUrls::reloadForTest();
    m_server.setDefaultAnswer(FakeHttpAnswer::ok(accepted));
}

AccountService::~AccountService()
{
    removeAccountKeys();
    QSettings settings;
    settings.remove("apiDesktopUrl");
    settings.sync();
    ApiUrls::reloadForTest();
}

void AccountService::removeAccountKeys()
{
    QSettings settings;
    for (const QString& key : accountKeys) {
        settings.remove(key);
    }
    settings.sync();
}

FakeHttpServer& AccountService::server()
{
    return m_server;
}

QByteArray AccountService::pathOf(const QString& url)
{
    return QUrl(url).path().toUtf8();
}

void AccountService::setAnswer(const QString& url, const FakeHttpAnswer& answer)
{
    m_server.setAnswer(pathOf(url), answer);
}

QList<FakeHttpRequest> AccountService::requestsTo(const QString& url) const
{
    QList<FakeHttpRequest> found;
    for (const FakeHttpRequest& request : m_server.requests()) {
        if (request.path() == pathOf(url)) {
            found.append(request);
        }
    }
    return found;
}

QByteArrayList AccountService::paths() const
{
    QByteArrayList paths;
    for (const FakeHttpRequest& request : m_server.requests()) {
        paths.append(request.path());
    }
    return paths;
}

QByteArrayList AccountService::bodies() const
{
    QByteArrayList bodies;
    for (const FakeHttpRequest& request : m_server.requests()) {
        bodies.append(request.body);
    }
    return bodies;
}

QByteArrayList AccountService::bodiesSentTo(const QString& url) const
{
    QByteArrayList bodies;
    for (const FakeHttpRequest& request : requestsTo(url)) {
        bodies.append(request.body);
    }
    return bodies;
}

FakeHttpAnswer AccountService::refused(const QByteArray& message)
{
    return FakeHttpAnswer::ok(R"({"status":"error","message":")" + message + R"("})");
}

QString AccountService::failureReportLine()
{
    return QStringLiteral("Sentry has not been initialized succefully. Failed to send message.");
}

bool AccountService::settingsFileIsOwnerOnly()
{
    const QFileDevice::Permissions permissions = QFile::permissions(QSettings().fileName());
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                            QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    return permissions.testFlag(QFileDevice::ReadOwner) && permissions.testFlag(QFileDevice::WriteOwner) &&
           !(permissions & others);
}
