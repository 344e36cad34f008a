#pragma once

#include <QByteArray>
#include <QString>

// PDF documents made at test time: small pages, each with its number drawn large, so that a rendered page can be
// told from its neighbours.
namespace PdfMaker
{
QByteArray make(int pages, const QString& title = QStringLiteral("Ulotka testowa"));
// Writes the document to the path; false when the file cannot be written.
bool write(const QString& path, int pages, const QString& title = QStringLiteral("Ulotka testowa"));
} // namespace PdfMaker
