#pragma once

#include <QString>

// Private folders of one test process: settings and temporary files never touch the user's own.
namespace TestEnvironment
{
QString rootPath();
// Makes the private folders and the application, then runs every registered test class.
int runTests(int argc, char** argv);
} // namespace TestEnvironment
