#include <QApplication>

#include "app/startup.h"

int main(int argc, char* argv[])
{
    // Nothing here draws with OpenGL, and on X11 choosing GLX formats costs every window; elsewhere this is unread.
    if (!qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION")) {
        qputenv("QT_XCB_GL_INTEGRATION", "none");
    }
    QApplication::setAttribute(Qt::AA_EnableHighDpiScaling, true);
    QApplication application(argc, argv);
    Startup startup;
    if (!startup.run()) {
        return 0;
    }
    return QApplication::exec();
}
