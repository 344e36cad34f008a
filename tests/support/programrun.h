#pragma once

#include <memory>

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>
#include <QVariantMap>

// The built program (or another executable of the build) copied into a temporary program folder and
// run from a working directory of its own, with private settings and temporary files. Its settings start with
// the personal-data notice confirmed and a refused connection probe, so the start-up checks end at once.
class ProgramRun final
{
public:
    // Runs that share `sharedTmp` see each other's single-instance rendezvous.
    explicit ProgramRun(const QString& sharedTmp = QString(), const QString& executable = QString());
    ~ProgramRun();
    Q_DISABLE_COPY_MOVE(ProgramRun)

    QString programFolder() const;
    QString workingFolder() const;
    QString tmpFolder() const;
    QProcessEnvironment& environment();
    // Settings the child reads, as the program stores them.
    void setSetting(const QString& key, const QVariant& value);
    // Starts the settings afresh with only these values, as a newcomer's machine holds them.
    void replaceSettings(const QVariantMap& values);
    // Read from the file each time, as the child last wrote it.
    QVariant setting(const QString& key) const;
    QString executable() const;
    QString settingsFile() const;
    void setArguments(const QStringList& arguments);

    // Starts the child; again after it has ended, in the same folders.
    void start();
    QProcess& process();
    bool waitForExit(int ms = 30000);
    // Ends the child at once with SIGKILL, as a power cut or the task manager would.
    void stop();

    QString log() const;

private:
    QTemporaryDir m_root;
    QString m_tmp;
    QProcessEnvironment m_environment;
    QString m_executable;
    QStringList m_arguments;
    std::unique_ptr<QProcess> m_process;
};
