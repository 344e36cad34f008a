#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

#include "browser/gifbubble.h"
#include "browser/giflistitem.h"
#include "browser/popupwindow.h"
#include "services/apiurls.h"
#include "support/statisticsrecorder.h"
#include "support/testregistry.h"

namespace
{
const QString clickPath = QStringLiteral("/usage/click.php");

void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
} // namespace

Q_DECLARE_METATYPE(QList<QPoint>)

// The inspectorate pop-ups and the decision buttons of the drug page.
class TestGifBubble final : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        PopupWindow::setHideTimeoutForTest(-1);
        flushDeletes();
    }

    void testPositions_data()
    {
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QPoint>("scannedDrug");
        QTest::addColumn<QList<QPoint>>("decisions");

        QTest::newRow("origin 0,0") << QRect(0, 0, 1920, 1080) << QPoint(1583, 9)
                                    << QList<QPoint>{{1583, 975}, {1583, 890}, {1583, 805}};
        // A second screen left of and above the primary one moves the primary's origin.
        QTest::newRow("origin 1280,200") << QRect(1280, 200, 1920, 1080) << QPoint(2863, 209)
                                         << QList<QPoint>{{2863, 1175}, {2863, 1090}, {2863, 1005}};
        QTest::newRow("negative origin") << QRect(-1024, -300, 1024, 768) << QPoint(-337, -291)
                                         << QList<QPoint>{{-337, 363}, {-337, 278}, {-337, 193}};
    }

    void testPositions()
    {
        QFETCH(QRect, screen);
        QFETCH(QPoint, scannedDrug);
        QFETCH(QList<QPoint>, decisions);

        QCOMPARE(PopupWindow::scannedDrugPosition(screen), scannedDrug);
        for (int place = 1; place <= decisions.size(); ++place) {
            QCOMPARE(PopupWindow::decisionPosition(screen, place), decisions[place - 1]);
        }
    }

    void testShow_data()
    {
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("buttonText");
        QTest::addColumn<int>("place");

        QTest::newRow("capitals") << "WYCOFANIE Z OBROTU"
                                  << "Wycofanie z obrotu" << 1;
        QTest::newRow("Polish letters") << "ŻÓŁW"
                                        << "Żółw" << 2;
        QTest::newRow("empty") << ""
                               << "" << 3;
    }

    void testShow()
    {
        QFETCH(QString, description);
        QFETCH(QString, buttonText);
        QFETCH(int, place);

        auto* bubble = new GifBubble();
        QVERIFY(bubble->isHidden());
        QVERIFY(bubble->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(bubble->windowFlags().testFlag(Qt::FramelessWindowHint));
        // The offscreen platform activates every window it shows; on X11 this keeps the focus where it is.
        QVERIFY(bubble->testAttribute(Qt::WA_ShowWithoutActivating));
        bubble->Show("gif/a.pdf", "gif/a.pdf", "2024-02-01", description, place, "801");

        QVERIFY(bubble->isVisible());
        QCOMPARE(bubble->findChild<QPushButton*>("pushButton")->text(), buttonText);
        QCOMPARE(bubble->findChild<QLabel*>("drug_name")->text(), QStringLiteral("Komunikat GIF"));
        const QRect screen = PopupWindow::screenGeometry();
        QCOMPARE(bubble->pos(), QPoint(screen.width() - 337, screen.height() - 20 - 85 * place));
        bubble->Hide();
    }

    void testShowWithoutArguments()
    {
        auto* bubble = new GifBubble();
        bubble->Show();
        QCOMPARE(bubble->pos(), PopupWindow::decisionPosition(PopupWindow::screenGeometry(), 1));
        QCOMPARE(bubble->findChild<QPushButton*>("pushButton")->text(), QString());
        bubble->Hide();
    }

    void testHideDestroys()
    {
        QPointer<GifBubble> bubble = new GifBubble();
        bubble->Show("n", "p");
        bubble->Hide();
        QVERIFY(bubble->isHidden());
        flushDeletes();
        QVERIFY(bubble.isNull());
    }

    void testHoverStopsTheTimeOut()
    {
        PopupWindow::setHideTimeoutForTest(50);
        QPointer<GifBubble> bubble = new GifBubble();
        bubble->Show("n", "p");
        QTimer* timer = bubble->findChild<QTimer*>();
        QVERIFY(timer->isActive());

        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(bubble, &enter);
        QVERIFY(!timer->isActive());

        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(bubble, &leave);
        QCOMPARE(timer->interval(), 50);
        QTRY_VERIFY(bubble.isNull());
    }

    // One "gif" report named after the decision, and the document's full address; the pop-up waits for the
    // caller to hide it.
    void testClickReportsAndPassesTheAddress()
    {
        QPointer<GifBubble> bubble = new GifBubble();
        bubble->Show("gif/2024/najnowsza.pdf", "gif/2024/najnowsza.pdf", "2024-02-01", "WSTRZYMANIE", 1, "801");
        QSignalSpy clicked(bubble.data(), &GifBubble::gifClicked);
        StatisticsRecorder recorder;

        QTest::mouseClick(bubble->findChild<QPushButton*>("pushButton"), Qt::LeftButton);

        QCOMPARE(clicked.count(), 1);
        QCOMPARE(clicked.at(0).at(0).toString(), ApiUrls::instance().imagesUrl + "gif/2024/najnowsza.pdf");
        const auto reports = recorder.reports();
        QCOMPARE(reports.size(), 1);
        QVERIFY(reports.at(0).url.endsWith(clickPath));
        const QJsonObject json = reports.at(0).json();
        QCOMPARE(json.value("vid").toString(), QStringLiteral("801"));
        QCOMPARE(json.value("window").toString(), QStringLiteral("gif/2024/najnowsza.pdf"));
        QCOMPARE(json.value("type").toString(), QStringLiteral("gif"));
        QVERIFY(bubble->isVisible());
        bubble->Hide();
    }

    void testListItemPassesTheAddressOnly()
    {
        QWidget list;
        auto* item = new GifListItem(&list, "2024-02-01", "gif/2024/najnowsza.pdf");
        QCOMPARE(item->text(), QStringLiteral("2024-02-01"));
        QCOMPARE(item->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
        QCOMPARE(item->iconSize(), QSize(40, 40));
        QVERIFY(!item->icon().isNull());
        QCOMPARE(item->font().pointSize(), 8);
        QCOMPARE(item->styleSheet(), QStringLiteral("QToolButton {border: 1px solid gray;} "));
        QSignalSpy clicked(item, &GifListItem::gifClicked);
        StatisticsRecorder recorder;

        QTest::mouseClick(item, Qt::LeftButton);

        QCOMPARE(clicked.count(), 1);
        QCOMPARE(clicked.at(0).at(0).toString(), ApiUrls::instance().imagesUrl + "gif/2024/najnowsza.pdf");
        QVERIFY(recorder.reports().isEmpty());
    }
};

HALLMUREK_REGISTER_TEST(TestGifBubble);
#include "testgifbubble.moc"
