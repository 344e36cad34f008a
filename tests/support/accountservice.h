#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include "fakehttpserver.h"

// The desktop API of the account requests on 127.0.0.1, with the program's addresses pointed at it while it
// lives. Every endpoint is refused with 404 until a test gives it an answer.
class AccountService final
{
public:
    AccountService();
    ~AccountService();
    Q_DISABLE_COPY_MOVE(AccountService)

    // The log line of the error report the client makes for a failed transfer, which comes just before its
    // receiver sees the reply: once it is logged, the receiver has done all it does.
    static QString failureReportLine();

    static FakeHttpAnswer accepted();
    static FakeHttpAnswer refused(const QByteArray& message);

    // The settings file holds personal data and the installation key: no one but its owner may read it.
    static bool settingsFileIsOwnerOnly();

    FakeHttpServer& server();
    // The endpoint is one of the program's addresses (ApiUrls), read after this service was made.
    void setAnswer(const QString& endpoint, const FakeHttpAnswer& answer);
    QList<QByteArray> bodiesSentTo(const QString& endpoint) const;
    // The endpoints of the requests in arrival order, as paths.
    QList<QByteArray> paths() const;
    static QByteArray pathOf(const QString& endpoint);

private:
    FakeHttpServer m_server;
};
