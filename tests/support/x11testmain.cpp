#include <cstdio>
#include <cstdlib>

#include <QStandardPaths>

#include "testmain.h"
#include "xvfbserver.h"

// A test area may ask for a larger screen, to set its windows side by side.
#ifndef HALLMUREK_XVFB_SCREEN
#define HALLMUREK_XVFB_SCREEN "1280x1024x24"
#endif

// The tests that hear the desktop run on an X server of their own, never on the user's: the server
// and the platform are set before the application is made. Without Xvfb or xdotool they fail.
int main(int argc, char** argv)
{
    if (QStandardPaths::findExecutable("xdotool").isEmpty()) {
        std::fprintf(stderr, "FAIL: xdotool is not installed\n");
        return EXIT_FAILURE;
    }
    XvfbServer server(QStringLiteral(HALLMUREK_XVFB_SCREEN));
    if (!server.start()) {
        std::fprintf(stderr, "FAIL: %s\n", qPrintable(server.errorString()));
        return EXIT_FAILURE;
    }
    qputenv("DISPLAY", server.display().toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "xcb");
    // No window here draws with OpenGL, and the software GL driver keeps memory until exit.
    qputenv("QT_XCB_GL_INTEGRATION", "none");
    qunsetenv("WAYLAND_DISPLAY");
    qunsetenv("XAUTHORITY");
    return TestEnvironment::runTests(argc, argv);
}
