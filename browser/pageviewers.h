#pragma once

#include <QString>

class ImageViewerSource;
class QWidget;

// The one place that makes page viewers, so the pages that show documents do not depend on how a viewer is built.
namespace PageViewers
{

// Opens a top-level viewer window over the source, showing its first page; it deletes itself when closed. The
// source must outlive the window.
QWidget* openWindow(const QString& title, ImageViewerSource* source);

// A viewer to embed in a page (no parent yet), named "gifPdfViewer", showing the source's first page.
QWidget* createEmbedded(ImageViewerSource* source);

} // namespace PageViewers
