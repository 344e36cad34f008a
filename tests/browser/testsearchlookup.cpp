#include <memory>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QTimer>
#include <QtTest>

#include "browser/drugbasewidget.h"
#include "browser/searchlookup.h"
#include "browser/searchlookupitem.h"
#include "db/drugqueries.h"
#include "db/drugviewmodel.h"
#include "support/drugpagefixture.h"
#include "support/logcapture.h"
#include "support/statisticsrecorder.h"
#include "support/tempprogramfolder.h"
#include "support/testregistry.h"

namespace
{
const QString searchPath = QStringLiteral("/usage/search.php");
const QString cornerRule = QStringLiteral("border-bottom-right-radius: 0px; border-bottom-left-radius: 0px;");
const QString paramed = QStringLiteral("Paramed 500");

// Counts the events of one type that a widget receives.
class EventCounter final : public QObject
{
public:
    EventCounter(QWidget* widget, QEvent::Type type)
        : m_type(type)
    {
        widget->installEventFilter(this);
    }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == m_type) {
            ++count;
        }
        return false;
    }

private:
    QEvent::Type m_type;
};

QStringList names(const QList<Drug>& drugs)
{
    QStringList list;
    for (const Drug& drug : drugs) {
        list.append(drug.name());
    }
    return list;
}

QString label(const QWidget* row, const char* name)
{
    return row->findChild<QLabel*>(name)->text();
}

QStringList zetaNames(int count)
{
    QStringList list;
    for (int i = 1; i <= count; ++i) {
        list.append(QStringLiteral("Zeta %1").arg(i, 2, 10, QLatin1Char('0')));
    }
    return list;
}

QWidget* rowWidget(const QListWidget* list, int row)
{
    return list->itemWidget(list->item(row));
}

// Where a row's widget sits inside the row's own rectangle.
QRect placeInRow(const QListWidget* list, int row)
{
    const QWidget* widget = rowWidget(list, row);
    return widget ? widget->geometry().translated(-list->visualItemRect(list->item(row)).topLeft()) : QRect();
}
} // namespace

// The search line of the real drug page over the search fixture, with three "Trio" and twenty-two "Zeta" drugs
// beside it, so that a search can find more than the pop-up lists.
class TestSearchLookup final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(m_folder.isValid(), qPrintable(m_folder.errorString()));
        const QString insert =
            QStringLiteral("INSERT INTO v (vid, name, pid, gid, kind, dose, box, company, prices, iid, leaflet, warns) "
                           "VALUES (?, ?, NULL, NULL, 'kapsułki', '10 mg', '28 szt.', 'Farmex Wola', '', -1, '', '')");
        for (int i = 1; i <= 3; ++i) {
            QVERIFY2(m_folder.execute(insert, {200 + i, QStringLiteral("Trio %1").arg(i)}),
                     qPrintable(m_folder.errorString()));
        }
        for (int i = 1; i <= 22; ++i) {
            QVERIFY2(m_folder.execute(insert, {300 + i, QStringLiteral("Zeta %1").arg(i, 2, 10, QLatin1Char('0'))}),
                     qPrintable(m_folder.errorString()));
        }
    }

    void init()
    {
        m_fixture = std::make_unique<DrugPageFixture>();
        QApplication::setActiveWindow(&page());
        QVERIFY(QTest::qWaitForWindowActive(&page()));
        line()->setFocus();
        QTRY_VERIFY(line()->hasFocus());
        m_showCounter = std::make_unique<EventCounter>(popup(), QEvent::Show);
        // The pop-up's native window exists from the start, as after its first opening, so that the frame the
        // offscreen platform draws around new windows does not shift the first opening alone.
        popup()->winId();
    }

    void cleanup()
    {
        m_showCounter.reset();
        m_fixture.reset();
    }

    void testQuickTypingSearchesOnce()
    {
        LogCapture log;
        QTest::keyClicks(line(), "Trio");
        QCOMPARE(searchReports(), 0);
        QVERIFY(popup()->isHidden());

        waitForSearch();

        QCOMPARE(searchReports(), 1);
        const QJsonObject report = recorder().reportsTo(searchPath).first().json();
        QCOMPARE(report.value("phrase").toString(), QStringLiteral("Trio"));
        QCOMPARE(report.value("window").toString(), QStringLiteral(" "));
        QCOMPARE(report.value("type").toString(), QStringLiteral("drug_list"));
        QCOMPARE(log.count("List size 3"), 1);
        QVERIFY(popup()->isVisible());
        QCOMPARE(m_showCounter->count, 1);
        QCOMPARE(rowNames(), QStringList({"Trio 1", "Trio 2", "Trio 3"}));
    }

    // Text set by the program is no edit and starts no search.
    void testProgramTextSearchesNothing()
    {
        line()->setText("Trio");
        QVERIFY(!timer()->isActive());
        QCoreApplication::processEvents();
        QCOMPARE(searchReports(), 0);
    }

    void testEmptiedTextSearchesNothing()
    {
        typeAndWait("Sep");
        QVERIFY(popup()->isVisible());
        LogCapture log;

        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(line()->window()->windowHandle(), Qt::Key_Backspace);
        }
        QVERIFY(popup()->isHidden());
        QCOMPARE(line()->text(), QString());
        waitForSearch();

        QCOMPARE(searchReports(), 1);
        QVERIFY(!log.anyStartsWith("List size"));
        QVERIFY(popup()->isHidden());
        QCOMPARE(m_showCounter->count, 1);
    }

    void testSizesThePopupToFiveRowsAtMost_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<int>("rowsHeight");

        const QStringList zeta = zetaNames(20);
        QTest::newRow("one") << "Separatol" << QStringList({"Separatol"}) << 90;
        QTest::newRow("a version found twice") << "Paramed" << QStringList({paramed, paramed}) << 160;
        QTest::newRow("three") << "Trio" << QStringList({"Trio 1", "Trio 2", "Trio 3"}) << 230;
        QTest::newRow("twenty of twenty-two") << "Zeta" << zeta << 370;
    }

    void testSizesThePopupToFiveRowsAtMost()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, names);
        QFETCH(int, rowsHeight);

        typeAndWait(text);

        // As the first paint finds them, before the rows out of sight have their widgets.
        QCOMPARE(popup()->count(), names.size());
        QCOMPARE(popup()->item(0)->sizeHint(), QSize(310, 90));
        for (int i = 1; i < popup()->count(); ++i) {
            QCOMPARE(popup()->item(i)->sizeHint(), QSize(310, 70));
        }
        QCOMPARE(popup()->size(), QSize(line()->width() - 16, rowsHeight + 2 * popup()->frameWidth()));
        QCOMPARE(rowNames(), names);
    }

    // The rows seen first are built for the pop-up's first paint, every other one right after it, in its place.
    void testRowsOutOfSightFollowThePaint()
    {
        typeAndWait("Zeta");
        QListWidget* list = popup();
        QCOMPARE(list->count(), 20);
        for (int i = 0; i < list->count(); ++i) {
            QCOMPARE(rowWidget(list, i) != nullptr, i < 6);
        }

        QCOMPARE(rowNames(), zetaNames(20));
        for (int i = 2; i < list->count(); ++i) {
            QTRY_COMPARE(placeInRow(list, i), placeInRow(list, 1));
        }
        list->scrollToItem(list->item(19));
        QTRY_VERIFY(list->viewport()->rect().contains(rowWidget(list, 19)->geometry()));
        QVERIFY(rowWidget(list, 19)->isVisible());
        QCOMPARE(label(rowWidget(list, 19), "labelBox"), QStringLiteral("28 szt. |"));
    }

    // A newer search while rows still wait shows its own drugs only, whether typing closed the pop-up first or
    // the search filled the open one anew.
    void testNewerSearchWhileRowsWait_data()
    {
        QTest::addColumn<bool>("typed");

        QTest::newRow("typed on") << true;
        QTest::newRow("searched again while open") << false;
    }

    void testNewerSearchWhileRowsWait()
    {
        QFETCH(bool, typed);

        typeAndWait("Zeta");
        QVERIFY(!rowWidget(popup(), 19));
        if (typed) {
            QTest::keyClick(line()->window()->windowHandle(), Qt::Key_Space);
            QTest::keyClick(line()->window()->windowHandle(), '1');
            QVERIFY(popup()->isHidden());
            waitForSearch();
        } else {
            line()->setText("Zeta 1");
            lookup()->autoSuggest();
        }

        const QStringList found = names(Database::searchDrugs({"Zeta", "1"}, 20));
        QVERIFY(found.size() > 6);
        QCOMPARE(rowNames(), found);
        // The rows of the first search are gone with it, none left behind in the list.
        QTRY_COMPARE(popup()->viewport()->findChildren<SearchLookupItem*>().size(), found.size());
        clickRow(2);
        QCOMPARE(names(DrugViewModel::instance()->drugs()), QStringList({found.at(2)}));
    }

    // Closing the pop-up drops the rows still to be built, and nothing is left to run once the line or the whole
    // page is gone.
    void testRowsStillToBuildWhenThePageGoes_data()
    {
        QTest::addColumn<bool>("painted");
        QTest::addColumn<bool>("escape");
        QTest::addColumn<bool>("wholePage");

        QTest::newRow("Escape, then the page") << false << true << true;
        QTest::newRow("painted, Escape, then the page") << true << true << true;
        QTest::newRow("painted, Escape, then the line") << true << true << false;
        QTest::newRow("open, then the page") << false << false << true;
        QTest::newRow("painted, then the line") << true << false << false;
    }

    void testRowsStillToBuildWhenThePageGoes()
    {
        QFETCH(bool, painted);
        QFETCH(bool, escape);
        QFETCH(bool, wholePage);

        typeAndWait("Zeta");
        if (painted) {
            // One turn of the event loop at a time, to stop between the paint and the building of the rows.
            EventCounter paints(popup()->viewport(), QEvent::Paint);
            QDeadlineTimer deadline(2000);
            while (paints.count == 0 && !deadline.hasExpired()) {
                QCoreApplication::processEvents();
            }
            QVERIFY(paints.count > 0);
        }
        QVERIFY(!rowWidget(popup(), 19));
        if (escape) {
            QTest::keyClick(line()->window()->windowHandle(), Qt::Key_Escape);
            QVERIFY(popup()->isHidden());
            QCoreApplication::processEvents();
            QVERIFY(!rowWidget(popup(), 19));
        }
        if (wholePage) {
            m_showCounter.reset();
            m_fixture.reset();
        } else {
            delete line();
        }
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    // A row is chosen by its index, so a row out of sight adds its drug whether its widget is built yet or not.
    void testClickedRowOutOfSightIsAdded_data()
    {
        QTest::addColumn<bool>("built");

        QTest::newRow("before its widget") << false;
        QTest::newRow("after its widget") << true;
    }

    void testClickedRowOutOfSightIsAdded()
    {
        QFETCH(bool, built);

        typeAndWait("Zeta");
        if (built) {
            QCOMPARE(rowNames(), zetaNames(20));
        }
        QListWidget* list = popup();
        list->scrollToItem(list->item(12));
        QCOMPARE(rowWidget(list, 12) != nullptr, built);
        clickRow(12);

        QVERIFY(popup()->isHidden());
        QCOMPARE(names(DrugViewModel::instance()->drugs()), QStringList({"Zeta 13"}));
    }

    void testPlacesPopupAndSquaresCornersEachTime()
    {
        // An odd height shows that the offset drops its fraction.
        line()->setFixedHeight(37);
        QTRY_COMPARE(line()->height(), 37);
        const QString style = line()->styleSheet();
        QVERIFY(!style.contains(cornerRule));

        for (const QString& text : {QStringLiteral("Trio"), QStringLiteral("Sep")}) {
            line()->clear();
            typeAndWait(text);
            QVERIFY(popup()->isVisible());
            // move() places the window's frame, which only some platforms draw around a pop-up.
            QCOMPARE(popup()->geometry().topLeft(), line()->mapToGlobal(QPoint(8, 27)));
            QCOMPARE(popup()->width(), line()->width() - 16);
            QCOMPARE(line()->styleSheet().count(cornerRule), 1);
            QVERIFY(line()->styleSheet().startsWith(style));
            // The same search again, as a timer would run it, fills the open pop-up anew.
            lookup()->autoSuggest();
            QVERIFY(popup()->isVisible());
            QCOMPARE(line()->styleSheet().count(cornerRule), 1);

            QTest::keyClick(line()->window()->windowHandle(), Qt::Key_Escape);
            QVERIFY(popup()->isHidden());
            QCOMPARE(line()->styleSheet(), style);
        }
        QCOMPARE(m_showCounter->count, 2);
    }

    // A search that ends while a newer edit waits leaves the pop-up to that edit's search.
    void testNoPopupWhileAnEditWaits()
    {
        QTest::keyClicks(line(), "Trio");
        lookup()->autoSuggest();

        QCOMPARE(searchReports(), 1);
        QVERIFY(popup()->isHidden());
        waitForSearch();
        QCOMPARE(searchReports(), 2);
        QVERIFY(popup()->isVisible());
        QCOMPARE(m_showCounter->count, 1);
    }

    void testClickedRowIsAdded()
    {
        typeAndWait("Trio");
        // The focus is back on the line when the drug is added; the page's redraw then hands it to the drug list.
        QList<bool> lineFocused;
        connect(DrugViewModel::instance(), &DrugViewModel::drugAdded, this,
                [&] { lineFocused.append(line()->hasFocus()); });
        clickRow(2);

        QVERIFY(popup()->isHidden());
        QCOMPARE(names(DrugViewModel::instance()->drugs()), QStringList({"Trio 3"}));
        QCOMPARE(DrugViewModel::instance()->drugs().first().vid(), QStringLiteral("203"));
        QCOMPARE(line()->text(), QStringLiteral("Trio"));
        QCOMPARE(lineFocused, QList<bool>({true}));
        QVERIFY(!line()->styleSheet().contains(cornerRule));

        // A blank typed and taken back is one more pause with the same text.
        QTest::keyClick(line(), Qt::Key_Space);
        QTest::keyClick(line(), Qt::Key_Backspace);
        waitForSearch();
        QCOMPARE(searchReports(), 2);
        clickRow(2);

        QCOMPARE(names(DrugViewModel::instance()->drugs()), QStringList({"Trio 3", "Trio 3"}));
        QCOMPARE(line()->text(), QStringLiteral("Trio"));
        QCOMPARE(lineFocused, QList<bool>({true, true}));
        // The page shows the choice as after a scan.
        QTRY_COMPARE(page().findChild<QListWidget*>("selectedDrugs")->count(), 2);
    }

    void testKeysInTheOpenPopup_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("presses");
        QTest::addColumn<bool>("staysOpen");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<int>("searches");

        const int none = Qt::NoModifier;
        QTest::newRow("letter") << int(Qt::Key_A) << none << 1 << false << "Zeta" << 4 << 2;
        QTest::newRow("Left") << int(Qt::Key_Left) << none << 1 << false << "Zet" << 2 << 1;
        QTest::newRow("Escape") << int(Qt::Key_Escape) << none << 1 << false << "Zet" << 3 << 1;
        QTest::newRow("Return") << int(Qt::Key_Return) << none << 1 << false << "Zet" << 3 << 1;
        QTest::newRow("Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << 1 << false << "Zet" << 3 << 1;
        QTest::newRow("Down") << int(Qt::Key_Down) << none << 6 << true << "Zet" << 3 << 1;
        QTest::newRow("PageDown") << int(Qt::Key_PageDown) << none << 3 << true << "Zet" << 3 << 1;
        // A press outside the rows.
        QTest::newRow("press outside") << 0 << none << 1 << false << "Zet" << 3 << 1;
    }

    void testKeysInTheOpenPopup()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, presses);
        QFETCH(bool, staysOpen);
        QFETCH(QString, text);
        QFETCH(int, cursor);
        QFETCH(int, searches);

        typeAndWait("Zet");
        QCOMPARE(popup()->count(), 20);
        QWindow* window = line()->window()->windowHandle();
        // A current row, which Return and Enter still do not choose.
        QTest::keyClick(window, Qt::Key_Down);
        QCOMPARE(popup()->currentRow(), 0);
        QVERIFY(popup()->isVisible());
        if (key == 0) {
            const QPoint besideRows(popup()->width() + 100, line()->height() + 100);
            QVERIFY(!popup()->geometry().contains(line()->mapToGlobal(besideRows)));
            QTest::mouseClick(window, Qt::LeftButton, {}, line()->mapTo(line()->window(), besideRows));
        }
        for (int i = 0; key != 0 && i < presses; ++i) {
            QTest::keyClick(window, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        }

        QCOMPARE(popup()->isVisible(), staysOpen);
        QCOMPARE(line()->styleSheet().contains(cornerRule), staysOpen);
        QCOMPARE(line()->text(), text);
        QCOMPARE(line()->cursorPosition(), cursor);
        QVERIFY(line()->hasFocus());
        if (staysOpen) {
            // The rows past the fifth are reached without a scroll bar.
            QVERIFY(popup()->verticalScrollBar()->value() > 0);
        }
        if (searches > 1) {
            waitForSearch();
            QVERIFY(popup()->isVisible());
            QCOMPARE(popup()->count(), 20);
        }
        QCOMPARE(searchReports(), searches);
        QCOMPARE(DrugViewModel::instance()->drugs().size(), 0);
    }

    // The words reach the search as typed: a blank separates, nothing else does, "%" and "_" are wildcards and
    // quotes are plain characters.
    void testSearchesTheTypedWords_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("names");

        const QStringList paramedTwice{paramed, paramed};
        QTest::newRow("two words") << "Para 500" << paramedTwice;
        QTest::newRow("two blanks between") << "Para  500" << paramedTwice;
        QTest::newRow("trailing blank") << "Para 500 " << paramedTwice;
        QTest::newRow("leading blank") << " Para 500" << paramedTwice;
        QTest::newRow("no-break space is no separator") << QStringLiteral("Para\u00a0500") << QStringList();
        QTest::newRow("blanks only") << "   "
                                     << QStringList({paramed, paramed, "Apap Para", "Separatol", "Łagodny syrop",
                                                     "Kod 100% pewny", "O'Brien; forte", "Trio 1"});
        QTest::newRow("percent") << "%syrop" << QStringList({"Łagodny syrop"});
        QTest::newRow("underscore") << "Sep_r" << QStringList({"Separatol"});
        QTest::newRow("apostrophe") << "O'Brien" << QStringList({"O'Brien; forte"});
        QTest::newRow("quote injection") << "x' OR '1'='1" << QStringList();
        QTest::newRow("no match") << "Nieznany" << QStringList();
    }

    void testSearchesTheTypedWords()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, names);

        typeAndWait(text);

        QCOMPARE(searchReports(), 1);
        QCOMPARE(recorder().reportsTo(searchPath).first().json().value("phrase").toString(), text);
        QCOMPARE(popup()->isVisible(), !names.isEmpty());
        QCOMPARE(m_showCounter->count, names.isEmpty() ? 0 : 1);
        if (!names.isEmpty()) {
            QCOMPARE(rowNames().mid(0, names.size()), names);
        }
    }

private:
    DrugBaseWidget& page() const
    {
        return m_fixture->page();
    }

    StatisticsRecorder& recorder() const
    {
        return m_fixture->recorder();
    }

    QLineEdit* line() const
    {
        return page().findChild<QLineEdit*>("searchLineEdit");
    }

    QListWidget* popup() const
    {
        for (QListWidget* list : line()->parentWidget()->findChildren<QListWidget*>()) {
            if (list->windowType() == Qt::Popup) {
                return list;
            }
        }
        return nullptr;
    }

    SearchLookup* lookup() const
    {
        return line()->findChild<SearchLookup*>();
    }

    QTimer* timer() const
    {
        return lookup()->findChild<QTimer*>();
    }

    // A search's report is stored one turn of the event loop after it, behind the pop-up's paint.
    int searchReports() const
    {
        QCoreApplication::sendPostedEvents(lookup(), QEvent::MetaCall);
        return recorder().reportsTo(searchPath).size();
    }

    void typeAndWait(const QString& text)
    {
        QTest::keyClicks(line(), text);
        waitForSearch();
    }

    void waitForSearch()
    {
        QVERIFY(timer()->isActive());
        QSignalSpy timeout(timer(), &QTimer::timeout);
        QVERIFY(timeout.wait(2000));
        QCOMPARE(timeout.size(), 1);
    }

    // The rows out of sight get their widgets once the pop-up has been painted, so this waits for them.
    QStringList rowNames() const
    {
        const QListWidget* popupList = popup();
        const auto allBuilt = [popupList] {
            for (int i = 0; i < popupList->count(); ++i) {
                if (!rowWidget(popupList, i)) {
                    return false;
                }
            }
            return true;
        };
        // A row left without its widget shows in the names.
        static_cast<void>(QTest::qWaitFor(allBuilt, 2000));
        QStringList list;
        for (int i = 0; i < popupList->count(); ++i) {
            const QWidget* row = rowWidget(popupList, i);
            list.append(row ? label(row, "labelName") : QStringLiteral("(no widget)"));
        }
        return list;
    }

    // Clicks the row where the pharmacist would: on its labels, through the window system.
    void clickRow(int row)
    {
        QListWidget* list = popup();
        const QPoint center = list->viewport()->mapToGlobal(list->visualItemRect(list->item(row)).center());
        QWidget* window = line()->window();
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, window->mapFromGlobal(center));
    }

    TempProgramFolder m_folder{TempProgramFolder::Schema::Typed, {"search.sql"}};
    std::unique_ptr<DrugPageFixture> m_fixture;
    std::unique_ptr<EventCounter> m_showCounter;
};

HALLMUREK_REGISTER_TEST(TestSearchLookup);

#include "testsearchlookup.moc"
