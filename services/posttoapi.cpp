#include "posttoapi.h"

#include <atomic>

#include <QDebug>
#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonValue>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include "db/database.h"
#include "services/apiurls.h"
#include "services/serviceanswer.h"
#include "utils/qthttpget.h"

namespace
{
// Read on every worker thread, set by tests on the GUI thread between their cases.
std::atomic<int> g_probeTimeoutMs{0};
std::atomic<int> g_postTimeoutMs{0};

int effective(int overridden, int programValue)
{
    return overridden > 0 ? overridden : programValue;
}
} // namespace

PostToAPI::PostToAPI(const QString& url, const QJsonObject& report, QObject* parent)
    : QObject(parent)
    , m_url(url)
    , m_report(report)
{
}

PostToAPI::~PostToAPI() = default;

QByteArray PostToAPI::compactBody(const QJsonObject& report)
{
    return QJsonDocument(report).toJson(QJsonDocument::Compact);
}

void PostToAPI::setQueued(const StoredStatistic& queued)
{
    m_queued = queued;
}

int PostToAPI::probeTimeout()
{
    return effective(g_probeTimeoutMs, probeTimeoutMs);
}

int PostToAPI::postTimeout()
{
    return effective(g_postTimeoutMs, postTimeoutMs);
}

void PostToAPI::setTimeoutsForTest(int probeMs, int postMs)
{
    g_probeTimeoutMs = probeMs;
    g_postTimeoutMs = postMs;
}

void PostToAPI::post()
{
    m_body = compactBody(m_report);
    if (m_queued.rows.isEmpty()) {
        // On disk before it travels, when whoever made the report could not put it there.
        m_queued = Database::storeSendingStatistics(m_url, QString::fromUtf8(m_body));
    }
    QtHttpGet client;
    client.setAnswerLimit(answerLimit);
    connect(&client, &QtHttpGet::result, this, &PostToAPI::onStatsSendResult);

    if (!isInternetAvailable()) {
        m_outcomeHandled = true;
        keep();
        emit finished();
        return;
    }

    QEventLoop loop;
    QTimer timeout;
    timeout.setSingleShot(true);
    connect(&client, &QtHttpGet::result, &loop, &QEventLoop::quit);
    connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
    client.post(m_url, m_body);
    timeout.start(postTimeout());
    if (!m_outcomeHandled) {
        loop.exec();
    }
    if (!m_outcomeHandled) {
        // Timed out, or the thread was told to quit. Stop listening first, so the cancelled reply's
        // own result cannot count as a second outcome.
        m_outcomeHandled = true;
        disconnect(&client, nullptr, this, nullptr);
        disconnect(&client, nullptr, &loop, nullptr);
        client.abort();
        qDebug("Post timed out");
        // The service may still have taken it; then it is sent twice, never lost.
        keep();
    }
    emit finished();
}

void PostToAPI::onStatsSendResult(QNetworkReply* reply)
{
    if (m_outcomeHandled) {
        // A 200 whose transfer broke comes a second time; the first outcome stands.
        qDebug("Result already handled, ignored");
        return;
    }
    m_outcomeHandled = true;

    if (reply->error() != QNetworkReply::NoError) {
        keep();
        qWarning("Result not ok");
        return;
    }

    const QString text = ServiceAnswer::text(reply->readAll());
    qDebug().noquote() << "Response" << ServiceAnswer::forLog(text);
    const QJsonObject answer = QJsonDocument::fromJson(text.toUtf8()).object();
    if (answer.value(QLatin1String("status")).toString() == QLatin1String("success")) {
        Database::removeStatistics(m_queued);
        emit postingSucceed();
        return;
    }
    keep();
    qDebug().noquote().nospace() << "Result"
                                 << ServiceAnswer::forLog(answer.value(QLatin1String("message")).toString());
}

void PostToAPI::keep()
{
    if (m_queued.rows.isEmpty()) {
        // It could not be written before the post; this is its last chance.
        Database::storeStatistics(m_url, QString::fromUtf8(m_body));
    } else {
        Database::requeueStatistics(m_queued);
    }
}

bool isInternetAvailable()
{
    QNetworkAccessManager manager;
    QNetworkRequest request(QUrl(ApiUrls::instance().homePageUrl, QUrl::TolerantMode));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply* reply = manager.get(request);
    // One byte tells that there is a connection; an endless answer is never read further.
    reply->setReadBufferSize(1);

    QEventLoop loop;
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, &QEventLoop::quit);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
    timeout.start(PostToAPI::probeTimeout());
    if (!reply->isFinished() && reply->bytesAvailable() == 0) {
        loop.exec();
    }

    const bool available = reply->bytesAvailable() > 0;
    if (!reply->isFinished()) {
        reply->disconnect(&loop);
        reply->abort();
    }
    qDebug(available ? "true" : "false");
    // The manager takes its reply with it.
    return available;
}
