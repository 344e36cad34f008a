#include "pdfpages.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace
{
constexpr int toolTimeoutMs = 60000;
constexpr int lightGrey = 230;

bool run(const QString& program, const QStringList& arguments, QByteArray* output = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(toolTimeoutMs) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        return false;
    }
    if (output) {
        *output = process.readAllStandardOutput();
    }
    return true;
}
} // namespace

namespace PdfPages
{

QString info(const QString& pdf)
{
    QByteArray output;
    if (!run(QStringLiteral("pdfinfo"), {pdf}, &output)) {
        return QString();
    }
    return QString::fromUtf8(output);
}

int pageCount(const QString& pdf)
{
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)$"), QRegularExpression::MultilineOption).match(info(pdf));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

QList<QImage> render(const QString& pdf, int dpi)
{
    QTemporaryDir folder;
    const QString prefix = QDir(folder.path()).filePath(QStringLiteral("page"));
    if (!run(QStringLiteral("pdftocairo"),
             {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi), pdf, prefix})) {
        return {};
    }
    QList<QImage> pages;
    // pdftocairo pads the page numbers to the digits of the count, so the names sort in page order.
    const QStringList files = QDir(folder.path()).entryList({QStringLiteral("page-*.png")}, QDir::Files, QDir::Name);
    for (const QString& file : files) {
        pages.append(QImage(QDir(folder.path()).filePath(file)));
    }
    return pages;
}

QRect drawnArea(const QImage& page)
{
    QRect area;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            const QColor pixel = page.pixelColor(x, y);
            if (qMin(pixel.red(), qMin(pixel.green(), pixel.blue())) < lightGrey) {
                area |= QRect(x, y, 1, 1);
            }
        }
    }
    return area;
}

} // namespace PdfPages
