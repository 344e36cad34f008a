#pragma once

#include <QProcessEnvironment>
#include <QString>

class MapWatch;

// Starts an executable as a pharmacist does and times it from the start of the process to its maximised main
// window mapped on the display; the process is then ended and waited for.
class StartTiming final
{
public:
    struct Program
    {
        QString executable;
        QString workingFolder;
        QProcessEnvironment environment;
        // The title of the window awaited.
        QString title;
    };

    StartTiming(MapWatch& watch, Program program);

    // Seconds, or a negative number when the window did not come up in time.
    double runOnce();

private:
    MapWatch& m_watch;
    Program m_program;
};
