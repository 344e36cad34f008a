#include "databaseupdater.h"

#include <cstdio>

#include <QDate>
#include <QDebug>
#include <QFile>
#include <QNetworkReply>
#include <QtConcurrent>

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

#include "db/database.h"
#include "db/databaseconnection.h"
#include "services/apiurls.h"
#include "services/raven.h"
#include "services/serviceanswer.h"
#include "utils/clock.h"
#include "utils/zipreader.h"

namespace
{
int g_checkTimeoutMs = DatabaseUpdater::checkTimeoutMs;
int g_downloadTimeoutMs = DatabaseUpdater::downloadTimeoutMs;

const QString& dateFormat()
{
    static const QString format = QStringLiteral("yyyy-MM-dd");
    return format;
}

// Data versions are Unix seconds; anything that does not read as a whole number counts as 0.
qint64 readVersion(const QString& text)
{
    bool ok = false;
    const qint64 version = text.simplified().toLongLong(&ok);
    return ok ? version : 0;
}

const char* boolText(bool value)
{
    return value ? "true" : "false";
}

// Puts `from` in the place of `to` in one step: `to` is either still the old file or already the new one.
bool renameOver(const QString& from, const QString& to)
{
#ifdef Q_OS_WIN
    return MoveFileExW(reinterpret_cast<const wchar_t*>(from.utf16()), reinterpret_cast<const wchar_t*>(to.utf16()),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
#else
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
#endif
}

// The new file must be whole on the disk before it takes the old one's place.
bool writeSynced(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() || !file.flush()) {
        return false;
    }
#ifdef Q_OS_WIN
    return FlushFileBuffers(reinterpret_cast<HANDLE>(_get_osfhandle(file.handle()))) != 0;
#else
    return ::fsync(file.handle()) == 0;
#endif
}

void removeWithJournal(const QString& path)
{
    QFile::remove(path);
    QFile::remove(path + QStringLiteral("-journal"));
}
} // namespace

DatabaseUpdater::DatabaseUpdater()
    : m_unzipWatcher(new QFutureWatcher<Outcome>(this))
{
    connect(m_unzipWatcher, &QFutureWatcher<Outcome>::finished, this, &DatabaseUpdater::unzipFinished);
    connect(&m_refundCheckHttp, &BoundedRequest::ended, this, &DatabaseUpdater::onCheckRefundResult);
    connect(&m_refundCheckHttp, &BoundedRequest::timedOut, this, &DatabaseUpdater::onRefundTimeout);
    connect(&m_versionCheckHttp, &BoundedRequest::ended, this, &DatabaseUpdater::onCheckResult);
    connect(&m_versionCheckHttp, &BoundedRequest::timedOut, this, &DatabaseUpdater::onVersionTimeout);
    connect(&m_downloadHttp, &BoundedRequest::ended, this, &DatabaseUpdater::onDbResult);
    connect(&m_downloadHttp, &BoundedRequest::timedOut, this, &DatabaseUpdater::onDownloadTimeout);

    // The first daily check comes at the next 03:00 local time, at once when it is 03:00:00 now.
    const QTime now = Clock::now().time();
    const QTime wholeSeconds(now.hour(), now.minute(), now.second());
    int seconds = wholeSeconds.secsTo(QTime(3, 0));
    if (seconds < 0) {
        seconds += dayMs / 1000;
    }
    m_dailyTimer.setSingleShot(true);
    connect(&m_dailyTimer, &QTimer::timeout, this, &DatabaseUpdater::updateTimerElapsed);
    m_dailyTimer.start(seconds * 1000);
}

DatabaseUpdater::~DatabaseUpdater()
{
    if (m_step == Step::Replacement) {
        // The unpacking goes on by itself; only the file must not stay held for a connection that outlives us.
        Database::release();
    }
}

void DatabaseUpdater::setTimeoutsForTest(int checkMs, int downloadMs)
{
    g_checkTimeoutMs = checkMs > 0 ? checkMs : checkTimeoutMs;
    g_downloadTimeoutMs = downloadMs > 0 ? downloadMs : downloadTimeoutMs;
}

const QTimer& DatabaseUpdater::dailyTimer() const
{
    return m_dailyTimer;
}

bool DatabaseUpdater::isBusy() const
{
    return m_step != Step::Idle;
}

void DatabaseUpdater::check()
{
    if (isBusy()) {
        // Its caller hears the end of the step under way instead.
        qDebug("Database check skipped: an update step is running");
        return;
    }
    m_step = Step::RefundCheck;
    m_refundCheckHttp.get(ApiUrls::instance().dbInfoRefundUrl + m_localVersion, g_checkTimeoutMs);
    qDebug().noquote() << "Online database version :" << m_localVersion;
}

void DatabaseUpdater::download()
{
    if (isBusy()) {
        qDebug("Database download skipped: an update step is running");
        return;
    }
    m_step = Step::Download;
    m_downloadHttp.get(ApiUrls::instance().dbGetUrl + m_localVersion, g_downloadTimeoutMs);
}

void DatabaseUpdater::replaceDatabase(QString dbPath)
{
    if (m_step == Step::Replacement) {
        qDebug("Database replacement skipped: one is running");
        return;
    }
    m_step = Step::Replacement;
    m_dbFilePath = dbPath;
    // Until the new file is in place, no query may open the old one and keep reading it after the swap.
    Database::hold();
    QFile zipFile(m_zipFileName);
    if (zipFile.open(QIODevice::ReadWrite | QIODevice::Truncate)) {
        zipFile.write(m_dbData);
        zipFile.close();
    }
    m_unzipWatcher->setFuture(QtConcurrent::run(&DatabaseUpdater::replaceFile, m_zipFileName, m_dbFilePath));
}

void DatabaseUpdater::setLocalVersion(QString version)
{
    m_localVersion = version;
    qDebug().noquote() << "Setting local database version to :" << version;
}

bool DatabaseUpdater::isUpdateAvailable() const
{
    qDebug() << boolText(m_updateAvailable);
    return m_updateAvailable;
}

bool DatabaseUpdater::isRefundUpdate() const
{
    qDebug() << boolText(m_refundUpdate);
    return m_refundUpdate;
}

void DatabaseUpdater::onCheckRefundResult(QNetworkReply* reply)
{
    m_refundUpdate = false;
    if (reply->error() == QNetworkReply::OperationCanceledError) {
        qDebug("Canceled");
    } else if (reply->error() != QNetworkReply::NoError) {
        qDebug().noquote() << "Error: " + reply->errorString();
    } else if (isRefundListNewer(reply->readAll())) {
        // A newer refund list brings a newer database whatever its data version says.
        m_updateAvailable = true;
        m_refundUpdate = true;
        m_step = Step::Idle;
        emit checked();
        return;
    }
    requestVersion();
}

bool DatabaseUpdater::isRefundListNewer(const QByteArray& body) const
{
    const QString text = ServiceAnswer::text(body);
    const QStringList fields = text.split(QLatin1Char('#'));
    if (text.isEmpty() || fields.size() != 2) {
        return false;
    }
    QString dateText = fields.at(1);
    dateText.remove(QLatin1Char('\n')).remove(QLatin1Char('\t')).remove(QLatin1Char('\r'));
    const QDate online = QDate::fromString(dateText, dateFormat());
    const QDate local = QDate::fromString(Database::getListDate(), dateFormat());
    // A local database without a readable list date is older than any list.
    return online.isValid() && (!local.isValid() || local < online);
}

void DatabaseUpdater::onRefundTimeout()
{
    m_refundUpdate = false;
    requestVersion();
}

void DatabaseUpdater::requestVersion()
{
    m_step = Step::VersionCheck;
    m_versionCheckHttp.get(ApiUrls::instance().dbInfoUrl + m_localVersion, g_checkTimeoutMs);
}

void DatabaseUpdater::onCheckResult(QNetworkReply* reply)
{
    m_step = Step::Idle;
    if (reply->error() == QNetworkReply::OperationCanceledError) {
        qDebug("Canceled");
        fail();
        return;
    }
    if (reply->error() != QNetworkReply::NoError) {
        qDebug().noquote() << "Error: " + reply->errorString();
        Raven::capture(3, Raven::locationInfo("db/databaseupdater", "onCheckResult", 97),
                       QStringLiteral("Check error"));
        fail();
        return;
    }
    const QString online = ServiceAnswer::text(reply->readAll());
    m_updateAvailable = readVersion(online) > readVersion(m_localVersion);
    qDebug().noquote() << "Current database version :" << m_localVersion;
    qDebug().noquote() << "New database version :" << ServiceAnswer::forLog(online);
    emit checked();
}

void DatabaseUpdater::onVersionTimeout()
{
    m_step = Step::Idle;
    fail();
}

void DatabaseUpdater::onDbResult(QNetworkReply* reply)
{
    m_step = Step::Idle;
    if (reply->error() == QNetworkReply::OperationCanceledError) {
        qDebug("Canceld");
        fail();
        return;
    }
    if (reply->error() != QNetworkReply::NoError) {
        qDebug().noquote() << "Error:" + reply->errorString();
        Raven::capture(3, Raven::locationInfo("db/databaseupdater", "onDbResult", 145),
                       QStringLiteral("Error:") + reply->errorString());
        fail();
        return;
    }
    m_dbData = reply->readAll();
    emit downloaded();
}

void DatabaseUpdater::onDownloadTimeout()
{
    m_step = Step::Idle;
    fail();
}

QByteArray DatabaseUpdater::unzip(const QString& zipPath)
{
    return ZipReader::readEntry(zipPath, DatabaseConnection::drugDatabaseName());
}

DatabaseUpdater::Outcome DatabaseUpdater::replaceFile(const QString& zipPath, const QString& dbPath)
{
    qDebug("Unpacking database");
    const QByteArray database = unzip(zipPath);
    if (database.isEmpty()) {
        return Outcome::NotUnpacked;
    }
    // A fixed name beside the database: what a killed run left behind is overwritten by the next one, and a
    // journal of an interrupted index run must not be rolled back into the new file.
    const QString newPath = dbPath + QStringLiteral(".new");
    removeWithJournal(newPath);
    qDebug("Writing new database");
    if (!writeSynced(newPath, database)) {
        qWarning("New database not written");
        removeWithJournal(newPath);
        return Outcome::NotWritten;
    }
    qDebug("Making lookup indexes");
    if (!Database::createLookupIndexes(newPath)) {
        qWarning("Lookup indexes not made in the new database");
    }
    // A journal left by the old file would be taken for the new file's.
    QFile::remove(dbPath + QStringLiteral("-journal"));
    if (!renameOver(newPath, dbPath)) {
        qWarning("New database not put in place");
        removeWithJournal(newPath);
        return Outcome::NotWritten;
    }
    qDebug("New database in place");
    return Outcome::Replaced;
}

void DatabaseUpdater::unzipFinished()
{
    const Outcome outcome = m_unzipWatcher->result();
    m_step = Step::Idle;
    // Released first: the receivers read the new version from the new file.
    Database::release();
    if (outcome == Outcome::Replaced) {
        emit replaced();
    } else {
        if (outcome == Outcome::NotUnpacked) {
            Raven::capture(3, Raven::locationInfo("db/databaseupdater", "unzipFinished", 164),
                           QStringLiteral("Unzip error"));
        }
        fail();
    }
    QFile::remove(m_zipFileName);
    m_dbData.clear();
    m_updateAvailable = false;
}

void DatabaseUpdater::updateTimerElapsed()
{
    m_dailyTimer.start(dayMs);
    check();
}

void DatabaseUpdater::fail()
{
    qWarning("DatabaseUpdater error");
    emit error();
}
