#include <memory>

#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QtTest>

#include "browser/drugbasewidget.h"
#include "browser/imageviewer.h"
#include "db/database.h"
#include "db/drugviewmodel.h"
#include "druginfotab.h"
#include "services/apiurls.h"
#include "support/drugpagefixture.h"
#include "support/fakehttpserver.h"
#include "support/pdfmaker.h"
#include "support/tempprogramfolder.h"
#include "support/testregistry.h"
#include "support/toplevelwindows.h"

namespace
{
constexpr int renderTimeoutMs = 30000;
const QByteArray leafletPath = "/000001/a.pdf";

QList<ImageViewer*> leafletWindows()
{
    QList<ImageViewer*> found;
    for (ImageViewer* viewer : topLevelWindows<ImageViewer>()) {
        if (viewer->isVisible() && viewer->windowTitle() == QLatin1String("Ulotka")) {
            found.append(viewer);
        }
    }
    return found;
}

QPixmap shownPage(const ImageViewer* viewer)
{
    return viewer->findChild<QLabel*>(QStringLiteral("image"))->pixmap(Qt::ReturnByValue);
}

void closeAll(const QList<ImageViewer*>& viewers)
{
    for (ImageViewer* viewer : viewers) {
        viewer->close();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

// Leaflets and decisions from a local server through the real page sources and viewers, rendered by poppler.
class TestLeafletFlow final : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_server = std::make_unique<FakeHttpServer>();
        QSettings().setValue(QStringLiteral("leafletApiUrl"), m_server->baseUrl());
        QSettings().setValue(QStringLiteral("imagesUrl"), m_server->baseUrl());
        ApiUrls::reloadForTest();
    }

    void cleanup()
    {
        closeAll(topLevelWindows<ImageViewer>());
        QSettings().remove(QStringLiteral("leafletApiUrl"));
        QSettings().remove(QStringLiteral("imagesUrl"));
        ApiUrls::reloadForTest();
        m_server.reset();
    }

    void testLeafletOpensAndOpensAgainOffline()
    {
        m_server->setAnswer(leafletPath, FakeHttpAnswer::ok(PdfMaker::make(3)));
        DrugInfoTab tab;
        tab.useRealPageSources();
        tab.select(QStringLiteral("1"));
        QPushButton* print = tab.button("printButton");

        print->click();
        QVERIFY(tab.label("leafletLabel")->isVisible());
        QCOMPARE(tab.label("leafletLabel")->text(), QStringLiteral("Trwa pobieranie ulotki"));
        QVERIFY(!print->isEnabled());
        QTRY_COMPARE_WITH_TIMEOUT(leafletWindows().size(), 1, renderTimeoutMs);
        QVERIFY(print->isEnabled());
        QVERIFY(tab.label("leafletLabel")->isHidden());
        QPointer<ImageViewer> first = leafletWindows().first();
        QVERIFY(!shownPage(first).isNull());
        auto* next = first->findChild<QPushButton*>(QStringLiteral("nextButton"));
        QVERIFY(next->isVisible() && next->isEnabled());
        const QImage pageOne = shownPage(first).toImage();
        next->click();
        QVERIFY(shownPage(first).toImage() != pageOne);
        QCOMPARE(m_server->requestCount(), 1);

        // Rendered before: the second window opens at once, without the network.
        print->click();
        QCOMPARE(leafletWindows().size(), 2);
        QVERIFY(print->isEnabled());
        QCOMPARE(m_server->requestCount(), 1);

        const QList<ImageViewer*> windows = leafletWindows();
        QPointer<ImageViewer> second = windows.at(0) == first ? windows.at(1) : windows.at(0);
        closeAll({first, second});
        QVERIFY(first.isNull());
        QVERIFY(second.isNull());
    }

    void testLeafletThatDoesNotCome_data()
    {
        QTest::addColumn<bool>("reselect");
        QTest::newRow("server error") << false;
        QTest::newRow("another drug chosen") << true;
    }

    void testLeafletThatDoesNotCome()
    {
        QFETCH(bool, reselect);
        m_server->setAnswer(leafletPath, reselect ? FakeHttpAnswer::silent() : FakeHttpAnswer::withStatus(500));
        DrugInfoTab tab;
        tab.useRealPageSources();
        tab.select(QStringLiteral("1"));
        QPushButton* print = tab.button("printButton");

        print->click();
        QVERIFY(!print->isEnabled());
        QTRY_COMPARE_WITH_TIMEOUT(m_server->requestCount(), 1, renderTimeoutMs);
        if (reselect) {
            tab.select(QStringLiteral("2"));
        }

        QTRY_VERIFY_WITH_TIMEOUT(print->isEnabled(), renderTimeoutMs);
        QVERIFY(tab.label("leafletLabel")->isHidden());
        QCOMPARE(leafletWindows().size(), 0);
    }

    void testNewestDecisionIsShownEmbedded()
    {
        m_server->setAnswer("/imgs/gif/2024/nowa-decyzja.pdf", FakeHttpAnswer::ok(PdfMaker::make(2)));
        TempProgramFolder folder(TempProgramFolder::Schema::Typed, {"refunds.sql", "drugpage.sql"});
        QVERIFY2(folder.isValid(), qPrintable(folder.errorString()));
        DrugPageFixture fixture;

        DrugViewModel::instance()->addDrug(Database::getDrug(QStringLiteral("901")));

        auto* frame = fixture.page().findChild<QWidget*>(QStringLiteral("gifFrame"));
        QTRY_COMPARE_WITH_TIMEOUT(frame->findChildren<ImageViewer*>(QStringLiteral("gifPdfViewer")).size(), 1,
                                  renderTimeoutMs);
        ImageViewer* viewer = frame->findChildren<ImageViewer*>(QStringLiteral("gifPdfViewer")).first();
        QVERIFY(!shownPage(viewer).isNull());
        QVERIFY(viewer->findChild<QPushButton*>(QStringLiteral("nextButton"))->isEnabled());
        QVERIFY(QDir(folder.path() + QStringLiteral("/temp")).exists(QStringLiteral("nowa_2Ddecyzja-1.png")));
    }

private:
    std::unique_ptr<FakeHttpServer> m_server;
};

HALLMUREK_REGISTER_TEST(TestLeafletFlow);
#include "testleafletflow.moc"
