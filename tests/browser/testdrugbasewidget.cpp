#include <memory>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

#include "browser/aspectratiopixmaplabel.h"
#include "browser/drugbasewidget.h"
#include "browser/searchlistitem.h"
#include "db/advertprovider.h"
#include "db/drugviewmodel.h"
#include "services/apiurls.h"
#include "support/drugbuilder.h"
#include "support/refusedaddress.h"
#include "support/statisticsrecorder.h"
#include "support/tempprogramfolder.h"
#include "support/testregistry.h"

namespace
{
const QString red = QStringLiteral("color: #df512c;");
const QString blue = QStringLiteral("color: #082e56;");
const QString clickPath = QStringLiteral("/usage/click.php");
const QString substituteViewPath = QStringLiteral("/usage/substitute_view.php");
const char* const detailNames[] = {"Drug_Info", "SekcjeWidget", "warningsFrame", "gifFrame", "drugVersionsList"};

// "add A", "clear", "select 1", "unselect"
void run(const QString& operation)
{
    DrugViewModel* model = DrugViewModel::instance();
    const QStringList words = operation.split(' ');
    if (words[0] == "add") {
        model->addDrug(DrugBuilder(words[1]).build());
    } else if (words[0] == "clear") {
        model->clearDrugs();
    } else if (words[0] == "select") {
        model->selectDrug(words[1].toInt());
    } else if (words[0] == "unselect") {
        model->clearSelection();
    } else {
        QFAIL(qPrintable("unknown operation " + operation));
    }
}
} // namespace

class TestDrugBaseWidget final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The adverts change only when a test asks; the database answers from the fixture.
        AdvertProvider::setIntervalsForTest(86400000, 86400000);
        QVERIFY2(m_folder.isValid(), qPrintable(m_folder.errorString()));
        // The information tab asks for pack photos: a refused local port answers them.
        QSettings().setValue(QStringLiteral("mobileApiUrl"), refusedUrl());
        ApiUrls::reloadForTest();
    }

    void init()
    {
        m_recorder = std::make_unique<StatisticsRecorder>();
        AdvertProvider::createTestInstance();
        DrugViewModel::createTestInstance();
        m_page = std::make_unique<DrugBaseWidget>();
        m_page->resize(1226, 950);
        m_page->show();
    }

    void cleanup()
    {
        m_page.reset();
        m_recorder.reset();
    }

    void cleanupTestCase()
    {
        AdvertProvider::setIntervalsForTest(0, 0);
        QSettings().remove(QStringLiteral("mobileApiUrl"));
        ApiUrls::reloadForTest();
    }

    void testBuildsThePage()
    {
        auto* button = child<QPushButton>("clearDrugs");
        QCOMPARE(button->parentWidget(), child<QWidget>("widget"));
        QCOMPARE(button->toolTip(), QStringLiteral("Usuń wybrane leki"));
        QVERIFY(button->styleSheet().contains("background-image: url(:/icons/trash);"));
        QVERIFY(button->isVisible());
        QCOMPARE(tabs()->currentIndex(), 0);
        QCOMPARE(tabTexts(), QStringList({" Informacje ", " Wersje leku ", " Opis ", " Ostrzeżenia ", " Decyzje GIF ",
                                          "Zamienniki"}));
        QVERIFY(child<QWidget>("frame_4")->isHidden());
        DrugBaseWidget wide;
        wide.resize(1600, 950);
        wide.show();
        QCOMPARE(wide.findChild<QWidget*>("widget")->width(), 700);
        QVERIFY(qobject_cast<AspectRatioPixmapLabel*>(child<QLabel>("lookForDrugsImage")));
        QVERIFY(!child<QLabel>("lookForDrugsImage")->pixmap(Qt::ReturnByValue).isNull());
        QVERIFY(child<QLabel>("lookForDrugsImage")->isVisible());
        QVERIFY(detailsHidden());
    }

    void testAddsNewestOnTopAndHighlightsIt()
    {
        QSignalSpy added(DrugViewModel::instance(), &DrugViewModel::drugAdded);
        QSignalSpy changed(DrugViewModel::instance(), &DrugViewModel::selectedDrugChanged);
        tabs()->setCurrentIndex(3);

        run("add A");
        QCOMPARE(added.size(), 1);
        QCOMPARE(rows().size(), 0); // the page redraws from the event loop
        QTRY_COMPARE(m_recorder->reportsTo(clickPath).size(), 1);
        tabs()->setCurrentIndex(3);
        run("add B");
        QTRY_COMPARE(m_recorder->reportsTo(clickPath).size(), 2);

        QCOMPARE(changed.size(), 2);
        QCOMPARE(rowNames(), QStringList({"Lek B", "Lek A"}));
        QCOMPARE(rowStyles(), QStringList({red, blue}));
        QVERIFY(detailsShown());
        QCOMPARE(tabs()->currentIndex(), 0);
        QCOMPARE(list()->currentRow(), 0);
        QVERIFY(child<QLabel>("lookForDrugsImage")->isHidden());
        const QList<StatisticsRecorder::Report> clicks = m_recorder->reportsTo(clickPath);
        QCOMPARE(clicks.at(0).json().value("vid").toString(), QStringLiteral("A"));
        QCOMPARE(clicks.at(1).json().value("vid").toString(), QStringLiteral("B"));
        QCOMPARE(clicks.at(1).json().value("window").toString(), QStringLiteral("Wyszukiwarka"));
        QCOMPARE(clicks.at(1).json().value("type").toString(), QStringLiteral("click_big_window"));
        QCOMPARE(m_recorder->reports().size(), 2);
    }

    void testRowClickSelectsItsDrug()
    {
        run("add A");
        run("add B");
        QTRY_COMPARE(rows().size(), 2);
        settle();
        const int reports = m_recorder->reports().size();

        QListWidget* drugs = list();
        QTest::mouseClick(drugs->viewport(), Qt::LeftButton, {}, drugs->visualItemRect(drugs->item(1)).center());

        QCOMPARE(DrugViewModel::instance()->selectedIndex(), 1);
        QTRY_COMPARE(rowStyles(), QStringList({blue, red}));
        settle();
        QCOMPARE(m_recorder->reports().size(), reports + 1);
        QCOMPARE(m_recorder->reports().last().json().value("vid").toString(), QStringLiteral("A"));
        QCOMPARE(rowNames(), QStringList({"Lek B", "Lek A"}));
    }

    void testClearButtonEmptiesThePage()
    {
        run("add A");
        QTRY_VERIFY(detailsShown());
        settle();
        auto* search = child<QLineEdit>("searchLineEdit");
        search->setText("dorm");
        const int reports = m_recorder->reports().size();
        QSignalSpy cleared(DrugViewModel::instance(), &DrugViewModel::drugListCleared);

        QTest::mouseClick(child<QPushButton>("clearDrugs"), Qt::LeftButton);

        QCOMPARE(cleared.size(), 1);
        QCOMPARE(rows().size(), 0); // at once, inside the model's call
        QVERIFY(child<QLabel>("lookForDrugsImage")->isVisible());
        QCOMPARE(search->text(), QString());
        QTRY_VERIFY(detailsHidden());
        settle();
        QCOMPARE(m_recorder->reports().size(), reports);
    }

    // Several model changes before the page's queued slots run: the rows follow the model as it is then, and
    // only the selected row stays marked.
    void testRowsFollowTheModelAfterSeveralChanges_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("operations");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<int>("redRow");

        const QStringList cleared{"add Z", "clear"};
        QTest::newRow("cleared before the slot") << cleared << QStringList({"add A", "clear"}) << QStringList() << -1;
        QTest::newRow("two additions") << cleared << QStringList({"add A", "add B"}) << QStringList({"Lek B", "Lek A"})
                                       << 0;
        QTest::newRow("added, cleared, added")
            << cleared << QStringList({"add A", "clear", "add B"}) << QStringList({"Lek B"}) << 0;
        QTest::newRow("same drug twice") << cleared << QStringList({"add A", "add A"})
                                         << QStringList({"Lek A", "Lek A"}) << 0;
        QTest::newRow("added then older selected")
            << cleared << QStringList({"add A", "add B", "select 1"}) << QStringList({"Lek B", "Lek A"}) << 1;
        QTest::newRow("older row marked, two additions")
            << QStringList({"add A", "add B", "select 1"}) << QStringList({"add C", "add D"})
            << QStringList({"Lek D", "Lek C", "Lek B", "Lek A"}) << 0;
        QTest::newRow("selection dropped")
            << QStringList({"add A"}) << QStringList({"unselect"}) << QStringList({"Lek A"}) << -1;
    }

    void testRowsFollowTheModelAfterSeveralChanges()
    {
        QFETCH(QStringList, before);
        QFETCH(QStringList, operations);
        QFETCH(QStringList, names);
        QFETCH(int, redRow);

        for (const QString& operation : before) {
            run(operation);
            settle();
        }
        for (const QString& operation : operations) {
            run(operation);
        }
        settle();

        QCOMPARE(rowNames(), names);
        const QStringList styles = rowStyles();
        QCOMPARE(styles.count(red), redRow < 0 ? 0 : 1);
        if (redRow >= 0) {
            QCOMPARE(styles.at(redRow), red);
        }
        QCOMPARE(child<QLabel>("lookForDrugsImage")->isVisible(), names.isEmpty());
        QCOMPARE(detailsShown(), redRow >= 0);
    }

    void testTabBarClickReports_data()
    {
        QTest::addColumn<bool>("withDrug");
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QStringList>("reports");

        QTest::newRow("no drug") << false << " Opis " << QStringList({"click -1  Opis "});
        QTest::newRow("drug") << true << " Ostrzeżenia " << QStringList({"click A  Ostrzeżenia "});
        QTest::newRow("substitutes, no drug")
            << false << "Zamienniki" << QStringList({"view -1 tab", "click -1 Zamienniki"});
        QTest::newRow("substitutes with count")
            << true << "Zamienniki : 3" << QStringList({"view A tab", "click A Zamienniki : 3"});
    }

    void testTabBarClickReports()
    {
        QFETCH(bool, withDrug);
        QFETCH(QString, tab);
        QFETCH(QStringList, reports);

        if (withDrug) {
            run("add A");
            QTRY_VERIFY(detailsShown());
            settle();
        }
        if (tab.startsWith("Zamienniki")) {
            // A drug without substitutes takes the tab away; put it back as a drug with some would.
            auto* page = child<QWidget>("substitutesTab");
            if (tabs()->indexOf(page) < 0) {
                tabs()->addTab(page, tab);
            }
            tabs()->setTabText(tabs()->indexOf(page), tab);
        }
        const int index = tabTexts().indexOf(tab);
        QVERIFY(index >= 0);
        const int before = m_recorder->reports().size();

        QTabBar* bar = tabs()->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());

        QStringList seen;
        for (const StatisticsRecorder::Report& report : m_recorder->reports().mid(before)) {
            const QJsonObject json = report.json();
            seen.append(
                report.url.endsWith(substituteViewPath)
                    ? QStringList({"view", json.value("vid").toString(), json.value("source").toString()}).join(' ')
                    : QStringList({"click", json.value("vid").toString(), json.value("window").toString()}).join(' '));
            if (report.url.endsWith(clickPath)) {
                QCOMPARE(json.value("type").toString(), QStringLiteral("click_big_window"));
            }
        }
        QCOMPARE(seen, reports);
    }

    void testSelectTab_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("current");

        QTest::newRow("trimmed tab text") << "Informacje" << 0;
        QTest::newRow("trimmed argument") << "  Opis\t" << 2;
        QTest::newRow("substring") << "Wersje" << 1;
        QTest::newRow("substitutes with count") << "Zamienniki" << 5;
        QTest::newRow("empty gives the first") << "" << 0;
        QTest::newRow("letter case counts") << "opis" << 3;
        QTest::newRow("no such tab") << "Receptury" << 3;
    }

    void testSelectTab()
    {
        QFETCH(QString, text);
        QFETCH(int, current);

        tabs()->setTabText(5, QStringLiteral("Zamienniki : 4"));
        tabs()->setCurrentIndex(3);
        m_page->selectTab(text);
        QCOMPARE(tabs()->currentIndex(), current);
    }

    void testShowFirstDrug()
    {
        tabs()->setCurrentIndex(2);
        QVERIFY(!m_page->showFirstDrug());
        settle();
        QCOMPARE(tabs()->currentIndex(), 2);
        QCOMPARE(DrugViewModel::instance()->selectedIndex(), -2);
        QVERIFY(m_recorder->reports().isEmpty());

        run("add A");
        run("add B");
        run("select 1");
        settle();
        tabs()->setCurrentIndex(2);
        QVERIFY(m_page->showFirstDrug());
        QCOMPARE(DrugViewModel::instance()->selectedIndex(), 0);
        QCOMPARE(tabs()->currentIndex(), 0);
        QTRY_COMPARE(rowStyles(), QStringList({red, blue}));
    }

    void testRecipesButtonAsksForAnotherAdvert()
    {
        // No main window in this test: the page still picks a new advert and does not crash.
        QSignalSpy newAdd(AdvertProvider::instance(), &AdvertProvider::newAdd);
        QTest::mouseClick(child<QPushButton>("recipesButton"), Qt::LeftButton);
        QCOMPARE(newAdd.size(), 1);
    }

private:
    template <typename T> T* child(const char* name) const
    {
        T* found = m_page->findChild<T*>(QLatin1String(name));
        if (!found) {
            qFatal("no child %s", name);
        }
        return found;
    }

    QTabWidget* tabs() const
    {
        return child<QTabWidget>("tabWidget");
    }

    QListWidget* list() const
    {
        return child<QListWidget>("selectedDrugs");
    }

    QStringList tabTexts() const
    {
        QStringList texts;
        for (int i = 0; i < tabs()->count(); ++i) {
            texts.append(tabs()->tabText(i));
        }
        return texts;
    }

    QList<SearchListItem*> rows() const
    {
        QList<SearchListItem*> result;
        for (int i = 0; i < list()->count(); ++i) {
            result.append(qobject_cast<SearchListItem*>(list()->itemWidget(list()->item(i))));
        }
        return result;
    }

    QStringList rowNames() const
    {
        QStringList names;
        for (SearchListItem* row : rows()) {
            names.append(row ? row->nameLabel()->text() : QStringLiteral("<no row widget>"));
        }
        return names;
    }

    QStringList rowStyles() const
    {
        QStringList styles;
        for (SearchListItem* row : rows()) {
            styles.append(row ? row->nameLabel()->styleSheet() : QString());
        }
        return styles;
    }

    // How many of the five detail widgets are hidden: 0 while a drug is shown, 5 while none is.
    int hiddenDetails() const
    {
        int hidden = 0;
        for (const char* name : detailNames) {
            hidden += child<QWidget>(name)->isHidden() ? 1 : 0;
        }
        return hidden;
    }

    bool detailsShown() const
    {
        return hiddenDetails() == 0;
    }

    bool detailsHidden() const
    {
        return hiddenDetails() == 5;
    }

    // Waits until every queued call posted so far has run: one posted after them comes last.
    void settle()
    {
        bool reached = false;
        QMetaObject::invokeMethod(
            this, [&reached] { reached = true; }, Qt::QueuedConnection);
        QTRY_VERIFY(reached);
    }

    TempProgramFolder m_folder;
    std::unique_ptr<StatisticsRecorder> m_recorder;
    std::unique_ptr<DrugBaseWidget> m_page;
};

HALLMUREK_REGISTER_TEST(TestDrugBaseWidget);
#include "testdrugbasewidget.moc"
