#pragma once

#include <QByteArray>
#include <QFutureWatcher>
#include <QObject>
#include <QString>
#include <QTimer>

#include "utils/boundedrequest.h"

class QNetworkReply;

// Keeps the local drug database current: checks for a newer one, downloads it and puts it in place. Every step
// ends in a signal; the caller decides what follows.
//
// One thing runs at a time: while a check, the download or the replacement runs, check() only logs, so a
// second caller gets the answer of the check already under way. Each request is bounded by a time-out that
// ends it as its failure would. From replaceDatabase() until replaced() or error() the drug database stays
// closed: queries answer empty instead of opening the file that is about to be replaced.
class DatabaseUpdater final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DatabaseUpdater)

public:
    static constexpr int checkTimeoutMs = 30000;
    static constexpr int downloadTimeoutMs = 1800000;
    static constexpr int dayMs = 86400000;

    // How a replacement ended, as the worker hands it back.
    enum class Outcome
    {
        Replaced,
        NotUnpacked,
        NotWritten
    };

    DatabaseUpdater();
    ~DatabaseUpdater() override;

    void check();
    void download();
    // The caller has closed the drug database; `dbPath` is the file to replace.
    void replaceDatabase(QString dbPath);
    void setLocalVersion(QString version);
    bool isUpdateAvailable() const;
    bool isRefundUpdate() const;
    // A check, the download or the replacement is running.
    bool isBusy() const;

    // The daily check timer, armed for the next 03:00 and then every day.
    const QTimer& dailyTimer() const;
    // Time-outs of the checks and of the archive download, for every updater made afterwards and the running
    // ones' next requests; 0 restores the defaults.
    static void setTimeoutsForTest(int checkMs, int downloadMs);

signals:
    void checked();
    void downloaded();
    void replaced();
    void error();

private slots:
    void onCheckResult(QNetworkReply* reply);
    void onCheckRefundResult(QNetworkReply* reply);
    void onDbResult(QNetworkReply* reply);
    void unzipFinished();
    void updateTimerElapsed();

private:
    enum class Step
    {
        Idle,
        RefundCheck,
        VersionCheck,
        Download,
        Replacement
    };

    void fail();
    void requestVersion();
    void onRefundTimeout();
    void onVersionTimeout();
    void onDownloadTimeout();
    bool isRefundListNewer(const QByteArray& body) const;
    static QByteArray unzip(const QString& zipPath);
    static Outcome replaceFile(const QString& zipPath, const QString& dbPath);

    QFutureWatcher<Outcome>* m_unzipWatcher = nullptr;
    BoundedRequest m_refundCheckHttp;
    BoundedRequest m_versionCheckHttp;
    BoundedRequest m_downloadHttp;
    bool m_updateAvailable = false;
    bool m_refundUpdate = false;
    QByteArray m_dbData;
    QString m_dbFilePath;
    QString m_zipFileName = QStringLiteral("temp.zip");
    QString m_localVersion = QStringLiteral("0");
    Step m_step = Step::Idle;
    QTimer m_dailyTimer;
};
