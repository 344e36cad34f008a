#include "recordingpagesource.h"

RecordingPageSource::RecordingPageSource(const QList<QPixmap>& pages)
    : m_pages(pages)
{
}

RecordingPageSource::RecordingPageSource(int count, const QSize& size)
{
    for (int index = 0; index < count; ++index) {
        m_pages.append(solidPage(size, colour(index)));
    }
}

QPixmap RecordingPageSource::getPage(int index)
{
    m_pagesAsked.append(index);
    return m_pages.value(index);
}

int RecordingPageSource::getPageCount()
{
    ++m_countsAsked;
    return m_pages.size();
}

void RecordingPageSource::setPages(const QList<QPixmap>& pages)
{
    m_pages = pages;
}

QList<int> RecordingPageSource::pagesAsked() const
{
    return m_pagesAsked;
}

int RecordingPageSource::countsAsked() const
{
    return m_countsAsked;
}

QColor RecordingPageSource::colour(int index)
{
    static const QList<QColor> colours{QColor(0x20, 0x40, 0xc0), QColor(0xc0, 0x30, 0x20), QColor(0x20, 0x90, 0x30),
                                       QColor(0x80, 0x20, 0x90)};
    return colours.at(index % colours.size());
}

QPixmap RecordingPageSource::solidPage(const QSize& size, const QColor& colour)
{
    QPixmap page(size);
    page.fill(colour);
    return page;
}
