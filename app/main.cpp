#include <QApplication>

#include "app/startup.h"

int main(int argc, char* argv[])
{
    // Nothing here draws with OpenGL, and on X11 the GLX set-up costs every window; other platforms never read it.
    Startup::chooseGlIntegration();
    QApplication::setAttribute(Qt::AA_EnableHighDpiScaling, true);
    QApplication application(argc, argv);
    Startup startup;
    if (!startup.run()) {
        return 0;
    }
    return QApplication::exec();
}
