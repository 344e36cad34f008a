#include <memory>

#include <QtTest>

#include "support/testregistry.h"
#include "utils/pagesource.h"
#include "utils/pdfdownloader.h"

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

    void testDefaultSourceIsThePdfDownloader()
    {
        QObject parent;
        PageSource* source = PageSource::create(&parent);
        QVERIFY(qobject_cast<PDFDownloader*>(source));
        QCOMPARE(source->parent(), &parent);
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
        QVERIFY(qobject_cast<PDFDownloader*>(fallback.get()));
    }
};

HALLMUREK_REGISTER_TEST(TestPageSource);
#include "testpagesource.moc"
