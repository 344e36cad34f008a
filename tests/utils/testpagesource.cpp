#include <memory>

#include <QtTest>

#include "support/logcapture.h"
#include "support/testregistry.h"
#include "utils/pagesource.h"

namespace
{

class ScriptedSource final : public PageSource
{
public:
    using PageSource::PageSource;
    void download(const QString&, const QString&, const QString&) override
    {
        emit fileReady();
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
        return 1;
    }
};

} // namespace

class TestPageSource final : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        PageSource::setFactoryForTest({});
    }

    // Until documents can be turned into pages, a download must end in an error, or a button waiting for it would
    // stay disabled.
    void testDefaultSourceFailsEveryDownload()
    {
        LogCapture log;
        std::unique_ptr<PageSource> source(PageSource::create());
        QSignalSpy errors(source.get(), &PageSource::error);
        QSignalSpy ready(source.get(), &PageSource::fileReady);

        source->download("http://127.0.0.1:1/leaflet.pdf", "12", ".pdf");

        QCOMPARE(errors.count(), 1);
        QCOMPARE(ready.count(), 0);
        QCOMPARE(log.messages(QtWarningMsg).size(), 1);
        QCOMPARE(source->getPageCount(), 0);
    }

    void testTestFactoryIsUsedUntilReset()
    {
        QObject parent;
        PageSource::setFactoryForTest([](QObject* p) { return new ScriptedSource(p); });
        PageSource* scripted = PageSource::create(&parent);
        QCOMPARE(scripted->parent(), &parent);
        QSignalSpy ready(scripted, &PageSource::fileReady);
        scripted->download("http://127.0.0.1:1/x.pdf", "x", ".pdf");
        QCOMPARE(ready.count(), 1);

        PageSource::setFactoryForTest({});
        std::unique_ptr<PageSource> fallback(PageSource::create());
        QCOMPARE(fallback->getPageCount(), 0);
    }
};

HALLMUREK_REGISTER_TEST(TestPageSource);
#include "testpagesource.moc"
