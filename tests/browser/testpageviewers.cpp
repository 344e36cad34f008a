#include <memory>

#include <QLabel>
#include <QPointer>
#include <QtTest>

#include "browser/pageviewers.h"
#include "support/recordingpagesource.h"
#include "support/scriptedpagesources.h"
#include "support/testregistry.h"
#include "support/toplevelwindows.h"

namespace
{
QSize shownSize(const ImageViewer* viewer)
{
    return viewer->findChild<QLabel*>(QStringLiteral("image"))->pixmap(Qt::ReturnByValue).size();
}
} // namespace

class TestPageViewers final : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        qDeleteAll(topLevelWindows<ImageViewer>());
    }

    void testWindowShowsTheFirstPageAndGoesWhenClosed()
    {
        ScriptedPageSource source(nullptr, ScriptedPageSource::Answer::Ready);

        QPointer<ImageViewer> viewer = PageViewers::openWindow(QStringLiteral("Ulotka"), &source);

        QVERIFY(viewer->isWindow());
        QVERIFY(viewer->isVisible());
        QCOMPARE(viewer->windowTitle(), QStringLiteral("Ulotka"));
        QCOMPARE(source.pagesRead(), 1);
        QVERIFY(!shownSize(viewer).isEmpty());
        viewer->close();
        QTRY_VERIFY(viewer.isNull());
    }

    void testWindowClosesWithItsSource()
    {
        auto source = std::make_unique<ScriptedPageSource>(nullptr, ScriptedPageSource::Answer::Ready);
        QPointer<ImageViewer> viewer = PageViewers::openWindow(QStringLiteral("Ulotka"), source.get());

        source.reset();

        QVERIFY(!viewer || !viewer->isVisible());
        QTRY_VERIFY(viewer.isNull());
    }

    void testWindowOwningItsSourceDeletesItAfterTheViewer()
    {
        const QPixmap page = RecordingPageSource::solidPage(QSize(30, 40), Qt::blue);
        QPointer<ImageViewer> viewer = PageViewers::openWindow(
            QStringLiteral("Dawkowanie"), std::make_unique<RecordingPageSource>(QList<QPixmap>{page}));
        QCOMPARE(viewer->source()->getPageCount(), 1);
        QVERIFY(!page.isDetached());

        viewer->close();

        QTRY_VERIFY(viewer.isNull());
        QVERIFY(page.isDetached());
    }

    void testEmbeddedViewer()
    {
        RecordingPageSource source(2, QSize(30, 40));

        const std::unique_ptr<ImageViewer> viewer(PageViewers::createEmbedded(&source));

        QCOMPARE(viewer->objectName(), QStringLiteral("gifPdfViewer"));
        QVERIFY(!viewer->parent());
        QVERIFY(!viewer->testAttribute(Qt::WA_DeleteOnClose));
        QCOMPARE(viewer->windowTitle(), QStringLiteral("Form"));
        QCOMPARE(source.pagesAsked(), QList<int>{0});
        QVERIFY(!viewer->isVisible());
    }
};

HALLMUREK_REGISTER_TEST(TestPageViewers);
#include "testpageviewers.moc"
