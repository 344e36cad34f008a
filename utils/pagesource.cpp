#include "utils/pagesource.h"

#include <QDebug>

namespace
{

// Stands in until the program can turn documents into pages: every download fails at once, so the callers' error
// paths keep their buttons and messages right.
class UnavailablePageSource final : public PageSource
{
public:
    using PageSource::PageSource;

    void download(const QString& url, const QString&, const QString&) override
    {
        qWarning() << "Page images are not available in this build, not downloading" << url;
        emit error();
    }
    void cancel() override
    {
    }
    QPixmap getPage(int) override
    {
        return {};
    }
    int getPageCount() override
    {
        return 0;
    }
};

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
    return new UnavailablePageSource(parent);
}

void PageSource::setFactoryForTest(Factory newFactory)
{
    factory() = std::move(newFactory);
}
