#include "samplepdf.h"

#include <QList>

namespace
{

// A PDF string of the text: printable ASCII only, others as "?", delimiters escaped.
QByteArray pdfString(const QString& text)
{
    QByteArray out("(");
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const char byte = (u >= 0x20 && u < 0x7f) ? static_cast<char>(u) : '?';
        if (byte == '(' || byte == ')' || byte == '\\') {
            out += '\\';
        }
        out += byte;
    }
    return out + ')';
}

QByteArray pageContent(const QString& title, int page, int pages)
{
    const QByteArray number = QByteArray::number(page);
    return "BT /F1 16 Tf 36 550 Td " + pdfString(title) + " Tj ET\n" + "BT /F1 180 Tf " +
           QByteArray::number(210 - 50 * number.size()) + " 240 Td (" + number + ") Tj ET\n" +
           "BT /F1 11 Tf 36 36 Td " +
           pdfString(QStringLiteral("Strona %1 z %2 - Hallmurek devservice").arg(page).arg(pages)) + " Tj ET\n";
}

} // namespace

namespace SamplePdf
{

QByteArray make(const QString& title, int pages)
{
    pages = qMax(1, pages);
    // Objects 1 catalogue, 2 page tree, 3 font, 4 document information, then a page and its content per page.
    QList<QByteArray> objects;
    QByteArray kids;
    for (int page = 0; page < pages; ++page) {
        kids += QByteArray::number(5 + 2 * page) + " 0 R ";
    }
    objects << "<< /Type /Catalog /Pages 2 0 R >>";
    objects << "<< /Type /Pages /Kids [" + kids.trimmed() + "] /Count " + QByteArray::number(pages) + " >>";
    objects << "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>";
    objects << "<< /Title " + pdfString(title) + " /Producer (Hallmurek devservice) >>";
    for (int page = 1; page <= pages; ++page) {
        const QByteArray content = pageContent(title, page, pages);
        objects << "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 420 595] /Resources << /Font << /F1 3 0 R >> >> "
                   "/Contents " +
                       QByteArray::number(6 + 2 * (page - 1)) + " 0 R >>";
        objects << "<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content + "endstream";
    }

    QByteArray pdf("%PDF-1.4\n");
    QList<int> offsets;
    for (int i = 0; i < objects.size(); ++i) {
        offsets << pdf.size();
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects.at(i) + "\nendobj\n";
    }
    const int xref = pdf.size();
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (const int offset : offsets) {
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    }
    pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R /Info 4 0 R >>\nstartxref\n" +
           QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

} // namespace SamplePdf
