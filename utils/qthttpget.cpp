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
    if (m_reply) {
        m_reply->disconnect(this);
        delete m_reply;
    }
    delete m_manager;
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
}

void QtHttpGet::dropCurrentReply()
{
    if (!m_reply) {
        return;
    }
    QNetworkReply* dropped = m_reply;
    m_reply = nullptr;
    dropped->disconnect(this);
    if (dropped->isRunning()) {
        dropped->abort();
    }
    // We may be inside one of its own signals (a followed redirect), so never delete it here.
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
    if (!m_reply || !m_reply->isRunning()) {
        return;
    }
    // Disconnected first: the cancelled reply's own signals would report a failure that is none.
    m_reply->disconnect(this);
    m_reply->abort();
    emit result(m_reply);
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
        if (m_redirects >= maxRedirects) {
            return;
        }
        ++m_redirects;
        const QUrl target = reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
        send(QNetworkAccessManager::GetOperation, reply->url().resolved(target), QByteArray());
        return;
    }
    if (status == 200) {
        emit result(reply);
    }
}
