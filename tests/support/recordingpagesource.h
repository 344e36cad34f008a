#pragma once

#include <QColor>
#include <QList>
#include <QPixmap>
#include <QSize>

#include "utils/imageviewersource.h"

// A page source that records what a viewer asks of it. Its pages can be replaced at any time, as a downloader
// turns to another document; a null page stands for a page file gone from the disk.
class RecordingPageSource final : public ImageViewerSource
{
public:
    explicit RecordingPageSource(const QList<QPixmap>& pages);
    // count pages of one size, each a solid colour of its own (see colour()).
    RecordingPageSource(int count, const QSize& size);

    QPixmap getPage(int index) override;
    int getPageCount() override;

    void setPages(const QList<QPixmap>& pages);
    QList<int> pagesAsked() const;
    int countsAsked() const;

    // The colour of page index of the second constructor.
    static QColor colour(int index);
    static QPixmap solidPage(const QSize& size, const QColor& colour);

private:
    QList<QPixmap> m_pages;
    QList<int> m_pagesAsked;
    int m_countsAsked = 0;
};
