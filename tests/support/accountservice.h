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

private:
    FakeHttpServer m_server;
};
