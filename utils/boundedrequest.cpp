#include "boundedrequest.h"

#include <QDebug>

BoundedRequest::BoundedRequest()
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &BoundedRequest::onTimeout);
    connect(&m_http, &QtHttpGet::result, this, &BoundedRequest::onResult);
}

BoundedRequest::~BoundedRequest() = default;

void BoundedRequest::get(const QString& url, int timeoutMs)
{
    m_running = true;
    m_timer.start(timeoutMs);
    m_http.get(url);
}

bool BoundedRequest::isRunning() const
{
    return m_running;
}

void BoundedRequest::onResult(QNetworkReply* reply)
{
    if (!m_running) {
        // A transfer that breaks after a 200 answer, or an answer after the time-out.
        qDebug("Answer of an ended request ignored");
        return;
    }
    m_running = false;
    m_timer.stop();
    emit ended(reply);
}

void BoundedRequest::onTimeout()
{
    if (!m_running) {
        return;
    }
    qWarning("Timeout");
    m_running = false;
    // Aborted before the owner hears of it, so that a request the owner starts in its slot is not cut short.
    m_http.abort();
    emit timedOut();
}
