#pragma once

#include <QByteArray>
#include <QString>

#include "fakehttpserver.h"

class TempProgramFolder;

// A fake service that finds the program and its drug database current, with the program's addresses pointed at
// it while it lives. Made before the main window fixture, whose own defaults then leave these addresses alone.
class CurrentService final
{
public:
    CurrentService();
    ~CurrentService();
    Q_DISABLE_COPY_MOVE(CurrentService)

    // Gives the folder's drug database the version the service calls current; before the window is built.
    static void markCurrent(TempProgramFolder& folder);
    // The program's version question, for answers of a test's own; while the service lives.
    static QByteArray versionTarget();

    FakeHttpServer& server();

private:
    FakeHttpServer m_server;
};
