#include "accountservice.h"

#include <QFile>
#include <QSettings>
#include <QUrl>

#include "services/apiurls.h"
#include "services/raven.h"

AccountService::AccountService()
{
    // A transfer failure is reported by the client; the test instance keeps the report in this process.
    Raven::createTestInstance();
    QSettings().setValue(QStringLiteral("apiDesktopUrl"), m_server.baseUrl());
    ApiUrls::reloadForTest();
}

AccountService::~AccountService()
{
    QSettings().remove(QStringLiteral("apiDesktopUrl"));
    ApiUrls::reloadForTest();
}

QString AccountService::failureReportLine()
{
    return QStringLiteral("Sentry has not been initialized succefully. Failed to send message.");
}

FakeHttpAnswer AccountService::accepted()
{
    return FakeHttpAnswer::ok(R"({"status":"success"})");
}

FakeHttpAnswer AccountService::refused(const QByteArray& message)
{
    return FakeHttpAnswer::ok(R"({"status":"error","message":")" + message + R"("})");
}

bool AccountService::settingsFileIsOwnerOnly()
{
    const QFileDevice::Permissions permissions = QFile::permissions(QSettings().fileName());
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                            QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    return permissions.testFlag(QFileDevice::ReadOwner) && permissions.testFlag(QFileDevice::WriteOwner) &&
           !(permissions & others);
}

FakeHttpServer& AccountService::server()
{
    return m_server;
}

void AccountService::setAnswer(const QString& endpoint, const FakeHttpAnswer& answer)
{
    m_server.setAnswer(pathOf(endpoint), answer);
}

QList<QByteArray> AccountService::bodiesSentTo(const QString& endpoint) const
{
    QList<QByteArray> bodies;
    const QByteArray path = pathOf(endpoint);
    for (const FakeHttpRequest& request : m_server.requests()) {
        if (request.path() == path) {
            bodies.append(request.body);
        }
    }
    return bodies;
}

QList<QByteArray> AccountService::paths() const
{
    QList<QByteArray> paths;
    for (const FakeHttpRequest& request : m_server.requests()) {
        paths.append(request.path());
    }
    return paths;
}

QByteArray AccountService::pathOf(const QString& endpoint)
{
    return QUrl(endpoint).path().toUtf8();
}
