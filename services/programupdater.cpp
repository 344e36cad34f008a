#include "programupdater.h"

#include <algorithm>

#include <sodium.h>

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QProcess>

#include "db/databaseconnection.h"
#include "db/statisticsconnection.h"
#include "services/apiurls.h"
#include "services/raven.h"
#include "services/serviceanswer.h"
#include "services/version.h"
#include "utils/appidentity.h"
#include "utils/appsettings.h"
#include "utils/programfolder.h"

namespace
{
int g_checkTimeoutMs = ProgramUpdater::checkTimeoutMs;
int g_downloadTimeoutMs = ProgramUpdater::downloadTimeoutMs;
ProgramUpdater::Starter g_starter;
ProgramUpdater::Quitter g_quitter;

bool startDetached(const QString& path)
{
    return QProcess::startDetached(path, {});
}

void quitApplication()
{
    QCoreApplication::quit();
}

// The installer's name sits at index path 1, 0, 1, 1, 1 of the list; anything else gives no name.
QString installerNameOf(const QByteArray& body)
{
    QJsonValue value = QJsonDocument::fromJson(body).array();
    for (const int index : {1, 0, 1, 1, 1}) {
        if (!value.isArray()) {
            return QString();
        }
        value = value.toArray().at(index);
    }
    return value.toString();
}

bool hasControlCharacter(const QString& name)
{
    return std::any_of(name.cbegin(), name.cend(), [](QChar c) { return c.category() == QChar::Other_Control; });
}

// The installer's bytes as written, checked against the detached signature with the configured public key.
bool isSignedInstaller(const QString& path, const QByteArray& signature)
{
    const QByteArray key =
        QByteArray::fromBase64(AppSettings::installerPublicKey().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (key.size() != int(crypto_sign_PUBLICKEYBYTES)) {
        qWarning("No valid installer public key configured");
        return false;
    }
    if (signature.size() != int(crypto_sign_BYTES) || sodium_init() < 0) {
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    const QByteArray installer = file.readAll();
    return crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(signature.constData()),
                                       reinterpret_cast<const unsigned char*>(installer.constData()),
                                       quint64(installer.size()),
                                       reinterpret_cast<const unsigned char*>(key.constData())) == 0;
}
} // namespace

ProgramUpdater::ProgramUpdater()
{
    connect(&m_versionHttp, &BoundedRequest::ended, this, &ProgramUpdater::onVersionDownload);
    connect(&m_versionHttp, &BoundedRequest::timedOut, this, &ProgramUpdater::error);
    connect(&m_installerHttp, &BoundedRequest::ended, this, &ProgramUpdater::onUpdaterDownload);
    connect(&m_installerHttp, &BoundedRequest::timedOut, this, &ProgramUpdater::error);
    connect(&m_listHttp, &BoundedRequest::ended, this, &ProgramUpdater::onFileDownload);
    connect(&m_listHttp, &BoundedRequest::timedOut, this, &ProgramUpdater::error);
    connect(&m_signatureHttp, &BoundedRequest::ended, this, &ProgramUpdater::onSignatureDownload);
    connect(&m_signatureHttp, &BoundedRequest::timedOut, this, &ProgramUpdater::failInstaller);
}

ProgramUpdater::~ProgramUpdater() = default;

QString ProgramUpdater::currentVersion()
{
    return QString::fromLatin1(AppIdentity::applicationVersion);
}

void ProgramUpdater::setStarterForTest(Starter starter)
{
    g_starter = std::move(starter);
}

void ProgramUpdater::setQuitForTest(Quitter quitter)
{
    g_quitter = std::move(quitter);
}

void ProgramUpdater::setTimeoutsForTest(int checkMs, int downloadMs)
{
    g_checkTimeoutMs = checkMs > 0 ? checkMs : checkTimeoutMs;
    g_downloadTimeoutMs = downloadMs > 0 ? downloadMs : downloadTimeoutMs;
}

void ProgramUpdater::checkVersion()
{
    m_versionHttp.get(ApiUrls::instance().appVersionUrl, g_checkTimeoutMs);
}

void ProgramUpdater::downloadUpdate()
{
    m_listHttp.get(ApiUrls::instance().appVersionListUrl, g_checkTimeoutMs);
}

bool ProgramUpdater::isAcceptableInstallerName(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") ||
        name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.contains(QLatin1Char(':')) ||
        hasControlCharacter(name)) {
        return false;
    }
    // A download that fails its check is deleted: it must never be one of the program's own files.
    const QStringList ownFiles = {QFileInfo(QCoreApplication::applicationFilePath()).fileName(),
                                  DatabaseConnection::drugDatabaseName(), StatisticsConnection::fileName()};
    return !ownFiles.contains(name, Qt::CaseInsensitive);
}

QString ProgramUpdater::installerPath() const
{
    return ProgramFolder::path() + QLatin1Char('/') + m_fileName;
}

void ProgramUpdater::onVersionDownload(QNetworkReply* result)
{
    if (result->error() != QNetworkReply::NoError) {
        Raven::capture(3, Raven::locationInfo("programupdater", "onVersionDownload", 45),
                       QStringLiteral("Version download error: ") + result->errorString());
        emit error();
        return;
    }
    const QString available = ServiceAnswer::text(result->readAll());
    if (Version::fromString(currentVersion()) >= Version::fromString(available)) {
        emit actVersion();
    } else {
        emit oldVersion(currentVersion(), available);
    }
}

void ProgramUpdater::onFileDownload(QNetworkReply* result)
{
    if (result->error() != QNetworkReply::NoError) {
        // A list cut short may still parse; only a whole one names the installer.
        qDebug().noquote() << "Error: " + result->errorString();
        emit error();
        return;
    }
    m_fileName = installerNameOf(result->readAll());
    qDebug().noquote() << "Downloaded file" << ServiceAnswer::forLog(m_fileName);
    if (!isAcceptableInstallerName(m_fileName)) {
        emit error();
        return;
    }
    m_installerHttp.get(ApiUrls::instance().appVersionFileUrl + m_fileName, g_downloadTimeoutMs);
}

void ProgramUpdater::onUpdaterDownload(QNetworkReply* result)
{
    if (result->error() != QNetworkReply::NoError) {
        Raven::capture(3, Raven::locationInfo("programupdater", "onUpdaterDownload", 79),
                       QStringLiteral("Updater download error: ") + result->errorString());
        emit error();
        return;
    }
    const QByteArray installer = result->readAll();
    const QString path = installerPath();
    qDebug().noquote() << "Write to " + path << installer.size();
    QFile file(path);
    const bool written = file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                         file.write(installer) == installer.size() && file.flush();
    file.close();
    if (!written) {
        if (file.exists() && QFileInfo(path).isFile()) {
            file.remove();
        }
        Raven::capture(3, Raven::locationInfo("programupdater", "onUpdaterDownload", 79),
                       QStringLiteral("Updater download error: ") + result->errorString());
        emit error();
        return;
    }
    m_signatureHttp.get(ApiUrls::instance().appVersionFileUrl + m_fileName + QStringLiteral(".sig"), g_checkTimeoutMs);
}

void ProgramUpdater::onSignatureDownload(QNetworkReply* result)
{
    if (result->error() != QNetworkReply::NoError || !isSignedInstaller(installerPath(), result->readAll())) {
        failInstaller();
        return;
    }
    startInstaller();
}

void ProgramUpdater::failInstaller()
{
    qWarning("Installer not verified, removed");
    QFile::remove(installerPath());
    emit error();
}

void ProgramUpdater::startInstaller()
{
    const QString path = installerPath();
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const bool started = g_starter ? g_starter(path) : startDetached(path);
    qDebug() << "Start update detached" << (started ? "true" : "false");
    if (!started) {
        QFile::remove(path);
        emit error();
        return;
    }
    if (g_quitter) {
        g_quitter();
    } else {
        quitApplication();
    }
}
