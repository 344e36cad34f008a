#include "pdfmaker.h"

#include <QBuffer>
#include <QFile>
#include <QFont>
#include <QPainter>
#include <QPdfWriter>

namespace PdfMaker
{

QByteArray make(int pages, const QString& title)
{
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setTitle(title);
        writer.setPageSize(QPageSize(QPageSize::A6));
        writer.setResolution(72);
        QPainter painter(&writer);
        QFont font = painter.font();
        font.setPixelSize(120);
        painter.setFont(font);
        for (int page = 1; page <= pages; ++page) {
            if (page > 1) {
                writer.newPage();
            }
            painter.drawText(QRect(QPoint(0, 0), writer.pageLayout().paintRectPixels(72).size()), Qt::AlignCenter,
                             QString::number(page));
        }
    }
    return pdf;
}

bool write(const QString& path, int pages, const QString& title)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(make(pages, title)) >= 0;
}

} // namespace PdfMaker
