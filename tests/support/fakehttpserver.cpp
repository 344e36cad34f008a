#include "fakehttpserver.h"

#include <algorithm>
#include <utility>

#include <QFile>
#include <QHostAddress>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QTimer>

namespace
{

struct TlsIdentity
{
    QSslCertificate certificate;
    QSslKey key;
};

TlsIdentity makeIdentity(const QString& folder, const QString& name)
{
    // A throw-away self-signed certificate for 127.0.0.1; no key is kept in the tree.
    const QString keyPath = folder + "/" + name + ".key";
    const QString certPath = folder + "/" + name + ".crt";
    QProcess openssl;
    openssl.start("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj", "/CN=127.0.0.1",
                              "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", keyPath, "-out", certPath});
    if (!openssl.waitForFinished(60000) || openssl.exitCode() != 0) {
        qFatal("openssl could not make a test certificate: %s", openssl.readAllStandardError().constData());
    }
    QFile certFile(certPath);
    QFile keyFile(keyPath);
    certFile.open(QIODevice::ReadOnly);
    keyFile.open(QIODevice::ReadOnly);
    return {QSslCertificate(certFile.readAll(), QSsl::Pem), QSslKey(keyFile.readAll(), QSsl::Rsa, QSsl::Pem)};
}

const TlsIdentity& identity(bool trusted)
{
    static QTemporaryDir folder;
    static const TlsIdentity trustedIdentity = [] {
        TlsIdentity made = makeIdentity(folder.path(), "trusted");
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.addCaCertificate(made.certificate);
        QSslConfiguration::setDefaultConfiguration(configuration);
        return made;
    }();
    static const TlsIdentity untrustedIdentity = makeIdentity(folder.path(), "untrusted");
    return trusted ? trustedIdentity : untrustedIdentity;
}

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 201:
        return "Created";
    case 204:
        return "No Content";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 303:
        return "See Other";
    case 400:
        return "Bad Request";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}

bool parseRequest(QByteArray& buffer, FakeHttpRequest& request)
{
    const int headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0) {
        return false;
    }
    const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    FakeHttpRequest parsed;
    parsed.method = requestLine.value(0);
    parsed.target = requestLine.value(1);
    int contentLength = 0;
    for (int i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).trimmed();
        const int colon = line.indexOf(':');
        if (colon <= 0) {
            continue;
        }
        const QByteArray name = line.left(colon).trimmed();
        const QByteArray value = line.mid(colon + 1).trimmed();
        parsed.headers.append({name, value});
        if (name.compare("content-length", Qt::CaseInsensitive) == 0) {
            contentLength = value.toInt();
        }
    }
    const int bodyStart = headerEnd + 4;
    if (buffer.size() < bodyStart + contentLength) {
        return false;
    }
    parsed.body = buffer.mid(bodyStart, contentLength);
    buffer.remove(0, bodyStart + contentLength);
    request = parsed;
    return true;
}

} // namespace

QByteArray FakeHttpRequest::path() const
{
    const int query = target.indexOf('?');
    return query < 0 ? target : target.left(query);
}

QByteArray FakeHttpRequest::header(const QByteArray& name) const
{
    for (const auto& header : headers) {
        if (header.first.compare(name, Qt::CaseInsensitive) == 0) {
            return header.second;
        }
    }
    return QByteArray();
}

bool FakeHttpRequest::hasHeader(const QByteArray& name) const
{
    return std::any_of(headers.cbegin(), headers.cend(),
                       [&](const auto& header) { return header.first.compare(name, Qt::CaseInsensitive) == 0; });
}

FakeHttpAnswer FakeHttpAnswer::ok(const QByteArray& body)
{
    return withStatus(200, body);
}

FakeHttpAnswer FakeHttpAnswer::withStatus(int status, const QByteArray& body)
{
    FakeHttpAnswer answer;
    answer.status = status;
    answer.body = body;
    return answer;
}

FakeHttpAnswer FakeHttpAnswer::redirect(const QByteArray& location, int status)
{
    FakeHttpAnswer answer = withStatus(status);
    answer.headers.append({"Location", location});
    return answer;
}

FakeHttpAnswer FakeHttpAnswer::silent()
{
    FakeHttpAnswer answer;
    answer.noAnswer = true;
    return answer;
}

FakeHttpAnswer FakeHttpAnswer::endlessBody(const QByteArray& chunk)
{
    FakeHttpAnswer answer = ok(chunk);
    answer.endless = true;
    return answer;
}

FakeHttpAnswer& FakeHttpAnswer::withHeader(const QByteArray& name, const QByteArray& value)
{
    headers.append({name, value});
    return *this;
}

FakeHttpAnswer& FakeHttpAnswer::delayedBy(int ms)
{
    delayMs = ms;
    return *this;
}

FakeHttpAnswer& FakeHttpAnswer::cutAfter(int bytes)
{
    cutBodyAfter = bytes;
    return *this;
}

FakeHttpServer::FakeHttpServer(Mode mode, QObject* parent, quint16 port)
    : QTcpServer(parent)
    , m_mode(mode)
{
    if (m_mode != Mode::Plain) {
        identity(m_mode == Mode::Tls);
    }
    if (!listen(QHostAddress::LocalHost, port) && port == 0) {
        qFatal("FakeHttpServer cannot listen on 127.0.0.1");
    }
}

FakeHttpServer::~FakeHttpServer()
{
    closeConnections();
}

quint16 FakeHttpServer::port() const
{
    return serverPort();
}

QString FakeHttpServer::baseUrl() const
{
    const QString scheme = m_mode == Mode::Plain ? QStringLiteral("http") : QStringLiteral("https");
    return QStringLiteral("%1://127.0.0.1:%2").arg(scheme).arg(port());
}

QString FakeHttpServer::url(const QString& pathAndQuery) const
{
    return baseUrl() + pathAndQuery;
}

void FakeHttpServer::setAnswer(const QByteArray& pathOrTarget, const FakeHttpAnswer& answer)
{
    m_answers.insert(pathOrTarget, answer);
}

void FakeHttpServer::setDefaultAnswer(const FakeHttpAnswer& answer)
{
    m_defaultAnswer = answer;
}

void FakeHttpServer::setResponder(Responder responder)
{
    m_responder = std::move(responder);
}

QList<FakeHttpRequest> FakeHttpServer::requests() const
{
    return m_requests;
}

int FakeHttpServer::requestCount() const
{
    return m_requests.size();
}

FakeHttpRequest FakeHttpServer::lastRequest() const
{
    return m_requests.isEmpty() ? FakeHttpRequest() : m_requests.last();
}

void FakeHttpServer::clearRequests()
{
    m_requests.clear();
}

void FakeHttpServer::closeConnections()
{
    const auto sockets = m_sockets;
    m_sockets.clear();
    for (const QPointer<QTcpSocket>& socket : sockets) {
        if (socket) {
            socket->abort();
            socket->deleteLater();
        }
    }
    m_buffers.clear();
}

void FakeHttpServer::incomingConnection(qintptr socketDescriptor)
{
    QTcpSocket* socket = nullptr;
    if (m_mode == Mode::Plain) {
        socket = new QTcpSocket(this);
        socket->setSocketDescriptor(socketDescriptor);
    } else {
        auto* tls = new QSslSocket(this);
        tls->setSocketDescriptor(socketDescriptor);
        const TlsIdentity& id = identity(m_mode == Mode::Tls);
        tls->setLocalCertificate(id.certificate);
        tls->setPrivateKey(id.key);
        tls->setPeerVerifyMode(QSslSocket::VerifyNone);
        tls->startServerEncryption();
        socket = tls;
    }
    m_sockets.append(socket);
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
    connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
        m_buffers.remove(socket);
        m_sockets.removeAll(socket);
        socket->deleteLater();
    });
}

void FakeHttpServer::onReadyRead(QTcpSocket* socket)
{
    QByteArray& buffer = m_buffers[socket];
    buffer.append(socket->readAll());
    FakeHttpRequest request;
    while (parseRequest(buffer, request)) {
        m_requests.append(request);
        emit requestReceived(m_requests.size() - 1);
        answer(socket, request, m_requests.size() - 1);
    }
}

FakeHttpAnswer FakeHttpServer::answerFor(const FakeHttpRequest& request) const
{
    if (m_answers.contains(request.target)) {
        return m_answers.value(request.target);
    }
    if (m_responder) {
        if (const std::optional<FakeHttpAnswer> answered = m_responder(request)) {
            return *answered;
        }
    }
    return m_answers.value(request.path(), m_defaultAnswer);
}

void FakeHttpServer::answer(QTcpSocket* socket, const FakeHttpRequest& request, int index)
{
    const FakeHttpAnswer scripted = answerFor(request);
    if (scripted.noAnswer) {
        return;
    }
    QPointer<QTcpSocket> guarded(socket);
    auto send = [this, guarded, scripted, index] {
        if (!guarded) {
            return;
        }
        QByteArray head =
            "HTTP/1.1 " + QByteArray::number(scripted.status) + " " + reasonPhrase(scripted.status) + "\r\n";
        for (const auto& header : scripted.headers) {
            head += header.first + ": " + header.second + "\r\n";
        }
        if (scripted.endless) {
            // The next chunk goes whenever the last one has left, so memory stays flat on both sides.
            guarded->write(head + "Connection: close\r\n\r\n" + scripted.body);
            const QByteArray chunk = scripted.body;
            QObject::connect(guarded, &QTcpSocket::bytesWritten, guarded, [guarded, chunk] {
                if (guarded && guarded->bytesToWrite() == 0) {
                    guarded->write(chunk);
                }
            });
            return;
        }
        head += "Content-Length: " + QByteArray::number(scripted.body.size()) + "\r\n";
        head += "Connection: close\r\n\r\n";
        const bool cut = scripted.cutBodyAfter >= 0;
        guarded->write(head + (cut ? scripted.body.left(scripted.cutBodyAfter) : scripted.body));
        // A closed connection before the announced length is what a broken transfer looks like.
        guarded->disconnectFromHost();
        if (!cut) {
            emit answerSent(index);
        }
    };
    if (scripted.delayMs > 0) {
        QTimer::singleShot(scripted.delayMs, this, send);
    } else {
        send();
    }
}
