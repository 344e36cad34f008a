#include <memory>

#include <QAbstractButton>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QPointer>
#include <QScrollArea>
#include <QStatusBar>
#include <QTabWidget>
#include <QtTest>

#include "app/mainwindow.h"
#include "app/shortcutsdispatcher.h"
#include "browser/collapsiblesection.h"
#include "browser/drugbasewidget.h"
#include "db/advertprovider.h"
#include "db/database.h"
#include "db/drugviewmodel.h"
#include "recipes/recipewidget.h"
#include "services/apiurls.h"
#include "support/logcapture.h"
#include "support/mainwindowfixture.h"
#include "support/scriptedpagesources.h"
#include "support/statisticsrecorder.h"
#include "support/testregistry.h"

namespace
{
const QString full = QStringLiteral("901");
const QString substitutesOnly = QStringLiteral("921");
const QString none = QStringLiteral("931");
const QString clickPath = QStringLiteral("/usage/click.php");
const QString substituteClickPath = QStringLiteral("/usage/substitute_click.php");
const QString gifError = QStringLiteral("Wystąpił błąd podczas pobierania decyzji GIF!");
const QStringList standingTabs{" Informacje ", " Wersje leku ", " Opis ", " Ostrzeżenia "};

void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QList<CollapsibleSection*> sectionsOf(QWidget* frame)
{
    QList<CollapsibleSection*> sections;
    QLayout* layout = frame->layout();
    for (int i = 0; i < layout->count(); ++i) {
        if (auto* section = qobject_cast<CollapsibleSection*>(layout->itemAt(i)->widget())) {
            sections.append(section);
        }
    }
    return sections;
}

QStringList titlesOf(QWidget* frame)
{
    QStringList titles;
    for (CollapsibleSection* section : sectionsOf(frame)) {
        titles.append(section->title());
    }
    return titles;
}

QStringList expandedTitles(QWidget* frame)
{
    QStringList titles;
    for (CollapsibleSection* section : sectionsOf(frame)) {
        if (section->isExpanded()) {
            titles.append(section->title());
        }
    }
    return titles;
}

// What stands in the layout of a frame, a section as "S" and a separator line as "-".
QString layoutShape(QWidget* frame)
{
    QString shape;
    QLayout* layout = frame->layout();
    for (int i = 0; i < layout->count(); ++i) {
        QWidget* widget = layout->itemAt(i)->widget();
        if (qobject_cast<CollapsibleSection*>(widget)) {
            shape += 'S';
        } else if (auto* line = qobject_cast<QFrame*>(widget); line && line->frameShape() == QFrame::HLine) {
            shape += '-';
        } else {
            shape += '?';
        }
    }
    return shape;
}

QString json(const StatisticsRecorder::Report& report, const char* key)
{
    return report.json().value(QLatin1String(key)).toString();
}
} // namespace

// The tabs of the drug page as the main window shows them, over the drugs of drugpage.sql.
class TestDrugPageTabs final : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        AdvertProvider::setIntervalsForTest(86400000, 86400000);
        AdvertProvider::createTestInstance();
        ShortcutsDispatcher::createTestInstance();
        m_sources = std::make_unique<ScriptedPageSources>();
        m_fixture = std::make_unique<MainWindowFixture>(TempProgramFolder::Schema::Typed,
                                                        QStringList{"refunds.sql", "drugpage.sql"});
        QVERIFY2(m_fixture->folder().isValid(), qPrintable(m_fixture->folder().errorString()));
        MainWindow& window = m_fixture->build();
        window.resize(1400, 950);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        m_page = window.findChild<DrugBaseWidget*>();
        QVERIFY(m_page);
        m_recorder = std::make_unique<StatisticsRecorder>();
    }

    void cleanup()
    {
        m_recorder.reset();
        m_fixture.reset();
        flushDeletes();
        m_sources.reset();
        AdvertProvider::setIntervalsForTest(0, 0);
    }

    // The GIF and substitute tabs leave while empty and come back at the end, the GIF one first; the other four
    // never move, and no drug leaves rows, sections or buttons behind for the next.
    void testTabRow_data()
    {
        QTest::addColumn<QStringList>("vids");
        QTest::addColumn<QStringList>("tabs");

        QTest::newRow("full") << QStringList{full} << standingTabs + QStringList{" Decyzje GIF ", "Zamienniki : 4"};
        QTest::newRow("none") << QStringList{none} << standingTabs;
        QTest::newRow("none then full") << QStringList{none, full}
                                        << standingTabs + QStringList{"Decyzje GIF", "Zamienniki : 4"};
        QTest::newRow("full then none") << QStringList{full, none} << standingTabs;
        QTest::newRow("full, substitutes only, full")
            << QStringList{full, substitutesOnly, full} << standingTabs + QStringList{"Zamienniki : 4", "Decyzje GIF"};
    }

    void testTabRow()
    {
        QFETCH(QStringList, vids);
        QFETCH(QStringList, tabs);

        for (const QString& vid : vids) {
            select(vid);
        }

        QCOMPARE(tabTexts(), tabs);
        QCOMPARE(tabWidget()->currentWidget(), child<QWidget>("Informacje_tab"));
        // Removed pages live on, to be appended again.
        QVERIFY(child<QWidget>("GIF_tab"));
        QVERIFY(child<QWidget>("substitutesTab"));

        // The description sections are built when their tab shows.
        tabWidget()->setCurrentWidget(child<QWidget>("Sekcje_opisowe_tab"));
        if (vids.last() == full) {
            QVERIFY(child<QLabel>("noDescLabel")->isHidden());
            QVERIFY(!child<QScrollArea>("descScrollArea")->isHidden());
            QCOMPARE(titlesOf(child<QWidget>("descFrame")), QStringList({"Wskazania", "Dawkowanie", "A & B"}));
            QCOMPARE(layoutShape(child<QWidget>("descFrame")), QStringLiteral("S-S-S-"));
            QCOMPARE(titlesOf(child<QWidget>("warnFrame")), QStringList({"Bez ikony", "Prowadzenie pojazdów"}));
            QCOMPARE(titlesOf(child<QWidget>("foodFrame")), QStringList({"Alkohol"}));
            QVERIFY(child<QLabel>("noWarnLabel")->isHidden());
            QVERIFY(child<QLabel>("NoFoodLabel")->isHidden());
            QCOMPARE(decisionCaptions(), QStringList({"2024-01-02", "2022-05-06"}));
            QCOMPARE(child<QListWidget>("drugVersionsList")->count(), 3);
            QCOMPARE(child<QListWidget>("substituteDrugsList")->count(), 4);
        } else {
            QCOMPARE(child<QLabel>("noDescLabel")->text(), QStringLiteral("Brak opisu"));
            QVERIFY(!child<QLabel>("noDescLabel")->isHidden());
            QVERIFY(child<QScrollArea>("descScrollArea")->isHidden());
            QCOMPARE(child<QWidget>("descFrame")->layout()->count(), 0);
            QCOMPARE(child<QWidget>("warnFrame")->layout()->count(), 0);
            QCOMPARE(child<QWidget>("foodFrame")->layout()->count(), 0);
            QCOMPARE(child<QLabel>("noWarnLabel")->text(), QStringLiteral("Brak ostrzeżeń"));
            QVERIFY(!child<QLabel>("noWarnLabel")->isHidden());
            QCOMPARE(child<QLabel>("NoFoodLabel")->text(), QStringLiteral("Brak ostrzeżeń dotyczących pożywienia"));
            QVERIFY(!child<QLabel>("NoFoodLabel")->isHidden());
            QCOMPARE(decisionCaptions(), QStringList());
            QCOMPARE(viewers().size(), 0);
            QCOMPARE(child<QListWidget>("drugVersionsList")->count(), 1);
            // A removed substitutes tab keeps the rows of the last drug that had some.
            QCOMPARE(child<QListWidget>("substituteDrugsList")->count(), vids.contains(full) ? 4 : 0);
        }
    }

    // A scan lands on " Informacje ": the sections wait for their tab, yet are known to the chords at once.
    void testDescriptionsWaitForTheirTab()
    {
        select(full);
        QCOMPARE(tabWidget()->currentWidget(), child<QWidget>("Informacje_tab"));
        QCOMPARE(titlesOf(child<QWidget>("descFrame")), QStringList());
        QVERIFY(m_page->hasSection("Dawkowanie"));
        QVERIFY(!m_page->hasSection("dawkowanie"));

        select(substitutesOnly);
        QVERIFY(!m_page->hasSection("Dawkowanie"));
        select(full);
        tabWidget()->setCurrentWidget(child<QWidget>("drugVersionTab"));
        QCOMPARE(titlesOf(child<QWidget>("descFrame")), QStringList());
        tabWidget()->setCurrentWidget(child<QWidget>("Sekcje_opisowe_tab"));
        QCOMPARE(titlesOf(child<QWidget>("descFrame")), QStringList({"Wskazania", "Dawkowanie", "A & B"}));

        // Shown in front, the next drug's sections are built at once.
        select(none);
        QCOMPARE(child<QLabel>("noDescLabel")->text(), QStringLiteral("Brak opisu"));
        QVERIFY(!child<QLabel>("noDescLabel")->isHidden());
    }

    // The tab a filler shows for measuring is not the one left current.
    void testLoadKeepsTheCurrentTab()
    {
        select(full);
        tabWidget()->setCurrentWidget(child<QWidget>("substitutesTab"));
        QVERIFY(m_page->openSection("Wskazania"));
        QCOMPARE(tabWidget()->currentWidget(), child<QWidget>("Sekcje_opisowe_tab"));
        tabWidget()->setCurrentWidget(child<QWidget>("drugVersionTab"));
        QVERIFY(!m_page->openSection("Nie ma takiej"));
        QCOMPARE(tabWidget()->currentWidget(), child<QWidget>("drugVersionTab"));
    }

    void testVersionRows()
    {
        select(QStringLiteral("902"));
        QListWidget* versions = child<QListWidget>("drugVersionsList");
        QCOMPARE(rowVids(versions), QStringList({"903", "902", "901"}));
        QList<bool> marked;
        for (int row = 0; row < versions->count(); ++row) {
            const QString style =
                versions->itemWidget(versions->item(row))->findChild<QLabel*>("labelName")->styleSheet();
            marked.append(style == QStringLiteral("color: #df512c;"));
        }
        QCOMPARE(marked, QList<bool>({false, true, false}));

        const int drugs = DrugViewModel::instance()->drugs().size();
        clickRow(versions, 0);
        QTRY_COMPARE(DrugViewModel::instance()->drugs().size(), drugs + 1);
        QCOMPARE(DrugViewModel::instance()->selectedDrug()->vid(), QStringLiteral("903"));
        QTRY_COMPARE(m_recorder->reportsTo(clickPath).size(), 2);
        // Only the selection change reports, nothing for the version click itself.
        QCOMPARE(json(m_recorder->reportsTo(clickPath).last(), "window"), QStringLiteral("Wyszukiwarka"));
        QCOMPARE(m_recorder->reports().size(), 2);
    }

    // Cheapest on top, the one without a price last as "bd."; a click reports the target and the selected drug.
    void testSubstituteRows()
    {
        select(full);
        QListWidget* substitutes = child<QListWidget>("substituteDrugsList");
        QCOMPARE(rowVids(substitutes), QStringList({"911", "921", "912", "913"}));
        QCOMPARE(priceOf(substitutes, 0), QStringLiteral("ryczałt 8,50 zł"));
        QCOMPARE(priceOf(substitutes, 3), QStringLiteral("bd."));

        clickRow(substitutes, 1);
        QCOMPARE(m_recorder->reportsTo(substituteClickPath).size(), 1);
        QCOMPARE(json(m_recorder->reportsTo(substituteClickPath).at(0), "vid_to"), QStringLiteral("921"));
        QCOMPARE(json(m_recorder->reportsTo(substituteClickPath).at(0), "vid"), full);
        QCOMPARE(DrugViewModel::instance()->firstDrug()->vid(), QStringLiteral("921"));
    }

    // Cleared while the tab stood: the rows and the count stay, and a click reports no current drug.
    void testSubstituteClickAfterClearing()
    {
        select(full);
        DrugViewModel::instance()->clearDrugs();
        QTRY_VERIFY(child<QWidget>("Drug_Info")->isHidden());
        QCOMPARE(tabTexts().last(), QStringLiteral("Zamienniki : 4"));
        QListWidget* substitutes = child<QListWidget>("substituteDrugsList");
        QCOMPARE(substitutes->count(), 4);

        clickRow(substitutes, 0);
        QCOMPARE(json(m_recorder->reportsTo(substituteClickPath).value(0), "vid"), QStringLiteral("-1"));
        QCOMPARE(DrugViewModel::instance()->firstDrug()->vid(), QStringLiteral("911"));
    }

    // A substitute gone from the database since the list was filled still adds a drug, an empty one.
    void testVanishedSubstituteAddsAnEmptyDrug()
    {
        select(full);
        QVERIFY(m_fixture->folder().execute("DELETE FROM v WHERE vid = 911"));
        const int drugs = DrugViewModel::instance()->drugs().size();

        clickRow(child<QListWidget>("substituteDrugsList"), 0);

        QCOMPARE(DrugViewModel::instance()->drugs().size(), drugs + 1);
        QCOMPARE(DrugViewModel::instance()->firstDrug()->vid(), QString());
        QCOMPARE(json(m_recorder->reportsTo(substituteClickPath).value(0), "vid_to"), QStringLiteral("911"));
    }

    // General warnings left, food right; the text read literally at the column's width less 50; only a warning
    // whose id gives no icon reports its opening.
    void testWarnings()
    {
        select(full);
        const QList<CollapsibleSection*> general = sectionsOf(child<QWidget>("warnFrame"));
        const QList<CollapsibleSection*> food = sectionsOf(child<QWidget>("foodFrame"));
        QCOMPARE(general.size(), 2);
        QCOMPARE(food.size(), 1);
        QCOMPARE(layoutShape(child<QWidget>("warnFrame")), QStringLiteral("S-S-"));

        auto* literal = general.at(1)->contentArea()->findChild<QLabel*>();
        QVERIFY(literal);
        QCOMPARE(literal->text(), QStringLiteral("<b>x</b>"));
        QCOMPARE(literal->textFormat(), Qt::PlainText);
        QVERIFY(literal->wordWrap());
        QCOMPARE(literal->font().pixelSize(), 14);
        QCOMPARE(literal->minimumSize(), QSize(0, 0));
        QCOMPARE(literal->maximumWidth(), child<QWidget>("label_4")->width() - 50);
        auto* foodText = food.at(0)->contentArea()->findChild<QLabel*>();
        QCOMPARE(foodText->text(), QStringLiteral("Nie łączyć z alkoholem."));
        QCOMPARE(foodText->maximumWidth(), child<QWidget>("foodFrame")->width() - 50);

        const int clicks = m_recorder->reportsTo(clickPath).size();
        general.at(1)->expand();
        food.at(0)->expand();
        QCOMPARE(m_recorder->reportsTo(clickPath).size(), clicks);
        general.at(0)->expand();
        QCOMPARE(m_recorder->reportsTo(clickPath).size(), clicks + 1);
        QCOMPARE(json(m_recorder->reportsTo(clickPath).last(), "window"), QStringLiteral("Bez ikony"));
    }

    // Backslashes become slashes; the stem is the last segment, decoded, up to its first dot, made safe.
    void testDecisionAddress_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("stem");

        QTest::newRow("backslashes") << "gif\\2022\\abc.def.pdf"
                                     << "gif/2022/abc.def.pdf"
                                     << "abc";
        QTest::newRow("hyphen") << "gif/ab-c.pdf"
                                << "gif/ab-c.pdf"
                                << "ab_2Dc";
        QTest::newRow("escape lookalike") << "gif/a_2Dc.pdf"
                                          << "gif/a_2Dc.pdf"
                                          << "a_5F2Dc";
        QTest::newRow("encoded slash") << "gif/a%2Fb.pdf"
                                       << "gif/a%2Fb.pdf"
                                       << "a_2Fb";
        QTest::newRow("Polish letters") << QString::fromUtf8("gif/Łódź.pdf") << QString::fromUtf8("gif/Łódź.pdf")
                                        << "_C5_81_C3_B3d_C5_BA";
    }

    void testDecisionAddress()
    {
        QFETCH(QString, path);
        QFETCH(QString, url);
        QFETCH(QString, stem);
        const QString base = ApiUrls::instance().imagesUrl;

        m_page->onGifClicked(base + path);

        QCOMPARE(m_sources->count(), 1);
        QCOMPARE(m_sources->last()->url(), base + url);
        QCOMPARE(m_sources->last()->name(), stem);
        QCOMPARE(m_sources->last()->extension(), QStringLiteral(".pdf"));
        QCOMPARE(viewers().size(), 1);
    }

    void testDecisionWithoutNameStartsNoDownload()
    {
        LogCapture log;
        m_page->onGifClicked(ApiUrls::instance().imagesUrl + "gif/.x.pdf");
        QCOMPARE(m_sources->count(), 0);
        QCOMPARE(log.messages(QtWarningMsg).size(), 1);
        QCOMPARE(m_fixture->statusBar()->currentMessage(), gifError);
    }

    // The newest decision of the drug opens on its own; a ready click replaces the viewer, a failed one keeps it.
    void testReadyReplacesTheViewerErrorKeepsIt()
    {
        select(full);
        QCOMPARE(m_sources->count(), 1);
        QPointer<ScriptedPageSource> first = m_sources->at(0);
        QVERIFY(first->url().endsWith("gif/2024/nowa-decyzja.pdf"));
        QCOMPARE(first->name(), QStringLiteral("nowa_2Ddecyzja"));
        QPointer<QWidget> firstViewer = viewers().value(0);
        QVERIFY(firstViewer);
        QVERIFY(first->pagesRead() > 0);

        clickDecision(1);
        QPointer<ScriptedPageSource> second = m_sources->at(1);
        QCOMPARE(second->name(), QStringLiteral("starsza"));
        QVERIFY(!firstViewer);
        QCOMPARE(viewers().size(), 1);
        QVERIFY(second->pagesRead() > 0);
        flushDeletes();
        QVERIFY(!first);
        QVERIFY(second);
        // Ready again: a new viewer over the same source, which must not go with the old viewer.
        emit second->fileReady();
        QCOMPARE(viewers().size(), 1);
        flushDeletes();
        QVERIFY(second);

        m_sources->answer = ScriptedPageSource::Answer::Error;
        QPointer<QWidget> secondViewer = viewers().value(0);
        clickDecision(0);
        QCOMPARE(m_fixture->statusBar()->currentMessage(), gifError);
        QVERIFY(secondViewer);
        QCOMPARE(viewers().size(), 1);
        flushDeletes();
        QVERIFY(!m_sources->at(2));
        QVERIFY(second);

        // The next drug takes the viewer, and only then its source.
        select(none);
        QCOMPARE(viewers().size(), 0);
        flushDeletes();
        QVERIFY(!second);
    }

    // An answer that comes after a newer request was made shows nothing: no viewer, no warning.
    void testLateAnswerChangesNothing_data()
    {
        QTest::addColumn<bool>("drugChange");
        QTest::addColumn<bool>("ready");

        QTest::newRow("ready after a drug change") << true << true;
        QTest::newRow("error after a drug change") << true << false;
        QTest::newRow("ready after a newer click") << false << true;
        QTest::newRow("error after a newer click") << false << false;
    }

    void testLateAnswerChangesNothing()
    {
        QFETCH(bool, drugChange);
        QFETCH(bool, ready);
        m_sources->answer = ScriptedPageSource::Answer::Later;
        select(full);
        QPointer<ScriptedPageSource> late = m_sources->at(0);
        m_fixture->statusBar()->clearMessage();

        if (drugChange) {
            // The page redraws at once here, so the late answer can come before the old source is gone.
            DrugViewModel::instance()->addDrug(Database::getDrug(none));
            QVERIFY(QMetaObject::invokeMethod(m_page, "onDrugViewModelSelectedDrugChanged", Q_ARG(int, 1)));
        } else {
            clickDecision(1);
        }
        QVERIFY(late);
        QVERIFY(late->isCancelled());
        if (ready) {
            emit late->fileReady();
        } else {
            emit late->error();
        }

        QCOMPARE(late->pagesRead(), 0);
        QCOMPARE(viewers().size(), 0);
        QCOMPARE(m_fixture->statusBar()->currentMessage(), QString());
        flushDeletes();
        QVERIFY(!late);
        if (!drugChange) {
            QPointer<ScriptedPageSource> newest = m_sources->at(1);
            QVERIFY(newest);
            QVERIFY(!newest->isCancelled());
            emit newest->fileReady();
            QCOMPARE(viewers().size(), 1);
        }
    }

    // Clicked in a pop-up for a drug without decisions: the page comes up, the tab stays, the download runs.
    void testGifClickWithoutGifTab()
    {
        select(none);
        m_fixture->window().showRecipes();
        tabWidget()->setCurrentWidget(child<QWidget>("Sekcje_opisowe_tab"));

        m_page->onGifClicked(ApiUrls::instance().imagesUrl + "gif/2024/nowa-decyzja.pdf");

        QCOMPARE(m_sources->count(), 1);
        QCOMPARE(tabWidget()->currentWidget(), child<QWidget>("Sekcje_opisowe_tab"));
        QVERIFY(m_page->isVisible());
        QVERIFY(m_fixture->window().findChild<RecipeWidget*>()->isHidden());
        QCOMPARE(viewers().size(), 1);
    }

    // A chord opens the section of exactly its title, and only that one; a near miss only reports.
    void testShortcutOpensSection_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("opens");

        QTest::newRow("exact") << "Dawkowanie" << true;
        QTest::newRow("ampersand") << "A & B" << true;
        QTest::newRow("letter case") << "dawkowanie" << false;
        QTest::newRow("trailing blank") << "Dawkowanie " << false;
        QTest::newRow("leading blank") << " Dawkowanie" << false;
    }

    void testShortcutOpensSection()
    {
        QFETCH(QString, name);
        QFETCH(bool, opens);
        select(full);
        m_fixture->window().showRecipes();
        m_fixture->window().hide();
        const int before = m_recorder->reports().size();

        emit ShortcutsDispatcher::instance()->shortcut(name);
        // Whatever the rebuild left to die goes now: only the sections standing count.
        flushDeletes();

        const QList<StatisticsRecorder::Report> reports = m_recorder->reports().mid(before);
        QVERIFY(!reports.isEmpty());
        QCOMPARE(json(reports.at(0), "type"), QStringLiteral("shortcut"));
        QCOMPARE(json(reports.at(0), "window"), name);
        QCOMPARE(json(reports.at(0), "vid"), full);
        if (opens) {
            QCOMPARE(reports.size(), 2);
            QCOMPARE(json(reports.at(1), "type"), QStringLiteral("click_big_window"));
            QCOMPARE(json(reports.at(1), "window"), name);
            QCOMPARE(expandedTitles(child<QWidget>("descFrame")), QStringList({name}));
            QCOMPARE(tabWidget()->tabText(tabWidget()->currentIndex()), QStringLiteral(" Opis "));
            QVERIFY(m_fixture->window().isVisible());
            QVERIFY(m_page->isVisible());
        } else {
            QCOMPARE(reports.size(), 1);
            QCOMPARE(expandedTitles(child<QWidget>("descFrame")), QStringList());
            QCOMPARE(tabWidget()->currentWidget(), child<QWidget>("Informacje_tab"));
            QVERIFY(!m_fixture->window().isVisible());
        }
    }

    void testShortcutWithoutSelectionDoesNothing()
    {
        m_fixture->window().showRecipes();
        emit ShortcutsDispatcher::instance()->shortcut("Dawkowanie");
        QCOMPARE(m_recorder->reports().size(), 0);
        QVERIFY(m_page->isHidden());
        QVERIFY(!m_page->hasSection("Dawkowanie"));
        QVERIFY(!m_page->openSection("Dawkowanie"));
    }

    // The sections are those of the drug selected now, rebuilt, so a section opened before is closed again.
    void testOpenSectionFollowsTheSelectedDrug()
    {
        select(full);
        tabWidget()->setCurrentWidget(child<QWidget>("Sekcje_opisowe_tab"));
        sectionsOf(child<QWidget>("descFrame")).at(0)->expand();
        QVERIFY(m_page->hasSection("Dawkowanie"));
        QVERIFY(m_page->openSection("Dawkowanie"));
        flushDeletes();
        QCOMPARE(expandedTitles(child<QWidget>("descFrame")), QStringList({"Dawkowanie"}));

        select(substitutesOnly);
        QVERIFY(!m_page->hasSection("Dawkowanie"));
        QVERIFY(!m_page->openSection("Dawkowanie"));
        const int before = m_recorder->reports().size();
        emit ShortcutsDispatcher::instance()->shortcut("Dawkowanie");
        QCOMPARE(m_recorder->reports().size(), before + 1);
        QCOMPARE(json(m_recorder->reports().last(), "vid"), substitutesOnly);
        QCOMPARE(expandedTitles(child<QWidget>("descFrame")), QStringList());
        QVERIFY(m_page->openSection("Przeciwwskazania"));
    }

private:
    // Adds the drug and waits until the page has drawn it: its selection report is the handler's last step.
    void select(const QString& vid)
    {
        const int clicks = m_recorder->reportsTo(clickPath).size();
        DrugViewModel::instance()->addDrug(Database::getDrug(vid));
        QTRY_COMPARE(m_recorder->reportsTo(clickPath).size(), clicks + 1);
        QCOMPARE(json(m_recorder->reportsTo(clickPath).last(), "vid"), vid);
    }

    template <typename T> T* child(const char* name) const
    {
        auto* found = m_page->findChild<T*>(QLatin1String(name));
        if (!found) {
            qWarning() << "no child" << name;
        }
        return found;
    }

    QTabWidget* tabWidget() const
    {
        return child<QTabWidget>("tabWidget");
    }

    QStringList tabTexts() const
    {
        QStringList texts;
        for (int i = 0; i < tabWidget()->count(); ++i) {
            texts.append(tabWidget()->tabText(i));
        }
        return texts;
    }

    QList<QWidget*> viewers() const
    {
        return child<QWidget>("gifFrame")->findChildren<QWidget*>(QStringLiteral("gifPdfViewer"));
    }

    QList<QAbstractButton*> decisionButtons() const
    {
        return child<QWidget>("gifListFrame")->findChildren<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
    }

    QStringList decisionCaptions() const
    {
        QStringList captions;
        for (QAbstractButton* button : decisionButtons()) {
            captions.append(button->text());
        }
        return captions;
    }

    void clickDecision(int index)
    {
        decisionButtons().at(index)->click();
    }

    static QStringList rowVids(QListWidget* list)
    {
        QStringList vids;
        for (int row = 0; row < list->count(); ++row) {
            vids.append(list->item(row)->data(Qt::UserRole).toString());
        }
        return vids;
    }

    static QString priceOf(QListWidget* list, int row)
    {
        return list->itemWidget(list->item(row))->findChild<QLabel*>("labelPrice")->text();
    }

    void clickRow(QListWidget* list, int row)
    {
        // The list's own tab up, so that the row has a place on the screen.
        tabWidget()->setCurrentWidget(list->parentWidget());
        list->scrollToItem(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    }

    std::unique_ptr<ScriptedPageSources> m_sources;
    std::unique_ptr<MainWindowFixture> m_fixture;
    std::unique_ptr<StatisticsRecorder> m_recorder;
    DrugBaseWidget* m_page = nullptr;
};

HALLMUREK_REGISTER_TEST(TestDrugPageTabs);
#include "testdrugpagetabs.moc"
