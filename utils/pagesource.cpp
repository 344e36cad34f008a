#include "utils/pagesource.h"

#include "utils/pdfdownloader.h"

namespace
{

PageSource::Factory& factory()
{
    static PageSource::Factory current;
    return current;
}

} // namespace

PageSource::PageSource(QObject* parent)
    : QObject(parent)
{
}

PageSource::~PageSource() = default;

PageSource* PageSource::create(QObject* parent)
{
    if (factory())
        return factory()(parent);
    return new PDFDownloader(parent);
}

void PageSource::setFactoryForTest(Factory newFactory)
{
    factory() = std::move(newFactory);
}
