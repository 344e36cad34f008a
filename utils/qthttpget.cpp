#include "qthttpget.h"

#include <QMetaEnum>
#include <QNetworkRequest>
#include <QUrl>

#include "services/raven.h"

QtHttpGet::QtHttpGet()
    : m_manager(new QNetworkAccessManager)
{
    // Redirects are ours to follow: only 302, and only up to the hop limit.
    m_manager->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

QtHttpGet::~QtHttpGet()
{
    // The owner may destroy us inside our own `result`, that is inside a signal of the reply, while the
    // manager is still busy with it: both go once control is back in the event loop, or when the thread ends.
    dropCurrentReply();
    m_manager->deleteLater();
}

void QtHttpGet::get(const QString& url)
{
    m_redirects = 0;
    send(QNetworkAccessManager::GetOperation, QUrl(url, QUrl::TolerantMode), QByteArray());
}

void QtHttpGet::post(const QString& url, const QByteArray& body)
{
    m_redirects = 0;
    send(QNetworkAccessManager::PostOperation, QUrl(url, QUrl::TolerantMode), body);
}

void QtHttpGet::send(QNetworkAccessManager::Operation operation, const QUrl& url, const QByteArray& body)
{
    qDebug().noquote() << url.toString();
    dropCurrentReply();
    const QNetworkRequest request(url);
    m_reply =
        operation == QNetworkAccessManager::PostOperation ? m_manager->post(request, body) : m_manager->get(request);
    connect(m_reply, &QNetworkReply::finished, this, &QtHttpGet::onFinished);
    connect(m_reply, &QNetworkReply::errorOccurred, this, &QtHttpGet::onError);
    if (m_answerLimit > 0) {
        // The reply buffers no more than one byte past the limit, so a longer answer is noticed without
        // ever being held whole.
        m_reply->setReadBufferSize(m_answerLimit + 1);
        connect(m_reply, &QNetworkReply::readyRead, this, &QtHttpGet::onReadyRead);
    }
}

void QtHttpGet::setAnswerLimit(qint64 bytes)
{
    m_answerLimit = qMax<qint64>(0, bytes);
}

void QtHttpGet::onReadyRead()
{
    if (sender() != m_reply || m_reply->bytesAvailable() <= m_answerLimit) {
        return;
    }
    qDebug("Answer too long, cut off");
    cancelCurrentReply();
}

void QtHttpGet::dropCurrentReply()
{
    if (!m_reply) {
        return;
    }
    QNetworkReply* dropped = m_reply;
    m_reply = nullptr;
    dropped->disconnect(this);
    // We may be inside one of its own signals (a followed redirect, an owner that destroys us in `result`),
    // where aborting or deleting it would pull it down under itself: both wait for the event loop.
    // One that failed already is ending by itself.
    if (dropped->isRunning() && dropped->error() == QNetworkReply::NoError) {
        QMetaObject::invokeMethod(dropped, &QNetworkReply::abort, Qt::QueuedConnection);
    }
    dropped->deleteLater();
}

void QtHttpGet::emitResult()
{
    if (m_reply) {
        emit result(m_reply);
    }
}

void QtHttpGet::abort()
{
    if (m_reply && m_reply->isRunning()) {
        cancelCurrentReply();
    }
}

void QtHttpGet::cancelCurrentReply()
{
    // Disconnected first: the cancelled reply's own signals would report a failure that is none.
    m_reply->disconnect(this);
    m_reply->abort();
    emit result(m_reply);
}

bool QtHttpGet::isAllowedRedirect(const QUrl& from, const QUrl& to)
{
    const QString https = QStringLiteral("https");
    if (to.scheme() == https) {
        return true;
    }
    return to.scheme() == QLatin1String("http") && from.scheme() != https;
}

void QtHttpGet::onError(QNetworkReply::NetworkError code)
{
    const char* name = QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(code);
    Raven::capture(3, Raven::locationInfo("utils/qthttpget", "onError", 16),
                   QStringLiteral("Http error: ") + QString::fromLatin1(name ? name : ""));
    emit result(m_reply);
}

void QtHttpGet::onFinished()
{
    auto* reply = qobject_cast<QNetworkReply*>(sender());
    if (!reply || reply != m_reply) {
        return;
    }
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status == 302) {
        qDebug() << "Redirect";
        const QUrl target =
            reply->url().resolved(reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl());
        if (m_redirects >= maxRedirects) {
            qDebug("Redirect not followed: too many hops");
            return;
        }
        if (!isAllowedRedirect(reply->url(), target)) {
            // A downgraded or foreign target could answer in the service's name, or read local files.
            qDebug().noquote() << "Redirect not followed: to" << (target.scheme().isEmpty() ? "?" : target.scheme());
            return;
        }
        ++m_redirects;
        send(QNetworkAccessManager::GetOperation, target, QByteArray());
        return;
    }
    if (status == 200) {
        emit result(reply);
    }
}
