#pragma once

#include <functional>

#include <QByteArray>
#include <QJsonObject>
#include <QObject>
#include <QSet>
#include <QString>

#include "records/storedstatistic.h"

class QThread;
class QTimer;

// Turns each counted action of the pharmacist into one usage report, posts it on a thread of its own
// and drains the queue of reports the service has not taken yet. Lives on the GUI thread for the whole run.
class StatisticsSender final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StatisticsSender)

public:
    static constexpr int queueIntervalMs = 60000;
    // How long quitting waits for the posting threads, all together.
    static constexpr int exitWaitMs = 10000;

    using Recorder = std::function<void(const QString& url, const QByteArray& body)>;

    ~StatisticsSender() override;

    // Created by the first report of a run, which also starts the queue timer.
    static StatisticsSender* instance();

    static void sendSearch(const QString& phrase, const QString& window, const QString& type);
    static void sendScannedEan(const QString& ean, const QString& vid);
    static void sendClick(const QString& vid, const QString& window, const QString& type);
    static void sendGifClick(const QString& vid, const QString& window, const QString& type);
    static void sendShortcutClick(const QString& vid, const QString& window, const QString& type);
    static void sendBigWindowClick(const QString& vid, const QString& window, const QString& type);
    static void sendSmallWindowClick(const QString& vid, const QString& window, const QString& type);
    static void sendRecipeGroup(int groupId);
    static void sendRecipeDrug(int drugId);
    static void sendSubstituteView(const QString& source, const QString& vid);
    static void sendSubstituteClick(const QString& vidTo, const QString& vid);

    void post(const QString& url, const QJsonObject& report);
    static void postStored(const StoredStatistic& stored);

    // Posting threads whose thread object still exists.
    int postsInFlight() const;

    // Tests only. Stops the current sender as at quit and drops it; the next report makes a new one.
    static void resetForTest();
    // Tests only; 0 or less restores the program's interval. Applies to the running timer too.
    static void setQueueIntervalForTest(int ms);
    // Tests only: reports go to the recorder, synchronously, instead of the network, and queue passes
    // leave the queue alone. An empty function restores posting.
    static void setRecorderForTest(Recorder recorder);

signals:
    void postingSucceed();

public slots:
    // Connected to the application's aboutToQuit: the posting threads are stopped and waited for; the
    // reports they carried are in the queue already. Later reports are queued at once.
    void onAboutToQuit();

private slots:
    void emitPostingSucceed();
    void postOverdueStats();

private:
    StatisticsSender();
    void start(const QString& url, const QJsonObject& report, const StoredStatistic& queued);

    QTimer* m_timer = nullptr;
    QSet<QThread*> m_flights;
    bool m_stopped = false;
};
