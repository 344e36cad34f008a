#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

// What the development service announces, and which of its endpoints misbehave on purpose.
struct DevServiceOptions
{
    // The endpoints that --fail and --silent name.
    static const QStringList endpointNames;

    quint16 port = 0; // 0: a free port
    QString dataFolder;
    QString settingsFile;
    bool newerProgram = false;
    bool newerData = false;
    bool newerRefund = false;
    QSet<QString> failing; // answered with status 500
    QSet<QString> silent;  // never answered
};
