#pragma once

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QObject>
#include <QString>

// The program's HTTP client: one request at a time over a network manager of its own.
// `result` comes for a 200 answer and after every transfer failure (reported first);
// a 302 is followed with a GET, to http or https only and never from https down to http;
// any other answer emits nothing, so waiting callers bound their wait.
class QtHttpGet final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(QtHttpGet)

public:
    static constexpr int maxRedirects = 5;

    QtHttpGet();
    ~QtHttpGet() override;

    void get(const QString& url);
    void post(const QString& url, const QByteArray& body);
    // Hands on the current reply in whatever state it is, without aborting or dropping it.
    void emitResult();
    // A running request ends with exactly one `result` carrying OperationCanceledError, before this
    // returns; a cancel is no failure, so nothing is reported. Idle or finished: nothing happens.
    void abort();
    // Answers longer than this many bytes are cut off: the reply is aborted and ends with one `result`
    // carrying OperationCanceledError, without an error report. 0, the default, reads any length.
    void setAnswerLimit(qint64 bytes);

signals:
    void result(QNetworkReply* reply);

public slots:
    void onError(QNetworkReply::NetworkError code);
    void onFinished();

private:
    void send(QNetworkAccessManager::Operation operation, const QUrl& url, const QByteArray& body);
    void dropCurrentReply();
    void cancelCurrentReply();
    void onReadyRead();
    static bool isAllowedRedirect(const QUrl& from, const QUrl& to);

    QNetworkAccessManager* m_manager = nullptr;
    QNetworkReply* m_reply = nullptr;
    int m_redirects = 0;
    qint64 m_answerLimit = 0;
};
