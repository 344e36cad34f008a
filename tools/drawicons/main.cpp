#include <cstdio>

#include <QDir>
#include <QGuiApplication>

#include "drawing.h"

// Usage: drawicons <resources/icons folder>
int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: drawicons <icons folder>\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    int failures = 0;
    for (const Drawing& drawing : drawings()) {
        const QString path = folder.filePath(drawing.fileName);
        if (!drawing.draw().save(path)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
