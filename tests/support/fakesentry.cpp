#include "fakesentry.h"

#include <algorithm>

#include <QJsonDocument>
#include <QUrl>

FakeSentry::FakeSentry(FakeHttpServer::Mode mode, QObject* parent)
    : QObject(parent)
    , m_server(mode)
{
    m_server.setDefaultAnswer(FakeHttpAnswer::ok(R"({"id":"fc6d8c0c43fc4630ad850ee518f1b9d0"})"));
    connect(&m_server, &FakeHttpServer::requestReceived, this, [this](int index) {
        const FakeHttpRequest request = m_server.requests().at(index);
        if (request.method != "POST" || !request.path().endsWith("/store/")) {
            return;
        }
        m_events.append({request.target, request.header("X-Sentry-Auth"), request.header("Content-Type"),
                         request.header("User-Agent"), QJsonDocument::fromJson(request.body).object()});
        emit eventReceived();
    });
}

QString FakeSentry::dsn(const QString& projectPath, const QString& publicKey, const QString& secretKey) const
{
    QUrl url(m_server.baseUrl());
    url.setUserName(publicKey);
    url.setPassword(secretKey);
    url.setPath(projectPath);
    return url.toString();
}

QList<FakeSentry::Event> FakeSentry::events() const
{
    return m_events;
}

bool FakeSentry::hasEvent(const QString& culprit, const QString& messagePrefix) const
{
    return std::any_of(m_events.cbegin(), m_events.cend(), [&](const Event& event) {
        return event.json.value(QStringLiteral("culprit")).toString() == culprit &&
               event.json.value(QStringLiteral("message")).toString().startsWith(messagePrefix);
    });
}

FakeHttpServer& FakeSentry::server()
{
    return m_server;
}
