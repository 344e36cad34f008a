#include <algorithm>

#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

#include "app/keyboard/test/testkeyboardbackend.h"
#include "app/keyboard/virtualkeys.h"
#include "app/keyboardreader.h"
#include "app/mainwindow.h"
#include "browser/bubblebox.h"
#include "browser/drugbasewidget.h"
#include "browser/gifbubble.h"
#include "browser/popupwindow.h"
#include "db/advertprovider.h"
#include "db/drugviewmodel.h"
#include "recipes/recipewidget.h"
#include "services/apiurls.h"
#include "support/currentservice.h"
#include "support/keyboardscript.h"
#include "support/logcapture.h"
#include "support/mainwindowfixture.h"
#include "support/statisticsrecorder.h"
#include "support/testregistry.h"
#include "support/toplevelwindows.h"

namespace
{
const QString apapEan = QStringLiteral("5909990008015");
const QString ibumEan = QStringLiteral("5909990008114");
const QString scannedEanPath = QStringLiteral("/usage/scanned_ean.php");
const QString clickPath = QStringLiteral("/usage/click.php");
const QString chainEnd = QStringLiteral("D/MainWindow::Init | Finnished checks");

// As the reader's queued connection delivers a reading.
void deliverReading(MainWindow& window, const QString& ean)
{
    QVERIFY(QMetaObject::invokeMethod(&window, "onNewReading", Q_ARG(QString, ean)));
}

void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The shown decision pop-ups from the top of the screen down.
QList<GifBubble*> shownDecisions()
{
    QList<GifBubble*> shown;
    for (GifBubble* bubble : topLevelWindows<GifBubble>()) {
        if (bubble->isVisible()) {
            shown.append(bubble);
        }
    }
    std::sort(shown.begin(), shown.end(), [](QWidget* a, QWidget* b) { return a->y() < b->y(); });
    return shown;
}

QString buttonText(GifBubble* bubble)
{
    return bubble->findChild<QPushButton*>("pushButton")->text();
}

QString currentTab(MainWindow& window)
{
    auto* tabs = window.findChild<DrugBaseWidget*>()->findChild<QTabWidget*>("tabWidget");
    return tabs->tabText(tabs->currentIndex()).trimmed();
}
} // namespace

// What the main window does with a barcode reading and with clicks on the pop-ups it shows.
class TestScanRoad final : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        for (GifBubble* bubble : topLevelWindows<GifBubble>()) {
            bubble->Hide();
        }
        flushDeletes();
    }

    // The drug first and selected on "Informacje", the pop-ups placed, one report, and the window left hidden.
    void testFoundDrugWithThreeDecisions()
    {
        MainWindowFixture fixture(TempProgramFolder::Schema::Typed, {"scans.sql"});
        MainWindow& window = fixture.build();
        window.showRecipes();
        window.findChild<DrugBaseWidget*>()->selectTab("Opis");
        StatisticsRecorder recorder;
        QSignalSpy adverts(AdvertProvider::instance(), &AdvertProvider::newAdd);

        deliverReading(window, apapEan);

        const DrugViewModel* model = DrugViewModel::instance();
        QCOMPARE(model->drugs().size(), 1);
        QCOMPARE(model->firstDrug()->vid(), QStringLiteral("801"));
        QCOMPARE(model->selectedIndex(), 0);
        QVERIFY(window.findChild<DrugBaseWidget*>()->isVisibleTo(&window));
        QVERIFY(window.findChild<RecipeWidget*>("recipes")->isHidden());
        QCOMPARE(currentTab(window), QStringLiteral("Informacje"));
        QCOMPARE(adverts.count(), 1);

        BubbleBox* box = MainWindowFixture::bubbleBox();
        QVERIFY(box->isVisible());
        QCOMPARE(box->findChild<QLabel*>("drug_name")->text(), QStringLiteral("Apap Forte"));
        const QRect screen = PopupWindow::screenGeometry();
        QCOMPARE(box->pos(), QPoint(screen.width() - 337, 9));

        const QList<GifBubble*> decisions = shownDecisions();
        QCOMPARE(decisions.size(), 3);
        const QStringList newestFirst{"Wstrzymanie w obrocie", "Wycofanie z obrotu", "Zakaz wprowadzania"};
        const QList<int> fromBottom{275, 190, 105};
        for (int i = 0; i < decisions.size(); ++i) {
            QCOMPARE(buttonText(decisions[i]), newestFirst[i]);
            QCOMPARE(decisions[i]->pos(), QPoint(screen.width() - 337, screen.height() - fromBottom[i]));
        }

        // The report follows the page's paint.
        QTRY_COMPARE(recorder.reportsTo(scannedEanPath).size(), 1);
        const auto scans = recorder.reportsTo(scannedEanPath);
        QCOMPARE(scans.at(0).json().value("ean").toString(), apapEan);
        QCOMPARE(scans.at(0).json().value("vid").toString(), QStringLiteral("801"));
        QVERIFY(window.isHidden());
    }

    void testUnknownCode()
    {
        MainWindowFixture fixture(TempProgramFolder::Schema::Typed, {"scans.sql"});
        MainWindow& window = fixture.build();
        window.showRecipes();
        QCoreApplication::processEvents();
        StatisticsRecorder recorder;
        QSignalSpy adverts(AdvertProvider::instance(), &AdvertProvider::newAdd);
        LogCapture log;

        deliverReading(window, "5900000000000");
        QCoreApplication::processEvents();

        QVERIFY(log.contains("5900000000000 not found"));
        QCOMPARE(adverts.count(), 1);
        QVERIFY(DrugViewModel::instance()->drugs().isEmpty());
        QVERIFY(MainWindowFixture::bubbleBox()->isHidden());
        QVERIFY(topLevelWindows<GifBubble>().isEmpty());
        QVERIFY(recorder.reports().isEmpty());
        QVERIFY(window.findChild<RecipeWidget*>("recipes")->isVisibleTo(&window));
        QVERIFY(window.isHidden());
    }

    // The reader's next reading closes the decisions as it is emitted, before the main window handles it.
    void testSecondScanReplacesThePopUps()
    {
        MainWindowFixture fixture(TempProgramFolder::Schema::Typed, {"scans.sql"});
        MainWindow& window = fixture.build();
        TestKeyboardBackend* keyboard = installTestKeyboard();
        StatisticsRecorder recorder;
        deliverReading(window, apapEan);
        QCOMPARE(shownDecisions().size(), 3);
        int shownAtReading = -1;
        connect(KeyboardReader::instance(), &KeyboardReader::newReading, this,
                [&shownAtReading] { shownAtReading = shownDecisions().size(); });

        KeyboardScript().type(ibumEan, 20).playOn(keyboard);
        QCOMPARE(shownAtReading, 0);
        deliverReading(window, ibumEan);
        flushDeletes();

        QVERIFY(topLevelWindows<GifBubble>().isEmpty());
        BubbleBox* box = MainWindowFixture::bubbleBox();
        QVERIFY(box->isVisible());
        QCOMPARE(box->findChild<QLabel*>("drug_name")->text(), QStringLiteral("Ibum Mini"));
        const DrugViewModel* model = DrugViewModel::instance();
        QCOMPARE(model->drugs().size(), 2);
        QCOMPARE(model->firstDrug()->vid(), QStringLiteral("811"));
        QCOMPARE(model->selectedIndex(), 0);
        QTRY_COMPARE(recorder.reportsTo(scannedEanPath).size(), 2);
    }

    void testEscapeClosesTheDecisions()
    {
        MainWindowFixture fixture(TempProgramFolder::Schema::Typed, {"scans.sql"});
        MainWindow& window = fixture.build();
        TestKeyboardBackend* keyboard = installTestKeyboard();
        deliverReading(window, apapEan);
        QPointer<GifBubble> first = shownDecisions().value(0);

        KeyboardScript().press(VirtualKey::Escape).playOn(keyboard);

        QVERIFY(shownDecisions().isEmpty());
        flushDeletes();
        QVERIFY(first.isNull());
    }

    // A click on one decision closes every pop-up of the scan and hands on that decision's address.
    void testMiddleDecisionClick()
    {
        MainWindowFixture fixture(TempProgramFolder::Schema::Typed, {"scans.sql"});
        MainWindow& window = fixture.build();
        deliverReading(window, apapEan);
        GifBubble* middle = shownDecisions().value(1);
        QSignalSpy clicked(middle, &GifBubble::gifClicked);
        StatisticsRecorder recorder;

        QTest::mouseClick(middle->findChild<QPushButton*>("pushButton"), Qt::LeftButton);

        QCOMPARE(clicked.count(), 1);
        QCOMPARE(clicked.at(0).at(0).toString(), ApiUrls::instance().imagesUrl + "gif/2023/srodkowa.pdf");
        QVERIFY(shownDecisions().isEmpty());
        QVERIFY(MainWindowFixture::bubbleBox()->isHidden());
        const auto reports = recorder.reportsTo(clickPath);
        QCOMPARE(reports.size(), 1);
        QCOMPARE(reports.at(0).json().value("window").toString(), QStringLiteral("gif/2023/srodkowa.pdf"));
        QCOMPARE(reports.at(0).json().value("type").toString(), QStringLiteral("gif"));
        flushDeletes();
        QVERIFY(topLevelWindows<GifBubble>().isEmpty());
    }

    // The window comes up with the newest drug selected, whatever was selected in between.
    void testPopUpClickShowsTheWindow()
    {
        MainWindowFixture fixture(TempProgramFolder::Schema::Typed, {"scans.sql"});
        MainWindow& window = fixture.build();
        deliverReading(window, apapEan);
        deliverReading(window, ibumEan);
        DrugViewModel::instance()->selectDrug(1);
        QVERIFY(window.isHidden());

        QVERIFY(QMetaObject::invokeMethod(&window, "onBubbleBoxMousePressed"));

        QVERIFY(window.isVisible());
        QCOMPARE(DrugViewModel::instance()->selectedIndex(), 0);
        QCOMPARE(DrugViewModel::instance()->selectedDrug()->vid(), QStringLiteral("811"));
    }

    // Without the section on the drug page only the window comes up, on the page it was on.
    void testSectionClickWithoutThatSection()
    {
        MainWindowFixture fixture(TempProgramFolder::Schema::Typed, {"scans.sql"});
        MainWindow& window = fixture.build();
        window.showRecipes();

        QVERIFY(QMetaObject::invokeMethod(&window, "onBubbleBoxSectionClicked", Q_ARG(QString, "Brak takiej")));

        QVERIFY(window.isVisible());
        QVERIFY(window.findChild<RecipeWidget*>("recipes")->isVisibleTo(&window));
        QVERIFY(!window.openDrugSection("Brak takiej"));
    }

    // Only the connections the checks make at their end carry keys and clicks here: no slot is called by hand.
    void testChainEndConnectsReaderAndPopUp()
    {
        CurrentService service;
        MainWindowFixture fixture(TempProgramFolder::Schema::Typed, {"scans.sql"});
        CurrentService::markCurrent(fixture.folder());
        TestKeyboardBackend* keyboard = installTestKeyboard();
        const LogCapture log;
        MainWindow& window = fixture.build();
        QTRY_VERIFY(log.contains(chainEnd));
        BubbleBox* box = MainWindowFixture::bubbleBox();
        const QLabel* name = box->findChild<QLabel*>("drug_name");

        KeyboardScript().type(apapEan, 20).playOn(keyboard);
        QTRY_VERIFY(box->isVisible());
        QCOMPARE(name->text(), QStringLiteral("Apap Forte"));
        KeyboardScript().press(VirtualKey::Escape).release(VirtualKey::Escape).playOn(keyboard);
        QTRY_VERIFY(box->isHidden());
        QVERIFY(window.isHidden());

        KeyboardScript().type(ibumEan, 20).playOn(keyboard);
        QTRY_COMPARE(name->text(), QStringLiteral("Ibum Mini"));
        DrugViewModel::instance()->selectDrug(1);
        QTest::mouseClick(box->findChild<QLabel*>("drug_name"), Qt::LeftButton);
        QVERIFY(window.isVisible());
        QCOMPARE(DrugViewModel::instance()->selectedDrug()->vid(), QStringLiteral("811"));

        window.hide();
        KeyboardScript().type(apapEan, 20).playOn(keyboard);
        QTRY_COMPARE(name->text(), QStringLiteral("Apap Forte"));
        auto* sections = box->findChild<QListWidget*>("listWidget_2");
        QCOMPARE(sections->count(), 2);
        QTest::mouseClick(sections->viewport(), Qt::LeftButton, {},
                          sections->visualItemRect(sections->item(1)).center());
        QVERIFY(box->isHidden());
        QVERIFY(window.isVisible());
    }
};

HALLMUREK_REGISTER_TEST(TestScanRoad);
#include "testscanroad.moc"
