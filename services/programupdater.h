#pragma once

#include <functional>

#include <QObject>
#include <QString>

#include "utils/boundedrequest.h"

class QNetworkReply;

// Checks for a newer program version and, on request, downloads its installer into the program folder,
// verifies its signature, starts it and ends the program. Each request is bounded by a time-out that ends it
// as its failure would.
class ProgramUpdater final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProgramUpdater)

public:
    static constexpr int checkTimeoutMs = 30000;
    static constexpr int downloadTimeoutMs = 1800000;

    using Starter = std::function<bool(const QString& path)>;
    using Quitter = std::function<void()>;

    ProgramUpdater();
    ~ProgramUpdater() override;

    void checkVersion();
    void downloadUpdate();

    // The program's own version, compared with the announced one.
    static QString currentVersion();
    // Whether `name` may be written into the program folder as the installer.
    static bool isAcceptableInstallerName(const QString& name);

    // Replace how the verified installer is started (by default detached, without arguments) and how the
    // program then ends (by default QCoreApplication::quit); an empty function restores the default.
    static void setStarterForTest(Starter starter);
    static void setQuitForTest(Quitter quitter);
    // Time-outs of the version, list and signature requests and of the installer download; 0 restores the
    // defaults.
    static void setTimeoutsForTest(int checkMs, int downloadMs);

signals:
    void oldVersion(QString current, QString available);
    void actVersion();
    void error();

private slots:
    void onVersionDownload(QNetworkReply* result);
    void onUpdaterDownload(QNetworkReply* result);
    void onFileDownload(QNetworkReply* result);
    void onSignatureDownload(QNetworkReply* result);

private:
    void failInstaller();
    void startInstaller();
    QString installerPath() const;

    QString m_fileName;
    BoundedRequest m_versionHttp;
    BoundedRequest m_installerHttp;
    BoundedRequest m_listHttp;
    BoundedRequest m_signatureHttp;
};
