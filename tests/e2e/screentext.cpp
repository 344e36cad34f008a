#include "screentext.h"

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

namespace
{
// Screen text is small for the reader's models; three times larger it reads reliably.
constexpr int scale = 3;
constexpr int readerMs = 20000;
} // namespace

QString readScreenText(const QString& screenshot, const QRect& region)
{
    const QImage picture = QImage(screenshot).copy(region);
    QTemporaryDir folder;
    if (picture.isNull() || !folder.isValid()) {
        return QString();
    }
    const QString path = folder.filePath(QStringLiteral("region.png"));
    // In colour: text on a coloured bar (the status bar's warning orange) is lost when made grey first.
    if (!picture.scaled(picture.size() * scale, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).save(path)) {
        return QString();
    }
    QProcess reader;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // One thread: the reader's thread pool otherwise spins for seconds on a picture this small.
    environment.insert(QStringLiteral("OMP_THREAD_LIMIT"), QStringLiteral("1"));
    reader.setProcessEnvironment(environment);
    reader.start(QStringLiteral("tesseract"), {path, QStringLiteral("-"), QStringLiteral("-l"), QStringLiteral("pol"),
                                               QStringLiteral("--psm"), QStringLiteral("6")});
    if (!reader.waitForFinished(readerMs) || reader.exitCode() != 0) {
        reader.kill();
        reader.waitForFinished();
        return QString();
    }
    return QString::fromUtf8(reader.readAllStandardOutput()).simplified();
}

bool canReadScreenText()
{
    QProcess reader;
    reader.start(QStringLiteral("tesseract"), {QStringLiteral("--list-langs")});
    if (!reader.waitForFinished(readerMs) || reader.exitCode() != 0) {
        return false;
    }
    return reader.readAllStandardOutput().split('\n').contains("pol");
}
