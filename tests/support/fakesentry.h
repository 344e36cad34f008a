#pragma once

#include <QJsonObject>
#include <QList>
#include <QObject>

#include "fakehttpserver.h"

// A Sentry store endpoint on 127.0.0.1 that records the events posted to it.
class FakeSentry final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FakeSentry)

public:
    struct Event
    {
        QByteArray target;
        QByteArray auth; // the X-Sentry-Auth header
        QByteArray contentType;
        QByteArray userAgent;
        QJsonObject json;
    };

    explicit FakeSentry(FakeHttpServer::Mode mode = FakeHttpServer::Mode::Plain, QObject* parent = nullptr);

    // A DSN whose store address is this server, for the given project path.
    QString dsn(const QString& projectPath = QStringLiteral("/42"),
                const QString& publicKey = QStringLiteral("0123456789abcdef0123456789abcdef"),
                const QString& secretKey = QStringLiteral("fedcba9876543210fedcba9876543210")) const;
    QList<Event> events() const;
    // Whether an event came with this culprit and a message starting with `messagePrefix`.
    bool hasEvent(const QString& culprit, const QString& messagePrefix = QString()) const;
    FakeHttpServer& server();

signals:
    void eventReceived();

private:
    FakeHttpServer m_server;
    QList<Event> m_events;
};
