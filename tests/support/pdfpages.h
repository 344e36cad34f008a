#pragma once

#include <QImage>
#include <QList>
#include <QRect>
#include <QString>

// What poppler's tools make of a PDF file, for tests that check what was printed into one.
namespace PdfPages
{

// pdfinfo's report; empty when it fails.
QString info(const QString& pdf);
// The "Pages:" figure of the report, -1 without one.
int pageCount(const QString& pdf);
// Every page rendered at dpi by pdftocairo; empty when it fails.
QList<QImage> render(const QString& pdf, int dpi);
// The smallest rectangle holding every pixel darker than light grey; null for a blank page.
QRect drawnArea(const QImage& page);

} // namespace PdfPages
