#pragma once

#include <atomic>
#include <memory>

#include <QByteArray>
#include <QJsonObject>
#include <QObject>
#include <QString>

class QNetworkReply;

// Settles, once, who answers for a report that is on its way: its worker, or the sender that writes
// it back to the queue when the program quits first. Whoever takes it first decides.
class PostingClaim final
{
public:
    PostingClaim() = default;
    Q_DISABLE_COPY_MOVE(PostingClaim)

    bool take()
    {
        return !m_taken.exchange(true);
    }

private:
    std::atomic<bool> m_taken{false};
};

// Posts one usage report on the thread it was moved to, and queues it when the service does not
// take it. One attempt, one outcome: finished() comes exactly once.
class PostToAPI final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PostToAPI)

public:
    static constexpr int probeTimeoutMs = 5000;
    static constexpr int postTimeoutMs = 15000;

    PostToAPI(const QString& url, const QJsonObject& report, QObject* parent = nullptr);
    ~PostToAPI() override;

    // The bytes that are both sent and queued for a report.
    static QByteArray compactBody(const QJsonObject& report);
    std::shared_ptr<PostingClaim> claim() const;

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
    void queue();

    QString m_url;
    QJsonObject m_report;
    QByteArray m_body;
    std::shared_ptr<PostingClaim> m_claim = std::make_shared<PostingClaim>();
    bool m_outcomeHandled = false;
};

// Whether the home page answers with anything to read, within the probe time-out. Blocks the
// calling thread in an event loop of its own.
bool isInternetAvailable();
