#pragma once

#include <QObject>
#include <QString>

// Keeps the local drug database current: checks for a newer one, downloads it and puts it in place. Every step
// ends in a signal; the caller decides what follows.
class DatabaseUpdater final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DatabaseUpdater)

public:
    DatabaseUpdater();
    ~DatabaseUpdater() override;

    void check();
    void download();
    void replaceDatabase(QString dbPath);
    void setLocalVersion(QString version);
    bool isUpdateAvailable() const;
    bool isRefundUpdate() const;

signals:
    void checked();
    void downloaded();
    void replaced();
    void error();
};
