#include <QApplication>

#include "app/startup.h"

int main(int argc, char* argv[])
{
    QApplication::setAttribute(Qt::AA_EnableHighDpiScaling, true);
    QApplication application(argc, argv);
    Startup startup;
    if (!startup.run()) {
        return 0;
    }
    return QApplication::exec();
}
