#pragma once

#include <QList>
#include <QPixmap>

#include "utils/imageviewersource.h"

// Pages held in memory, fixed at construction: the laid-out pages of a printed description section.
class SimpleImageViewerSource final : public ImageViewerSource
{
public:
    explicit SimpleImageViewerSource(const QList<QPixmap>& pages);
    explicit SimpleImageViewerSource(const QPixmap& page);
    ~SimpleImageViewerSource() override;

    QPixmap getPage(int index) override;
    int getPageCount() override;

private:
    const QList<QPixmap> m_pages;
    const int m_pageCount;
};
