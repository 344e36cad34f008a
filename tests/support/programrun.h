#pragma once

#include <memory>

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

// The built program copied into a temporary program folder and run from a working directory
// of its own, with private settings and temporary files.
class ProgramRun final
{
public:
    // Runs that share `sharedTmp` see each other's single-instance rendezvous.
    explicit ProgramRun(const QString& sharedTmp = QString());
    ~ProgramRun();
    Q_DISABLE_COPY_MOVE(ProgramRun)

    QString programFolder() const;
    QString workingFolder() const;
    QString tmpFolder() const;
    QProcessEnvironment& environment();

    void start();
    QProcess& process();
    bool waitForExit(int ms = 30000);
    void stop();

    QString log() const;

private:
    QTemporaryDir m_root;
    QString m_tmp;
    QProcessEnvironment m_environment;
    std::unique_ptr<QProcess> m_process;
};
