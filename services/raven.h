#pragma once

#include <QByteArray>
#include <QEventLoop>
#include <QHostAddress>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QNetworkAccessManager>
#include <QObject>
#include <QSslError>
#include <QString>

class QNetworkReply;
class QUrl;

// Sends the program's error reports to a Sentry server (store API, protocol 5). Fire and forget:
// callers never wait and never learn the outcome; the server's answer only goes to the log.
class Raven final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Raven)

public:
    static constexpr int maxRedirects = 5;
    static constexpr int idleTimeoutMs = 2000;
    static constexpr char RequestIdProperty[] = "RequestIdProperty";

    ~Raven() override;

    // Created without a parent on the first call, which start-up makes on the GUI thread.
    static Raven* instance();
    // Replaces the process-wide reporter with a fresh, uninitialised one; tests only.
    static void createTestInstance();

    bool initialize(const QString& dsn);
    void setGlobalTag(const QString& key, const QString& value);
    void setUserField(const QString& key, const QString& value);
    // Where reports go; empty until a DSN has been accepted.
    QString storeUrl() const;
    void waitForIdle();

    // Safe on any thread; the event is built here and sent from the reporter's thread.
    static void capture(int level, const QString& culprit, const QString& message,
                        const QJsonObject& extra = QJsonObject(), const QJsonObject& tags = QJsonObject());
    static QString locationInfo(const char* file, const char* function, int line);
    static QString levelName(int level);
    static int levelFromSyslog(int priority);
    // The first non-loopback IPv4 address of the list, else "0.0.0.0".
    static QString ipAddressFrom(const QList<QHostAddress>& addresses);

private slots:
    void slotFinished();
    void slotSslError(const QList<QSslError>& errors);

private:
    Raven();

    QJsonObject makeEvent(int level, const QString& culprit, const QString& message, const QJsonObject& extra,
                          QJsonObject tags) const;
    void send(const QJsonObject& event);
    QJsonObject userObject() const;
    static QString localIpAddress();
    void connectReply(QNetworkReply* reply);
    static int getRequestId(QObject* reply);
    void repost(QNetworkReply* reply, const QUrl& target, int id, int hops);
    void quitWaitLoopWhenIdle();

    bool m_initialized = false;
    QString m_scheme;
    QString m_publicKey;
    QString m_secretKey;
    QString m_host;
    QString m_path;
    QString m_projectId;
    QJsonObject m_userFields;
    QJsonObject m_globalTags;
    QMap<int, QByteArray> m_pendingRequest;
    QNetworkAccessManager m_networkAccessManager;
    QEventLoop* m_loop = nullptr;
};
