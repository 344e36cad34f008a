#pragma once

#include <QByteArray>
#include <QString>

// One queued usage report: the address it goes to and its JSON text as stored.
struct StoredStatistic
{
    QString url;
    QByteArray data;
};
