#pragma once

#include <QString>

// The folder of the executable, where the databases, "temp" and "cache" live.
class ProgramFolder final
{
public:
    ProgramFolder() = delete;

    static QString path();
    static void setPathForTest(const QString& path);
};
