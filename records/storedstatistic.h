#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

// One queued usage report: the address it goes to and its JSON text as stored, with the rows of the
// queue file that hold it (identical copies travel together). No rows: the report is in no file.
struct StoredStatistic
{
    QString url;
    QByteArray data;
    QList<qint64> rows = {};
};
