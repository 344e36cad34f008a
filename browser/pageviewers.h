#pragma once

#include <memory>

#include <QString>

#include "browser/imageviewer.h"

class ImageViewerSource;

// The one place that makes page viewers, so every page that shows a document builds them alike (zoom 0.5 to 4.0,
// first page shown).
namespace PageViewers
{

// Opens a top-level viewer window over the source; the window deletes itself when closed. The source must outlive
// the window; a source that is a QObject closes it when destroyed.
ImageViewer* openWindow(const QString& title, ImageViewerSource* source);

// The same over a source made for this window alone, deleted after the viewer.
ImageViewer* openWindow(const QString& title, std::unique_ptr<ImageViewerSource> source);

// A viewer to embed in a page (no parent yet), named "gifPdfViewer". The source must outlive it.
ImageViewer* createEmbedded(ImageViewerSource* source);

} // namespace PageViewers
