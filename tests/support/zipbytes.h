#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

struct ZipEntry
{
    QString name; // the full stored name, folders included
    QByteArray data;
};

// A zip archive of the entries, deflated, made in memory; empty when libzip fails.
QByteArray zipOf(const QList<ZipEntry>& entries);
