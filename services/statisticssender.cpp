#include "statisticssender.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDebug>
#include <QJsonDocument>
#include <QThread>
#include <QTimer>

#include "db/database.h"
#include "services/apiurls.h"
#include "services/posttoapi.h"
#include "utils/appsettings.h"
#include "utils/clock.h"

namespace
{
StatisticsSender* g_instance = nullptr;
int g_queueIntervalMs = 0;
StatisticsSender::Recorder g_recorder;

int queueInterval()
{
    return g_queueIntervalMs > 0 ? g_queueIntervalMs : StatisticsSender::queueIntervalMs;
}

// Every report carries the key as stored at this moment, and the local time under its own date key.
void send(const QString& url, const QString& dateKey, QJsonObject report)
{
    report.insert(QStringLiteral("app_key"), AppSettings::appKey());
    report.insert(dateKey, Clock::now().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    StatisticsSender::instance()->post(url, report);
}

void sendClickReport(const QString& vid, const QString& window, const QString& type)
{
    send(ApiUrls::instance().usageClickUrl, QStringLiteral("click_date"),
         {{QStringLiteral("vid"), vid}, {QStringLiteral("window"), window}, {QStringLiteral("type"), type}});
}
} // namespace

StatisticsSender::StatisticsSender()
    : m_timer(new QTimer(this))
{
    connect(m_timer, &QTimer::timeout, this, &StatisticsSender::postOverdueStats);
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, &StatisticsSender::onAboutToQuit);
    m_timer->start(queueInterval());
}

StatisticsSender::~StatisticsSender() = default;

StatisticsSender* StatisticsSender::instance()
{
    if (!g_instance) {
        g_instance = new StatisticsSender;
    }
    return g_instance;
}

void StatisticsSender::sendSearch(const QString& phrase, const QString& window, const QString& type)
{
    send(ApiUrls::instance().usageSearchUrl, QStringLiteral("search_date"),
         {{QStringLiteral("phrase"), phrase}, {QStringLiteral("window"), window}, {QStringLiteral("type"), type}});
}

void StatisticsSender::sendScannedEan(const QString& ean, const QString& vid)
{
    send(ApiUrls::instance().usageScannedEanUrl, QStringLiteral("scan_date"),
         {{QStringLiteral("ean"), ean}, {QStringLiteral("vid"), vid}});
}

void StatisticsSender::sendClick(const QString& vid, const QString& window, const QString& type)
{
    sendClickReport(vid, window, type);
}

void StatisticsSender::sendGifClick(const QString& vid, const QString& window, const QString& type)
{
    sendClickReport(vid, window, type);
}

void StatisticsSender::sendShortcutClick(const QString& vid, const QString& window, const QString& type)
{
    sendClickReport(vid, window, type);
}

void StatisticsSender::sendBigWindowClick(const QString& vid, const QString& window, const QString& type)
{
    sendClickReport(vid, window, type);
}

void StatisticsSender::sendSmallWindowClick(const QString& vid, const QString& window, const QString& type)
{
    sendClickReport(vid, window, type);
}

void StatisticsSender::sendRecipeGroup(int groupId)
{
    send(ApiUrls::instance().usageRecipeGroupUrl, QStringLiteral("click_date"),
         {{QStringLiteral("group_id"), groupId}});
}

void StatisticsSender::sendRecipeDrug(int drugId)
{
    send(ApiUrls::instance().usageRecipeDrugUrl, QStringLiteral("click_date"), {{QStringLiteral("drug_id"), drugId}});
}

void StatisticsSender::sendSubstituteView(const QString& source, const QString& vid)
{
    send(ApiUrls::instance().usageSubstituteViewUrl, QStringLiteral("view_date"),
         {{QStringLiteral("source"), source}, {QStringLiteral("vid"), vid}});
}

void StatisticsSender::sendSubstituteClick(const QString& vidTo, const QString& vid)
{
    send(ApiUrls::instance().usageSubstituteClickUrl, QStringLiteral("click_date"),
         {{QStringLiteral("vid_to"), vidTo}, {QStringLiteral("vid"), vid}});
}

void StatisticsSender::post(const QString& url, const QJsonObject& report)
{
    start(url, report, StoredStatistic());
}

void StatisticsSender::start(const QString& url, const QJsonObject& report, const StoredStatistic& queued)
{
    if (g_recorder) {
        g_recorder(url, PostToAPI::compactBody(report));
        return;
    }
    if (m_stopped) {
        // The run is ending: no thread would live long enough to deliver it. A queued one stays queued.
        if (queued.rows.isEmpty()) {
            Database::storeStatistics(url, QString::fromUtf8(PostToAPI::compactBody(report)));
        } else {
            Database::requeueStatistics(queued);
        }
        return;
    }

    auto* worker = new PostToAPI(url, report);
    // On disk before the report is handed on: a program killed from here on still has it.
    worker->setQueued(queued.rows.isEmpty()
                          ? Database::storeSendingStatistics(url, QString::fromUtf8(PostToAPI::compactBody(report)))
                          : queued);
    auto* thread = new QThread;
    worker->moveToThread(thread);
    m_flights.insert(thread);

    connect(thread, &QThread::started, worker, &PostToAPI::post);
    connect(worker, &PostToAPI::postingSucceed, this, &StatisticsSender::emitPostingSucceed);
    connect(worker, &PostToAPI::postingSucceed, this, &StatisticsSender::postOverdueStats);
    connect(worker, &PostToAPI::finished, thread, &QThread::quit);
    connect(worker, &PostToAPI::finished, worker, &QObject::deleteLater);
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    // Only the pointer's value is used: by now the thread object is half destroyed.
    connect(thread, &QObject::destroyed, this, [this, thread] { m_flights.remove(thread); });

    thread->start();
}

void StatisticsSender::postStored(const StoredStatistic& stored)
{
    // Anything but an object goes out as an empty one, to the address it was queued for.
    const QJsonObject report = QJsonDocument::fromJson(stored.data).object();
    instance()->start(stored.url, report, stored);
}

int StatisticsSender::postsInFlight() const
{
    return m_flights.size();
}

void StatisticsSender::emitPostingSucceed()
{
    emit postingSucceed();
}

void StatisticsSender::postOverdueStats()
{
    if (m_stopped) {
        return;
    }
    qDebug("Sending overdue stats");
    // While recording, reports never reach the queue, so it is left alone.
    if (g_recorder || Database::isStatisticsEmpty()) {
        return;
    }
    const StoredStatistic stored = Database::takeStatistics();
    if (stored.rows.isEmpty()) {
        // Nothing waits after all, or the take failed and said why.
        return;
    }
    if (stored.url.isEmpty()) {
        // Posting it would fail on every pass.
        qWarning("Queued usage report has no address, not sent");
        Database::removeStatistics(stored);
        return;
    }
    postStored(stored);
}

void StatisticsSender::onAboutToQuit()
{
    if (m_stopped) {
        return;
    }
    m_stopped = true;
    m_timer->stop();

    // quit() also ends the nested event loops a worker waits in, so it returns promptly and leaves its
    // report waiting in the queue.
    const QList<QThread*> threads = m_flights.values();
    for (QThread* thread : threads) {
        thread->quit();
    }
    const QDeadlineTimer deadline(exitWaitMs);
    for (QThread* thread : threads) {
        if (thread->wait(deadline)) {
            delete thread;
        } else {
            // Left alone: destroying a running thread would abort the program.
            qWarning("A posting thread did not end in time");
        }
    }
}

void StatisticsSender::resetForTest()
{
    if (!g_instance) {
        return;
    }
    g_instance->onAboutToQuit();
    delete g_instance;
    g_instance = nullptr;
}

void StatisticsSender::setQueueIntervalForTest(int ms)
{
    g_queueIntervalMs = ms;
    if (g_instance && !g_instance->m_stopped) {
        g_instance->m_timer->start(queueInterval());
    }
}

void StatisticsSender::setRecorderForTest(Recorder recorder)
{
    g_recorder = std::move(recorder);
}
