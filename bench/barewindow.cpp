// The anchor of the start timing: the least a Qt Widgets program does to put a maximised main window up.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    QApplication::setAttribute(Qt::AA_EnableHighDpiScaling, true);
    QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.showMaximized();
    return QApplication::exec();
}
