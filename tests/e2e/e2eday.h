#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "support/devservicerun.h"
#include "support/programrun.h"

// One request as the development service printed it.
struct ServiceRequest
{
    QByteArray method;
    QByteArray target;
    QByteArray body;
};

// The program as a newcomer runs it against the development service, on the X server of this process, and what
// can be seen of it from outside: the service's request log, the log file, the settings, the drug database file
// and screenshots, which it keeps in a folder of the build.
class E2eDay final
{
public:
    E2eDay();
    Q_DISABLE_COPY_MOVE(E2eDay)

    // The service with `serviceOptions`, fresh settings written by it, the sample database in the program folder.
    bool prepare(const QStringList& serviceOptions);
    QString errorString() const;

    ProgramRun& program();
    // A process of the same program, folders and settings as the first.
    void startSecond(QProcess& process);

    QList<ServiceRequest> requests();
    // Position of the first request at or after `from` whose target starts with `prefix` (and whose body holds
    // `bodyPart`), or -1.
    int findRequest(const QByteArray& prefix, int from = 0, const QByteArray& bodyPart = QByteArray());
    int countRequests(const QByteArray& prefix, const QByteArray& bodyPart = QByteArray());
    QByteArray serviceOutput();
    QString serviceBaseUrl() const;

    QString log() const;
    // A value of the drug database's file as it is on disk now, read through a connection of its own.
    QVariant databaseValue(const QString& query) const;
    // The reports queued in the program's statistics file, as stored.
    QList<QByteArray> queuedReports() const;
    QString databasePath() const;

    // A path in the output folder, kept with the screenshots.
    QString outputFile(const QString& name) const;
    // The whole screen, saved under `name` in the output folder.
    QString screenshot(const QString& name) const;
    // The log, the service's requests, the settings and a screenshot of a failed step, kept for whoever reads the
    // failure.
    QString keepEvidence(const QString& step);

private:
    QString m_output;
    QString m_error;
    DevServiceRun m_service;
    ProgramRun m_program;
};
