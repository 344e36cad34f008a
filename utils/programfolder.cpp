#include "programfolder.h"

#include <QCoreApplication>

namespace
{
QString& testPath()
{
    static QString path;
    return path;
}
} // namespace

QString ProgramFolder::path()
{
    const QString& overridden = testPath();
    return overridden.isEmpty() ? QCoreApplication::applicationDirPath() : overridden;
}

void ProgramFolder::setPathForTest(const QString& path)
{
    testPath() = path;
}
