#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include "fakehttpserver.h"

// The desktop API's account endpoints on a fake server, with the program's desktop address pointed at it while it
// lives. Every account request is accepted unless a test scripts another answer. The account keys of the settings
// are removed when it is made and when it goes, so that no test sees another's registration.
class AccountService final
{
public:
    AccountService();
    ~AccountService();
    Q_DISABLE_COPY_MOVE(AccountService)

    static const QByteArray accepted;
    static const QStringList accountKeys;
    static void removeAccountKeys();

    FakeHttpServer& server();
    // The path of an account address as its request line carries it.
    static QByteArray pathOf(const QString& url);
    void setAnswer(const QString& url, const FakeHttpAnswer& answer);
    QList<FakeHttpRequest> requestsTo(const QString& url) const;
    QByteArrayList paths() const;
    QByteArrayList bodies() const;

    // The bodies posted to one address, in arrival order.
    QByteArrayList bodiesSentTo(const QString& url) const;
    static FakeHttpAnswer refused(const QByteArray& message);
    // The log line of the error report the client makes for a failed transfer, which comes just before its
    // receiver sees the reply: once it is logged, the receiver has done all it does with it.
    static QString failureReportLine();
    // The settings file holds personal data and the installation key: no one but its owner may read it.
    static bool settingsFileIsOwnerOnly();

private:
    FakeHttpServer m_server;
};
