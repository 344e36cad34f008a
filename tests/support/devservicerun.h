#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantMap>

// The built development service on a free port of 127.0.0.1, as the run script starts it; ended with the object.
class DevServiceRun final
{
public:
    DevServiceRun() = default;
    ~DevServiceRun();
    Q_DISABLE_COPY_MOVE(DevServiceRun)

    // True once the service is ready, which its first line tells.
    bool start(const QStringList& options = {});
    QString baseUrl() const;
    // What it wrote for the program to read: the addresses, the error-report DSN and the installer's public key.
    QVariantMap settings() const;
    // Takes them over as this process's own settings and rebuilds the address catalogue from them.
    void applySettings() const;
    // Everything it printed so far.
    QByteArray output();

private:
    QString settingsPath() const;

    QTemporaryDir m_folder;
    QProcess m_process;
    QByteArray m_output;
    QString m_baseUrl;
};
