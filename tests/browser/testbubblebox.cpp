#include <memory>

#include <QLabel>
#include <QListWidget>
#include <QtTest>

#include "app/shortcutsdispatcher.h"
#include "browser/bubblebox.h"
#include "browser/bubbleboxlistitem.h"
#include "browser/popupwindow.h"
#include "db/drugqueries.h"
#include "db/drugviewmodel.h"
#include "support/statisticsrecorder.h"
#include "support/storedshortcuts.h"
#include "support/tempprogramfolder.h"
#include "support/testregistry.h"

namespace
{
const QString clickPath = QStringLiteral("/usage/click.php");

struct Row
{
    QString title;
    QString chord;
    bool chordShown;
};
} // namespace

Q_DECLARE_METATYPE(QList<Row>)

// The scanned-drug pop-up on its own: what it shows, where, for how long, and what a click on it reports.
class TestBubbleBox final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(m_folder.isValid(), qPrintable(m_folder.errorString()));
        // Ctrl+D is bound twice so that the pop-up shows the first binding; the second section has none.
        StoredShortcuts::write(SectionShortcuts{{QKeySequence(Qt::CTRL + Qt::Key_D), QStringLiteral("Dawkowanie")},
                                                {QKeySequence(Qt::CTRL + Qt::Key_K), QStringLiteral("Dawkowanie")}});
        ShortcutsDispatcher::createTestInstance();
    }

    void init()
    {
        DrugViewModel::createTestInstance();
        m_box = std::make_unique<BubbleBox>();
    }

    void cleanup()
    {
        m_box.reset();
        PopupWindow::setHideTimeoutForTest(-1);
    }

    void testBuiltHidden()
    {
        QVERIFY(m_box->isHidden());
        QVERIFY(m_box->windowFlags().testFlag(Qt::FramelessWindowHint));
        QVERIFY(m_box->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(m_box->testAttribute(Qt::WA_ShowWithoutActivating));
        QCOMPARE(m_box->pos(), PopupWindow::scannedDrugPosition(PopupWindow::screenGeometry()));
        const QRect screen = PopupWindow::screenGeometry();
        QCOMPARE(m_box->pos(), QPoint(screen.width() - 337, 9));
    }

    void testShowsDrugAndSections_data()
    {
        QTest::addColumn<QString>("ean");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QList<Row>>("rows");
        QTest::addColumn<QSize>("size");

        QTest::newRow("no sections") << "5909990008114"
                                     << "Ibum Mini"
                                     << "Rp" << QList<Row>{} << QSize(326, 87);
        QTest::newRow("two sections, one unbound")
            << "5909990008015"
            << "Apap Forte"
            << "OTC" << QList<Row>{{"Dawkowanie", "Ctrl+D", true}, {"Uwagi farmaceuty", "", false}} << QSize(326, 155);
    }

    void testShowsDrugAndSections()
    {
        QFETCH(QString, ean);
        QFETCH(QString, name);
        QFETCH(QString, status);
        QFETCH(QList<Row>, rows);
        QFETCH(QSize, size);

        m_box->showDrug(Database::getDrugByEan(ean));

        QVERIFY(m_box->isVisible());
        QCOMPARE(m_box->size(), size);
        QCOMPARE(label("drug_name")->text(), name);
        QCOMPARE(label("Indication")->text(), status);
        QListWidget* list = sections();
        QVERIFY(list->isVisible());
        QCOMPARE(list->count(), rows.size());
        for (int i = 0; i < rows.size(); ++i) {
            auto* row = qobject_cast<BubbleboxListItem*>(list->itemWidget(list->item(i)));
            QVERIFY(row);
            QCOMPARE(row->title(), rows[i].title);
            auto* chord = row->findChild<QLabel*>("label_2");
            QCOMPARE(chord->isVisibleTo(row), rows[i].chordShown);
            QCOMPARE(chord->text(), rows[i].chord);
        }
    }

    void testSectionClick_data()
    {
        QTest::addColumn<bool>("drugSelected");
        QTest::addColumn<QString>("vid");

        QTest::newRow("selected drug") << true << "801";
        QTest::newRow("no selection") << false << "-1";
    }

    // One report whose window is the title, the title to the main window, and the pop-up gone.
    void testSectionClick()
    {
        QFETCH(bool, drugSelected);
        QFETCH(QString, vid);

        const Drug drug = Database::getDrugByEan("5909990008015");
        if (drugSelected) {
            DrugViewModel::instance()->addDrug(drug);
        }
        m_box->showDrug(drug);
        QSignalSpy clicked(m_box.get(), &BubbleBox::sectionClicked);
        QSignalSpy pressed(m_box.get(), &BubbleBox::mousePressed);
        StatisticsRecorder recorder;

        QListWidget* list = sections();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());

        QCOMPARE(clicked.count(), 1);
        QCOMPARE(clicked.at(0).at(0).toString(), QStringLiteral("Uwagi farmaceuty"));
        QCOMPARE(pressed.count(), 0);
        QVERIFY(m_box->isHidden());
        const auto reports = recorder.reports();
        QCOMPARE(reports.size(), 1);
        QVERIFY(reports.at(0).url.endsWith(clickPath));
        const QJsonObject json = reports.at(0).json();
        QCOMPARE(json.value("window").toString(), QStringLiteral("Uwagi farmaceuty"));
        QCOMPARE(json.value("type").toString(), QStringLiteral("click_small_window"));
        QCOMPARE(json.value("vid").toString(), vid);
    }

    void testClickElsewhereKeepsItUp()
    {
        m_box->showDrug(Database::getDrugByEan("5909990008015"));
        QSignalSpy pressed(m_box.get(), &BubbleBox::mousePressed);
        QSignalSpy clicked(m_box.get(), &BubbleBox::sectionClicked);
        StatisticsRecorder recorder;

        QTest::mouseClick(label("drug_name"), Qt::LeftButton);

        QCOMPARE(pressed.count(), 1);
        QCOMPARE(clicked.count(), 0);
        QVERIFY(m_box->isVisible());
        QVERIFY(recorder.reports().isEmpty());
    }

    void testHoverStopsTheTimeOut()
    {
        QCOMPARE(PopupWindow::hideTimeoutMs(), 10000);
        PopupWindow::setHideTimeoutForTest(50);
        m_box->showDrug(Database::getDrugByEan("5909990008015"));
        QTimer* timer = m_box->findChild<QTimer*>();
        QVERIFY(timer->isActive());

        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(m_box.get(), &enter);
        // A stopped timer cannot hide the pop-up under the mouse.
        QVERIFY(!timer->isActive());
        QVERIFY(m_box->isVisible());

        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(m_box.get(), &leave);
        QVERIFY(timer->isActive());
        QCOMPARE(timer->interval(), 50);
        QTRY_VERIFY(m_box->isHidden());
        QVERIFY(!timer->isActive());
    }

    void testSecondDrugReplacesTheFirst()
    {
        m_box->showDrug(Database::getDrugByEan("5909990008015"));
        m_box->showDrug(Database::getDrugByEan("5909990008114"));
        QCOMPARE(label("drug_name")->text(), QStringLiteral("Ibum Mini"));
        QCOMPARE(sections()->count(), 0);
        QCOMPARE(m_box->size(), QSize(326, 87));
        QVERIFY(m_box->isVisible());
    }

    void testRowHover()
    {
        BubbleboxListItem row("Dawkowanie", "Ctrl+D");
        QCOMPARE(row.size(), QSize(260, 24));
        auto* title = row.findChild<QLabel*>("label");
        auto* chord = row.findChild<QLabel*>("label_2");
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(&row, &enter);
        QVERIFY(title->styleSheet().contains("color: rgb(255, 255, 255);"));
        QVERIFY(title->styleSheet().contains("font-weight: 700;"));
        QVERIFY(chord->styleSheet().contains("font-weight: 300;"));
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(&row, &leave);
        QVERIFY(title->styleSheet().contains("color: #233b56;"));
        QVERIFY(chord->styleSheet().contains("color: #233b56;"));
    }

private:
    QLabel* label(const char* name) const
    {
        return m_box->findChild<QLabel*>(name);
    }
    QListWidget* sections() const
    {
        return m_box->findChild<QListWidget*>("listWidget_2");
    }

    TempProgramFolder m_folder{TempProgramFolder::Schema::Typed, {"scans.sql"}};
    std::unique_ptr<BubbleBox> m_box;
};

HALLMUREK_REGISTER_TEST(TestBubbleBox);
#include "testbubblebox.moc"
