#include <QLabel>
#include <QMovie>
#include <QPushButton>
#include <QtTest>

#include "app/mainwindow.h"
#include "db/advertprovider.h"
#include "db/drugviewmodel.h"
#include "recipepage.h"
#include "recipes/recipewidget.h"
#include "support/advertbanners.h"
#include "support/logcapture.h"
#include "support/mainwindowfixture.h"
#include "support/testregistry.h"
#include "support/urlcatcher.h"

namespace
{
constexpr int quietMs = 3600 * 1000;
const QString link = QStringLiteral("https://promocja.invalid/lato");

} // namespace

class TestRecipeAdvert final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void testBannerClick_data();
    void testBannerClick();
    void testDefaultBannerKeepsTargetButIgnoresIt();
    void testTwoAnimatedAdvertsInARow();
    void testDrugBaseButtonWithoutMainWindow();
    void testDrugBaseButtonInMainWindow();
};

void TestRecipeAdvert::initTestCase()
{
    AdvertProvider::setIntervalsForTest(quietMs, quietMs);
    QVERIFY(!QPixmap(":/icons/banner_dorvalo").isNull());
}

void TestRecipeAdvert::init()
{
    AdvertProvider::createTestInstance();
    DrugViewModel::createTestInstance();
}

void TestRecipeAdvert::cleanupTestCase()
{
    AdvertProvider::setIntervalsForTest(0, 0);
}

void TestRecipeAdvert::testBannerClick_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("gid");
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("hand");
    QTest::addColumn<QStringList>("opened");
    QTest::addColumn<QString>("vid");
    QTest::addColumn<QString>("logged");

    const QString none;
    QTest::newRow("no target") << "banner" << none << none << int(Qt::LeftButton) << false << QStringList{} << ""
                               << "";
    QTest::newRow("link, left") << "banner" << link << none << int(Qt::LeftButton) << true << QStringList{link} << ""
                                << "";
    QTest::newRow("link, right") << "banner" << link << none << int(Qt::RightButton) << true << QStringList{} << ""
                                 << "";
    QTest::newRow("animated link") << "animated_banner" << link << none << int(Qt::LeftButton) << true
                                   << QStringList{link} << ""
                                   << "";
    QTest::newRow("group with drugs") << "banner" << none << "700" << int(Qt::LeftButton) << true << QStringList{}
                                      << "71"
                                      << "";
    QTest::newRow("group with drugs, right")
        << "banner" << none << "700" << int(Qt::RightButton) << true << QStringList{} << ""
        << "";
    QTest::newRow("group and link") << "banner" << link << "700" << int(Qt::LeftButton) << true << QStringList{} << "71"
                                    << "";
    QTest::newRow("group without drugs") << "banner" << none << "900" << int(Qt::LeftButton) << true << QStringList{}
                                         << ""
                                         << "900 not found";
    QTest::newRow("group without drugs and link")
        << "banner" << link << "900" << int(Qt::LeftButton) << true << QStringList{} << ""
        << "900 not found";
    QTest::newRow("file link") << "banner"
                               << "file:///etc/passwd" << none << int(Qt::LeftButton) << true << QStringList{} << ""
                               << "Not a web address, not opened: file:///etc/passwd";
    QTest::newRow("link without scheme") << "banner"
                                         << "promocja.invalid/lato" << none << int(Qt::LeftButton) << true
                                         << QStringList{} << ""
                                         << "Not a web address, not opened: promocja.invalid/lato";
}

void TestRecipeAdvert::testBannerClick()
{
    QFETCH(QString, key);
    QFETCH(QString, url);
    QFETCH(QString, gid);
    QFETCH(int, button);
    QFETCH(bool, hand);
    QFETCH(QStringList, opened);
    QFETCH(QString, vid);
    QFETCH(QString, logged);
    RecipePage page;
    QVERIFY(AdvertBanners::insert(page.folder(), key, url, gid));
    QLabel* advert = page.label("advert");
    const UrlCatcher catcher;
    const LogCapture log;

    AdvertProvider::instance()->changeAd();

    QCOMPARE(log.count("Changing ad"), 1);
    if (key == QLatin1String("banner")) {
        QCOMPARE(AdvertBanners::shownImage(advert), AdvertProvider::instance()->pixmap().toImage());
    } else {
        QVERIFY(advert->movie());
        QCOMPARE(advert->movie(), AdvertProvider::instance()->movie());
        QCOMPARE(advert->movie()->state(), QMovie::Running);
    }
    QCOMPARE(advert->cursor().shape(), hand ? Qt::PointingHandCursor : Qt::ArrowCursor);
    QCOMPARE(advert->property("url").toString(), url);
    QCOMPARE(advert->property("gid").toString(), gid);

    QCOMPARE(AdvertBanners::pressIsConsumed(advert, Qt::MouseButton(button)), hand);

    QCOMPARE(catcher.openedTexts(), opened);
    QCOMPARE(AdvertBanners::selectedVid(), vid);
    QCOMPARE(DrugViewModel::instance()->drugs().size(), vid.isEmpty() ? 0 : 1);
    QVERIFY(logged.isEmpty() || log.contains(logged));
    QCOMPARE(log.contains(gid + " not found"), logged.endsWith(" not found"));
}

void TestRecipeAdvert::testDefaultBannerKeepsTargetButIgnoresIt()
{
    RecipePage page;
    QVERIFY(AdvertBanners::insert(page.folder(), "banner", link, "700"));
    QLabel* advert = page.label("advert");
    AdvertProvider::instance()->changeAd();
    QVERIFY(page.folder().execute("DELETE FROM o"));
    const UrlCatcher catcher;

    AdvertProvider::instance()->changeAd();

    QCOMPARE(AdvertBanners::shownImage(advert), QPixmap(":/icons/banner_dorvalo").toImage());
    QCOMPARE(advert->cursor().shape(), Qt::ArrowCursor);
    QCOMPARE(advert->property("url").toString(), link);
    QCOMPARE(advert->property("gid").toString(), QStringLiteral("700"));
    QVERIFY(!AdvertBanners::pressIsConsumed(advert, Qt::LeftButton));
    QVERIFY(catcher.opened().isEmpty());
    QVERIFY(DrugViewModel::instance()->drugs().isEmpty());
}

void TestRecipeAdvert::testTwoAnimatedAdvertsInARow()
{
    RecipePage page;
    QVERIFY(AdvertBanners::insert(page.folder(), "animated_banner", link, QString()));
    QLabel* advert = page.label("advert");
    AdvertProvider* provider = AdvertProvider::instance();

    provider->changeAd();
    const QPointer<QMovie> first = provider->movie();
    provider->changeAd();

    // The provider deleted the first animation; the label plays the second.
    QVERIFY(!first);
    QVERIFY(advert->movie());
    QCOMPARE(advert->movie(), provider->movie());
    QCOMPARE(advert->movie()->state(), QMovie::Running);
    QTRY_COMPARE(advert->movie()->currentFrameNumber(), 1);
}

void TestRecipeAdvert::testDrugBaseButtonWithoutMainWindow()
{
    RecipePage page;
    QVERIFY(AdvertBanners::insert(page.folder(), "banner", link, QString()));
    QSignalSpy adverts(AdvertProvider::instance(), &AdvertProvider::newAdd);
    const LogCapture log;

    QTest::mouseClick(page.drugBaseButton(), Qt::LeftButton);

    QCOMPARE(adverts.count(), 1);
    QCOMPARE(adverts.at(0).at(0).value<AdvertType>(), AdvertType::Banner);
    QCOMPARE(page.label("advert")->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(log.count("Changing ad"), 1);
}

void TestRecipeAdvert::testDrugBaseButtonInMainWindow()
{
    MainWindowFixture fixture(TempProgramFolder::Schema::Typed, {"recipepage.sql"});
    QVERIFY(AdvertBanners::insert(fixture.folder(), "banner", link, "700"));
    const StatisticsRecorder recorder;
    MainWindow& window = fixture.build();
    auto* recipes = window.findChild<RecipeWidget*>("recipes");
    QWidget* drugBase = window.findChild<QWidget*>("drugBase");
    QVERIFY(recipes);
    QVERIFY(drugBase);
    window.showRecipes();
    AdvertProvider::instance()->changeAd();

    // The banner's drug waits, selected, on the drug page; the pharmacist stays on the recipes.
    QVERIFY(AdvertBanners::pressIsConsumed(recipes->findChild<QLabel*>("advert"), Qt::LeftButton));
    QCOMPARE(AdvertBanners::selectedVid(), QStringLiteral("71"));
    QVERIFY(recipes->isVisibleTo(&window));
    QVERIFY(!drugBase->isVisibleTo(&window));

    QSignalSpy adverts(AdvertProvider::instance(), &AdvertProvider::newAdd);
    QTest::mouseClick(recipes->findChild<QPushButton*>("drugBaseButton"), Qt::LeftButton);

    QCOMPARE(adverts.count(), 1);
    QVERIFY(drugBase->isVisibleTo(&window));
    QVERIFY(!recipes->isVisibleTo(&window));
}

HALLMUREK_REGISTER_TEST(TestRecipeAdvert);
#include "testrecipeadvert.moc"
