#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>

// Catches the usage reports the program makes while it lives, without threads or network, so that a
// test of any area can check the reports its actions cause.
class StatisticsRecorder final
{
public:
    struct Report
    {
        QString url;
        QByteArray body;
        QJsonObject json() const;
    };

    StatisticsRecorder();
    ~StatisticsRecorder();
    Q_DISABLE_COPY_MOVE(StatisticsRecorder)

    QList<Report> reports() const;
    // The reports sent to addresses ending with `path` (for example "/usage/click.php").
    QList<Report> reportsTo(const QString& path) const;

private:
    QList<Report> m_reports;
};
