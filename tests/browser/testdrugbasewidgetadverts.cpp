#include <memory>

#include <QLabel>
#include <QMovie>
#include <QPointer>
#include <QtTest>

#include "app/mainwindow.h"
#include "browser/drugbasewidget.h"
#include "db/advertprovider.h"
#include "db/drugviewmodel.h"
#include "support/advertbanners.h"
#include "support/logcapture.h"
#include "support/mainwindowfixture.h"
#include "support/statisticsrecorder.h"
#include "support/testregistry.h"
#include "support/urlcatcher.h"

namespace
{
constexpr int firstMs = 20;
constexpr int quietMs = 3600 * 1000;
const QString link = QStringLiteral("https://promocja.invalid/lato");
} // namespace

// The drug page's banner in the real main window, on adverts the provider picks on its own timer.
class TestDrugBaseWidgetAdverts final : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_fixture = std::make_unique<MainWindowFixture>(TempProgramFolder::Schema::Typed, QStringList{"sections.sql"});
    }

    void cleanup()
    {
        m_fixture.reset();
        AdvertProvider::setIntervalsForTest(0, 0);
    }

    void testShowsEachKind_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("url");

        QTest::newRow("still with a link") << "banner" << link;
        QTest::newRow("still without target") << "banner" << QString();
        QTest::newRow("animated with a link") << "animated_banner" << link;
        QTest::newRow("no advert") << "" << QString();
    }

    void testShowsEachKind()
    {
        QFETCH(QString, key);
        QFETCH(QString, url);
        if (!key.isEmpty()) {
            QVERIFY(AdvertBanners::insert(m_fixture->folder(), key, url, QString()));
        }
        const LogCapture log;

        QLabel* advert = startWithAdvert(firstMs, quietMs);

        // Once on this page, once on the recipe page.
        QCOMPARE(log.count("Changing ad"), 2);
        AdvertProvider* provider = AdvertProvider::instance();
        if (key == QLatin1String("banner")) {
            QCOMPARE(AdvertBanners::shownImage(advert), provider->pixmap().toImage());
        } else if (key == QLatin1String("animated_banner")) {
            QVERIFY(advert->movie());
            QCOMPARE(advert->movie(), provider->movie());
            QCOMPARE(advert->movie()->state(), QMovie::Running);
        } else {
            QCOMPARE(AdvertBanners::shownImage(advert), QPixmap(":/icons/banner_dorvalo").toImage());
        }
        QCOMPARE(advert->cursor().shape(), url.isEmpty() ? Qt::ArrowCursor : Qt::PointingHandCursor);
        QCOMPARE(advert->property("url").toString(), url);
    }

    // The provider deletes the first movie when the second arrives; the label plays the second.
    void testAnimatedTwice()
    {
        QVERIFY(AdvertBanners::insert(m_fixture->folder(), "animated_banner", link, QString()));
        QLabel* advert = startWithAdvert(firstMs, 1000);
        const QPointer<QMovie> first = AdvertProvider::instance()->movie();
        QSignalSpy adverts(AdvertProvider::instance(), &AdvertProvider::newAdd);

        QVERIFY(adverts.wait());

        QVERIFY(!first);
        QVERIFY(advert->movie());
        QCOMPARE(advert->movie(), AdvertProvider::instance()->movie());
        QCOMPARE(advert->movie()->state(), QMovie::Running);
        QSignalSpy frames(advert->movie(), &QMovie::frameChanged);
        QVERIFY(frames.wait());
        QCOMPARE(frames.at(0).at(0).toInt(), 1);
        QCOMPARE(advert->cursor().shape(), Qt::PointingHandCursor);
    }

    void testClick_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("gid");
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("filterInstalled");
        QTest::addColumn<bool>("thenDefault");
        QTest::addColumn<bool>("consumed");
        QTest::addColumn<QStringList>("opened");
        QTest::addColumn<QString>("vid");
        QTest::addColumn<QString>("logged");

        const QString none;
        const int left = Qt::LeftButton;
        QTest::newRow("group") << none << "600" << left << true << false << true << QStringList{} << "601"
                               << "";
        QTest::newRow("group beats address") << link << "600" << left << true << false << true << QStringList{} << "601"
                                             << "";
        QTest::newRow("group without drug") << link << "620" << left << true << false << true << QStringList{} << ""
                                            << "620 not found";
        QTest::newRow("right button") << link << "600" << int(Qt::RightButton) << true << false << true << QStringList{}
                                      << ""
                                      << "";
        QTest::newRow("arrow cursor") << none << none << left << true << false << false << QStringList{} << ""
                                      << "";
        // The built-in banner keeps the previous target on the label but turns clicks off.
        QTest::newRow("default banner after a target")
            << link << "600" << left << true << true << false << QStringList{} << ""
            << "";
        QTest::newRow("before the filter") << link << "600" << left << false << false << false << QStringList{} << ""
                                           << "";
        QTest::newRow("https") << link << none << left << true << false << true << QStringList{link} << ""
                               << "";
        QTest::newRow("http") << "http://promocja.invalid/" << none << left << true << false << true
                              << QStringList{"http://promocja.invalid/"} << ""
                              << "";
        for (const QString& refused :
             {QStringLiteral("file:///etc/passwd"), QStringLiteral("javascript:alert(1)"),
              QStringLiteral("mailto:a@promocja.invalid"), QStringLiteral("ftp://promocja.invalid/x"),
              QStringLiteral("https:///bez-hosta"), QStringLiteral("promocja.invalid/lato")}) {
            QTest::newRow(qPrintable(refused))
                << refused << none << left << true << false << true << QStringList{} << ""
                << "Not a web address, not opened: " + refused;
        }
    }

    void testClick()
    {
        QFETCH(QString, url);
        QFETCH(QString, gid);
        QFETCH(int, button);
        QFETCH(bool, filterInstalled);
        QFETCH(bool, thenDefault);
        QFETCH(bool, consumed);
        QFETCH(QStringList, opened);
        QFETCH(QString, vid);
        QFETCH(QString, logged);
        QVERIFY(AdvertBanners::insert(m_fixture->folder(), "banner", url, gid));
        QLabel* advert = startWithAdvert(firstMs, quietMs);
        if (filterInstalled) {
            page()->installAdvertEventFilter();
            page()->installAdvertEventFilter();
        }
        if (thenDefault) {
            QVERIFY(m_fixture->folder().execute("DELETE FROM o"));
            AdvertProvider::instance()->changeAd();
            QCOMPARE(AdvertBanners::shownImage(advert), QPixmap(":/icons/banner_dorvalo").toImage());
            QCOMPARE(advert->cursor().shape(), Qt::ArrowCursor);
            QCOMPARE(advert->property("url").toString(), url);
            QCOMPARE(advert->property("gid").toString(), gid);
        }
        const UrlCatcher catcher;
        const LogCapture log;
        const StatisticsRecorder recorder;

        QCOMPARE(AdvertBanners::pressIsConsumed(advert, Qt::MouseButton(button)), consumed);

        QCOMPARE(catcher.openedTexts(), opened);
        QCOMPARE(AdvertBanners::selectedVid(), vid);
        QCOMPARE(DrugViewModel::instance()->drugs().size(), vid.isEmpty() ? 0 : 1);
        QCOMPARE(log.count(logged), logged.isEmpty() ? 0 : 1);
        QCOMPARE(log.anyStartsWith("Not a web address") || log.contains("620 not found"), !logged.isEmpty());
        // Links and refusals count nothing; a drug opened from the banner is counted by the page as a selection.
        if (vid.isEmpty()) {
            QCoreApplication::processEvents();
            QVERIFY(recorder.reports().isEmpty());
        }
    }

private:
    DrugBaseWidget* page() const
    {
        return m_fixture->window().findChild<DrugBaseWidget*>("drugBase");
    }

    // Builds the window under a fresh provider and waits for its first advert.
    QLabel* startWithAdvert(int first, int period)
    {
        AdvertProvider::setIntervalsForTest(first, period);
        AdvertProvider::createTestInstance();
        QSignalSpy adverts(AdvertProvider::instance(), &AdvertProvider::newAdd);
        m_fixture->build();
        // The window's start-up waits in an event loop of its own, where the first advert may already come.
        if (adverts.isEmpty() && !adverts.wait()) {
            qWarning("No advert came");
        }
        return page()->findChild<QLabel*>("advert");
    }

    std::unique_ptr<MainWindowFixture> m_fixture;
};

HALLMUREK_REGISTER_TEST(TestDrugBaseWidgetAdverts);
#include "testdrugbasewidgetadverts.moc"
