#pragma once

#include <functional>
#include <optional>

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QTcpServer>

class QTcpSocket;

struct FakeHttpRequest
{
    QByteArray method;
    QByteArray target; // path and query, as sent
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;

    QByteArray path() const;
    QByteArray header(const QByteArray& name) const; // case-insensitive; empty when absent
    bool hasHeader(const QByteArray& name) const;
};

struct FakeHttpAnswer
{
    int status = 200;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    int delayMs = 0;
    bool noAnswer = false; // keep the connection open and never answer
    int cutBodyAfter = -1; // announce the whole body, send this many bytes, then drop the connection
    bool endless = false;  // announce no length and send the body over and over until the client goes

    static FakeHttpAnswer ok(const QByteArray& body);
    static FakeHttpAnswer withStatus(int status, const QByteArray& body = QByteArray());
    static FakeHttpAnswer redirect(const QByteArray& location, int status = 302);
    static FakeHttpAnswer silent();
    static FakeHttpAnswer endlessBody(const QByteArray& chunk);
    FakeHttpAnswer& withHeader(const QByteArray& name, const QByteArray& value);
    FakeHttpAnswer& delayedBy(int ms);
    FakeHttpAnswer& cutAfter(int bytes);
};

// An HTTP/1.1 server on 127.0.0.1 with a scripted answer per path and a log of every request.
// It needs nothing of Qt Test, so the development service is built on it as well. In the TLS modes it serves a
// throw-away certificate made at test time; the trusted one is added to this process's default CA list, the untrusted
// one never is.
class FakeHttpServer final : public QTcpServer
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FakeHttpServer)

public:
    enum class Mode
    {
        Plain,
        Tls,
        UntrustedTls
    };

    // Answers a request when it returns an answer, for answers that depend on more than the target.
    using Responder = std::function<std::optional<FakeHttpAnswer>(const FakeHttpRequest&)>;

    // On port 0 a free port is taken and a failure is fatal; on a chosen port the caller checks isListening().
    explicit FakeHttpServer(Mode mode = Mode::Plain, QObject* parent = nullptr, quint16 port = 0);
    ~FakeHttpServer() override;

    quint16 port() const;
    // "http://127.0.0.1:<port>" or "https://127.0.0.1:<port>", without a trailing slash.
    QString baseUrl() const;
    QString url(const QString& pathAndQuery) const;

    // Matched first by the whole target (path and query), then by the responder, then by the path alone.
    void setAnswer(const QByteArray& pathOrTarget, const FakeHttpAnswer& answer);
    void setDefaultAnswer(const FakeHttpAnswer& answer);
    void setResponder(Responder responder);

    QList<FakeHttpRequest> requests() const;
    int requestCount() const;
    FakeHttpRequest lastRequest() const;
    void clearRequests();

    // Drops every open connection, for example those held by silent answers.
    void closeConnections();

signals:
    void requestReceived(int index);
    // The whole scripted answer to request `index` has been handed to the connection.
    void answerSent(int index);

protected:
    void incomingConnection(qintptr socketDescriptor) override;

private:
    void onReadyRead(QTcpSocket* socket);
    void answer(QTcpSocket* socket, const FakeHttpRequest& request, int index);
    FakeHttpAnswer answerFor(const FakeHttpRequest& request) const;

    Mode m_mode = Mode::Plain;
    QHash<QByteArray, FakeHttpAnswer> m_answers;
    FakeHttpAnswer m_defaultAnswer = FakeHttpAnswer::withStatus(404, "not found");
    Responder m_responder;
    QList<FakeHttpRequest> m_requests;
    QHash<QTcpSocket*, QByteArray> m_buffers;
    QList<QPointer<QTcpSocket>> m_sockets;
};
