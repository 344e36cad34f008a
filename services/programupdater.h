#pragma once

#include <QObject>
#include <QString>

// Checks for a newer program version and, on request, downloads and starts its installer.
class ProgramUpdater final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProgramUpdater)

public:
    ProgramUpdater();
    ~ProgramUpdater() override;

    void checkVersion();
    void downloadUpdate();

signals:
    void actVersion();
    void oldVersion(QString current, QString available);
    void error();
};
