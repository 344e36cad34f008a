#include "utils/simpleimageviewersource.h"

SimpleImageViewerSource::SimpleImageViewerSource(const QList<QPixmap>& pages)
    : m_pages(pages)
    , m_pageCount(pages.size())
{
}

SimpleImageViewerSource::SimpleImageViewerSource(const QPixmap& page)
    : SimpleImageViewerSource(QList<QPixmap>{page})
{
}

SimpleImageViewerSource::~SimpleImageViewerSource() = default;

QPixmap SimpleImageViewerSource::getPage(int index)
{
    return m_pages.value(index);
}

int SimpleImageViewerSource::getPageCount()
{
    return m_pageCount;
}
