#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QObject>
#include <QString>

#include "records/storedstatistic.h"

class QNetworkReply;

// Posts one usage report on the thread it was moved to. The report is in the queue file while it
// travels and leaves it only when the service accepts it; otherwise it waits there for a later post.
// One attempt, one outcome: finished() comes exactly once.
class PostToAPI final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PostToAPI)

public:
    static constexpr int probeTimeoutMs = 5000;
    static constexpr int postTimeoutMs = 15000;
    // A longer answer is no acceptance; it is cut off unread.
    static constexpr qint64 answerLimit = 64 * 1024;

    PostToAPI(const QString& url, const QJsonObject& report, QObject* parent = nullptr);
    ~PostToAPI() override;

    // The bytes that are both sent and queued for a report.
    static QByteArray compactBody(const QJsonObject& report);
    // A report taken from the queue: it is in the file already, under these rows.
    void setQueued(const StoredStatistic& queued);

    static int probeTimeout();
    static int postTimeout();
    // Tests only; a value of 0 or less restores the program's own.
    static void setTimeoutsForTest(int probeMs, int postMs);

signals:
    void postingSucceed();
    void finished();

public slots:
    void post();

private slots:
    void onStatsSendResult(QNetworkReply* reply);

private:
    void keep();

    QString m_url;
    QJsonObject m_report;
    QByteArray m_body;
    StoredStatistic m_queued;
    bool m_outcomeHandled = false;
};

// Whether the home page answers with anything to read, within the probe time-out. Blocks the
// calling thread in an event loop of its own.
bool isInternetAvailable();
