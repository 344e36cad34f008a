#pragma once

#include <QByteArray>
#include <QString>

// A small PDF of its own making, with the document's name on every page and the page number drawn large, so that a
// leaflet or a decision opened by hand shows which it is and which page. Written out directly: the service runs
// without a display, and the standard Helvetica font needs no embedding.
namespace SamplePdf
{
QByteArray make(const QString& title, int pages);
}
