#pragma once

#include <QPixmap>

// What a page viewer reads its pages from, one page image at a time. The viewer does not own its source and never
// caches a page, so a source may read its pages from disk on every call; the source must outlive every viewer that
// shows it.
class ImageViewerSource
{
public:
    virtual ~ImageViewerSource() = default;

    // The page at the index (0 for the first); a null pixmap for a page that is missing.
    virtual QPixmap getPage(int index) = 0;
    virtual int getPageCount() = 0;
};
