#pragma once

#include <QString>

// Private folders of one test process: settings and temporary files never touch the user's own.
namespace TestEnvironment
{
QString rootPath();
}
