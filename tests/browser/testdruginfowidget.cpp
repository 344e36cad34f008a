#include <memory>

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <QTabWidget>
#include <QUrlQuery>
#include <QtTest>

#include "app/mainwindow.h"
#include "browser/druginfowidget.h"
#include "browser/priceitem.h"
#include "db/database.h"
#include "db/drugviewmodel.h"
#include "druginfotab.h"
#include "services/apiurls.h"
#include "support/drugbuilder.h"
#include "support/mainwindowfixture.h"
#include "support/richtext.h"
#include "support/statisticsrecorder.h"
#include "support/testregistry.h"
#include "support/urlcatcher.h"

namespace
{
const char* const drugLabels[] = {"Name", "Inn", "Company", "Kind", "Dose", "Box", "Indication"};

QStringList drugTexts(const DrugInfoTab& tab)
{
    QStringList texts;
    for (const char* name : drugLabels) {
        texts.append(tab.label(name)->text());
    }
    return texts;
}

QList<QWidget*> viewerWindows(const QString& title)
{
    QList<QWidget*> found;
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        if (window->isVisible() && window->windowTitle() == title) {
            found.append(window);
        }
    }
    return found;
}

void closeViewers(const QString& title)
{
    for (QWidget* window : viewerWindows(title)) {
        window->close();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
} // namespace

class TestDrugInfoWidget final : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        closeViewers(QStringLiteral("Ulotka"));
        for (const char* key : {"chplSearchUrl", "leafletApiUrl", "mobileApiUrl"}) {
            QSettings().remove(QLatin1String(key));
        }
        ApiUrls::reloadForTest();
    }

    void testBuildsTheForm()
    {
        DrugInfoTab tab;
        DrugInfoWidget& widget = tab.tab();

        QCOMPARE(widget.windowTitle(), QStringLiteral("Form"));
        QCOMPARE(widget.sizePolicy().horizontalPolicy(), QSizePolicy::Ignored);
        QCOMPARE(tab.label("DrugImage")->text(), QStringLiteral("zdjecie leku"));
        QCOMPARE(tab.label("DrugImage")->minimumSize(), QSize(300, 300));
        QCOMPARE(tab.label("DrugImage")->maximumSize(), QSize(300, 300));
        QCOMPARE(drugTexts(tab), QStringList({"Nazwa", "Inn", "Firma", "postać", "dawka", "opakowanie", "rodzaj"}));
        QCOMPARE(tab.label("label_2")->text(), QStringLiteral("Postać:"));
        QCOMPARE(tab.label("label")->text(), QStringLiteral("Dawka:"));
        QCOMPARE(tab.label("label_3")->text(), QStringLiteral("Opakowanie:"));
        QCOMPARE(tab.label("label_4")->text(), QStringLiteral("Wskazania wg ChPL"));
        QCOMPARE(tab.label("label_5")->text(), QStringLiteral("Pełna odpłatność"));
        QCOMPARE(tab.label("label_6")->text(), QStringLiteral("Refundacja"));
        QCOMPARE(tab.label("label_7")->text(), QStringLiteral("Brak wskazań wg ChPL"));
        QCOMPARE(tab.label("leafletLabel")->text(), QStringLiteral("Trwa pobieranie ulotki"));
        QCOMPARE(tab.button("printButton")->text(), QStringLiteral("Drukuj ulotkę"));
        QCOMPARE(tab.button("pushButton_2")->text(), QStringLiteral("Zamienniki"));
        QCOMPARE(tab.button("pushButton")->text(), QStringLiteral("Prześlij zdjęcie"));
        QCOMPARE(tab.button("showFullChPLButton")->text(), QStringLiteral("Zobacz pełen ChPL"));
        QVERIFY(tab.button("printButton")->styleSheet().contains("qproperty-icon: url(:/icons/print);"));
        QVERIFY(tab.button("pushButton")->styleSheet().contains("qproperty-icon: url(:/icons/image);"));
        QCOMPARE(tab.label("Company")->styleSheet(),
                 QStringLiteral(" font: italic;\ncolor: #707070;\nmargin-top: 9px;"));
        QVERIFY(qobject_cast<PriceItem*>(tab.widget("fullPriceItem")));
        for (const char* name : drugLabels) {
            QCOMPARE(tab.label(name)->textFormat(), Qt::PlainText);
        }
        QVERIFY(!tab.label("label_7")->openExternalLinks());
        for (const char* icon : {":/icons/print", ":/icons/image", ":/icons/placeholderDrugImage"}) {
            QVERIFY2(!QPixmap(QLatin1String(icon)).isNull(), icon);
        }
        QVERIFY(QFileInfo(tab.folder().filePath("cache")).isDir());
    }

    void testFillsTheTab_data()
    {
        QTest::addColumn<QString>("vid");
        QTest::addColumn<QStringList>("texts"); // name, inn, company, form, dose, pack, status
        QTest::addColumn<QString>("indication");
        QTest::addColumn<bool>("substitutes");
        QTest::addColumn<bool>("leaflet");
        QTest::addColumn<QString>("fullPrice"); // empty: no full-payment column
        QTest::addColumn<QStringList>("refunds");

        QTest::newRow("every field, refund only")
            << "1" << QStringList{"Amlodorin", "Amlodipinum", "Farmex Wola", "tabletki", "5 mg", "30 szt.", "Rp"}
            << "Leczenie nadciśnienia tętniczego." << true << true << "" << QStringList{"12,50 zł"};
        QTest::newRow("full price and refund, no leaflet")
            << "3" << QStringList{"Amlodorin", "Amlodipinum", "Farmex Wola", "tabletki", "5 mg", "90 szt.", "Rp"}
            << "Leczenie nadciśnienia tętniczego." << true << false << "41,00 zł" << QStringList{"30,10 zł"};
        QTest::newRow("full price only, no indication")
            << "4" << QStringList{"Paramed 500",
                                  "Paracetamolum",
                                  "Zakłady Lekowe Brzeg",
                                  "tabletki powlekane",
                                  "500 mg",
                                  "20 szt.",
                                  "OTC"}
            << "Brak wskazań wg ChPL" << false << false << "7,99 zł" << QStringList{};
        QTest::newRow("last full price wins, refunds in list order")
            << "6" << QStringList{"Bisocard", "Bisoprololum", "Farmex Wola", "tabletki", "5 mg", "28 szt.", "Rp"}
            << "Nadciśnienie tętnicze." << false << true << "11,00 zł" << QStringList{"5,00 zł", "4,00 zł"};
        QTest::newRow("empty record, no group or status")
            << "7" << QStringList{"", "", "", "", "", "", ""} << "Brak wskazań wg ChPL" << false << false << ""
            << QStringList{};
    }

    void testFillsTheTab()
    {
        QFETCH(QString, vid);
        QFETCH(QStringList, texts);
        QFETCH(QString, indication);
        QFETCH(bool, substitutes);
        QFETCH(bool, leaflet);
        QFETCH(QString, fullPrice);
        QFETCH(QStringList, refunds);
        DrugInfoTab tab;

        tab.select(vid);

        QCOMPARE(drugTexts(tab), texts);
        QCOMPARE(tab.label("label_7")->textFormat(), Qt::RichText);
        QCOMPARE(renderRichText(tab.label("label_7")->text()).text, indication);
        QCOMPARE(tab.button("pushButton_2")->isVisible(), substitutes);
        QCOMPARE(tab.button("pushButton_2")->text(), QStringLiteral("Zamienniki"));
        QCOMPARE(tab.button("printButton")->isVisible(), leaflet);
        QVERIFY(tab.button("printButton")->isEnabled());
        QVERIFY(tab.label("leafletLabel")->isHidden());
        QCOMPARE(tab.widget("fullPriceFrame")->isVisible(), !fullPrice.isEmpty());
        QCOMPARE(tab.widget("line")->isVisible(), !fullPrice.isEmpty());
        if (!fullPrice.isEmpty()) {
            QCOMPARE(tab.widget("fullPriceItem")->findChild<QLabel*>("value")->text(), fullPrice);
        }
        QCOMPARE(tab.refundValues(), refunds);
        // The upload button waits for the photo answer.
        QVERIFY(tab.button("pushButton")->isHidden());
    }

    void testFillRunsFromTheEventLoop()
    {
        DrugInfoTab tab;

        DrugViewModel::instance()->addDrug(Database::getDrug("1"));
        QCOMPARE(tab.label("Name")->text(), QStringLiteral("Nazwa"));

        // By then the substitutes are known: the button shows with the rest of the fill.
        QTRY_COMPARE(tab.label("Name")->text(), QStringLiteral("Amlodorin"));
        QVERIFY(tab.button("pushButton_2")->isVisible());
    }

    void testRowsAndFullPriceFollowTheDrug()
    {
        DrugInfoTab tab;
        QLabel* fullValue = tab.widget("fullPriceItem")->findChild<QLabel*>("value");

        tab.select("3");
        QCOMPARE(tab.refundValues(), QStringList{"30,10 zł"});
        QPointer<QWidget> firstRow = tab.widget("refundPriceList")->layout()->itemAt(0)->widget();
        QCOMPARE(fullValue->text(), QStringLiteral("41,00 zł"));

        tab.select("1");
        QVERIFY(firstRow.isNull());
        QCOMPARE(tab.refundValues(), QStringList{"12,50 zł"});
        QVERIFY(tab.widget("fullPriceFrame")->isHidden());
        QVERIFY(tab.widget("line")->isHidden());

        tab.select("3");
        QCOMPARE(tab.refundValues(), QStringList{"30,10 zł"});
        QVERIFY(tab.widget("fullPriceFrame")->isVisible());
        QVERIFY(tab.widget("line")->isVisible());
        QCOMPARE(fullValue->text(), QStringLiteral("41,00 zł"));
        // The rebuilt list has a layout of its own with the style's spacing, not the form's zeros.
        auto* rows = qobject_cast<QVBoxLayout*>(tab.widget("refundPriceList")->layout());
        QVERIFY(rows);
        QVERIFY(rows->contentsMargins() != QMargins());
        QCOMPARE(rows->count(), 1);
    }

    void testClearedSelectionKeepsWhatWasShown()
    {
        DrugInfoTab tab;
        tab.service().setAnswer(DrugInfoTab::photoTarget("100"), FakeHttpAnswer::ok(DrugInfoTab::photoAnswer({8, 8})));
        tab.select("1");
        QTRY_VERIFY(!tab.label("DrugImage")->pixmap(Qt::ReturnByValue).isNull());
        tab.button("printButton")->click();
        QVERIFY(!tab.button("printButton")->isEnabled());
        ScriptedPageSource* leaflet = downloadingSource(tab.sources());
        QVERIFY(leaflet);
        const int cancels = leaflet->cancels();

        tab.clearSelection();

        QCOMPARE(tab.label("Name")->text(), QStringLiteral("Amlodorin"));
        QCOMPARE(renderRichText(tab.label("label_7")->text()).text,
                 QStringLiteral("Leczenie nadciśnienia tętniczego."));
        QCOMPARE(tab.refundValues(), QStringList{"12,50 zł"});
        QVERIFY(!tab.label("DrugImage")->pixmap(Qt::ReturnByValue).isNull());
        QVERIFY(tab.button("pushButton_2")->isHidden());
        QVERIFY(tab.button("pushButton")->isHidden());
        QVERIFY(tab.button("printButton")->isVisible());
        QVERIFY(tab.button("printButton")->isEnabled());
        QVERIFY(tab.label("leafletLabel")->isHidden());
        QCOMPARE(leaflet->cancels(), cancels + 1);
    }

    // Markup stored in the database is text: it neither formats a label nor becomes a link, except the refund
    // attachment the price row builds itself.
    void testStoredMarkupStaysText()
    {
        DrugInfoTab tab;
        const UrlCatcher catcher;

        tab.select("8");

        QCOMPARE(drugTexts(tab), QStringList({"<b>x</b> <a href=\"file:///etc/passwd\">p</a>",
                                              "<b>inn</b> <a href=\"file:///etc/passwd\">p</a>",
                                              "<a href=\"file:///etc/passwd\">company</a>", "<i>kind</i>",
                                              "<u>dose</u>", "<s>box</s>", "<b>Rp</b>"}));
        // The characteristics' indication text is the one rich text: its markup renders, its link opens nothing.
        QLabel* indication = tab.label("label_7");
        const RenderedRichText shown = renderRichText(indication->text());
        QCOMPARE(shown.text, QStringLiteral("Wskazanie p"));
        QCOMPARE(shown.links, QStringList({"file:///etc/passwd", "p"}));
        emit indication->linkActivated(shown.links.first());

        const QList<PriceItem*> rows = tab.widget("refundPriceList")->findChildren<PriceItem*>();
        QCOMPARE(rows.size(), 2);
        QStringList texts;
        for (PriceItem* row : rows) {
            auto* description = row->findChild<QLabel*>("description");
            const RenderedRichText rendered = renderRichText(description->text());
            texts.append(rendered.text);
            for (int i = 0; i < rendered.links.size(); i += 2) {
                emit description->linkActivated(rendered.links.at(i));
            }
        }
        QCOMPARE(texts,
                 QStringList({"Program lekowy <b>x</b> <a href=\"file:///etc/passwd\">p</a>\nZałącznik:a&b #1.pdf",
                              "Wskazania określone\nWskazania pozarejestracyjne:\n<b>poza</b> <a "
                              "href=\"file:///etc/passwd\">p</a>"}));
        QCOMPARE(catcher.opened().size(), 1);
        QCOMPARE(catcher.opened().first().toString(QUrl::FullyEncoded),
                 ApiUrls::instance().refundAttachmentUrl + "a%26b%20%231.pdf");
        QCOMPARE(QUrlQuery(catcher.opened().first()).queryItemValue("f", QUrl::FullyDecoded),
                 QStringLiteral("a&b #1.pdf"));
    }

    void testCharacteristicsSearchKeepsTheHost_data()
    {
        QTest::addColumn<QString>("name");

        QTest::newRow("blanks") << "Amlodorin 5 mg tabletki";
        QTest::newRow("Polish letters") << "Żółć gęślą jaźń";
        QTest::newRow("hash and slashes") << "Lek #2 /../@evil.invalid";
    }

    void testCharacteristicsSearchKeepsTheHost()
    {
        QFETCH(QString, name);
        QSettings().setValue("chplSearchUrl", "http://127.0.0.1:9");
        ApiUrls::reloadForTest();
        DrugInfoTab tab;
        tab.select(DrugBuilder("11").name(name).build());
        const UrlCatcher catcher;

        tab.button("showFullChPLButton")->click();

        QCOMPARE(catcher.opened().size(), 1);
        const QUrl opened = catcher.opened().first();
        QCOMPARE(opened.scheme(), QStringLiteral("http"));
        QCOMPARE(opened.host(), QStringLiteral("127.0.0.1"));
        QCOMPARE(opened.port(), 9);
        QCOMPARE(opened.path(), QStringLiteral("/"));
        QVERIFY(!opened.hasQuery());
        QCOMPARE(opened.fragment(QUrl::FullyDecoded), "search=" + name + "=status!!warn!!level!");
    }

    void testButtonsDoNothingWithoutADrug()
    {
        DrugInfoTab tab;
        const StatisticsRecorder recorder;
        const UrlCatcher catcher;
        tab.select("1");
        tab.clearSelection();

        tab.button("showFullChPLButton")->click();
        tab.button("pushButton_2")->click();
        tab.button("printButton")->click();

        QVERIFY(catcher.opened().isEmpty());
        QVERIFY(recorder.reports().isEmpty());
        QCOMPARE(downloadCount(tab.sources()), 0);
        QVERIFY(tab.button("printButton")->isEnabled());
    }

    void testSubstitutesButtonOpensTheTab()
    {
        MainWindowFixture fixture(TempProgramFolder::Schema::Typed, {"drugs.sql", "refunds.sql"});
        fixture.build();
        const StatisticsRecorder recorder;
        auto* info = fixture.window().findChild<DrugInfoWidget*>();
        auto* tabs = fixture.window().findChild<QTabWidget*>("tabWidget");
        DrugViewModel::instance()->addDrug(Database::getDrug("1"));
        auto* button = info->findChild<QPushButton*>("pushButton_2");
        QTRY_VERIFY(!button->isHidden());
        tabs->setCurrentIndex(0);
        const int reports = recorder.reportsTo("/usage/substitute_view.php").size();

        button->click();

        const QList<StatisticsRecorder::Report> views = recorder.reportsTo("/usage/substitute_view.php");
        QCOMPARE(views.size(), reports + 1);
        QCOMPARE(views.last().json().value("source").toString(), QStringLiteral("button"));
        QCOMPARE(views.last().json().value("vid").toString(), QStringLiteral("1"));
        QCOMPARE(tabs->tabText(tabs->currentIndex()).trimmed(), QStringLiteral("Zamienniki"));
    }

    void testLeafletStatusMessage()
    {
        ScriptedPageSources sources;
        sources.answer = ScriptedPageSource::Answer::Later;
        MainWindowFixture fixture(TempProgramFolder::Schema::Typed, {"drugs.sql", "refunds.sql"});
        fixture.build();
        auto* info = fixture.window().findChild<DrugInfoWidget*>();
        DrugViewModel::instance()->addDrug(Database::getDrug("1"));
        auto* print = info->findChild<QPushButton*>("printButton");
        QTRY_VERIFY(info->findChild<QLabel*>("Name")->text() == "Amlodorin");

        print->click();
        QCOMPARE(fixture.statusBar()->currentMessage(), QStringLiteral("Trwa pobieranie ulotki dla leku"));
        emit downloadingSource(sources)->fileReady();

        QCOMPARE(fixture.statusBar()->currentMessage(), QString());
        QVERIFY(print->isEnabled());
    }

    void testLeafletDownload_data()
    {
        QTest::addColumn<QString>("ending");
        QTest::addColumn<bool>("viewer");

        QTest::newRow("pages ready") << "ready" << true;
        QTest::newRow("download failed") << "error" << false;
        QTest::newRow("another drug chosen") << "reselect" << false;
        QTest::newRow("selection cleared") << "clear" << false;
    }

    void testLeafletDownload()
    {
        QFETCH(QString, ending);
        QFETCH(bool, viewer);
        QSettings().setValue("leafletApiUrl", "http://127.0.0.1:9");
        ApiUrls::reloadForTest();
        DrugInfoTab tab;
        tab.select("1");
        QPushButton* print = tab.button("printButton");

        print->click();

        ScriptedPageSource* leaflet = downloadingSource(tab.sources());
        QVERIFY(leaflet);
        QCOMPARE(downloadCount(tab.sources()), 1);
        QCOMPARE(leaflet->url(), QStringLiteral("http://127.0.0.1:9/000001/a.pdf"));
        QCOMPARE(leaflet->name(), QStringLiteral("1"));
        QCOMPARE(leaflet->extension(), QStringLiteral(".pdf"));
        const int cancels = leaflet->cancels();
        QVERIFY(tab.label("leafletLabel")->isVisible());
        QVERIFY(!print->isEnabled());

        if (ending == "ready") {
            emit leaflet->fileReady();
        } else if (ending == "error") {
            emit leaflet->error();
        } else if (ending == "reselect") {
            tab.select("2");
            QCOMPARE(leaflet->cancels(), cancels + 1);
        } else {
            tab.clearSelection();
            QCOMPARE(leaflet->cancels(), cancels + 1);
        }

        QVERIFY(tab.label("leafletLabel")->isHidden());
        QVERIFY(print->isEnabled());
        QCOMPARE(viewerWindows("Ulotka").size(), viewer ? 1 : 0);
    }

    void testNoDecisionToOpen()
    {
        DrugInfoTab tab;
        tab.select("1");

        tab.tab().openFirstGif();
        tab.tab().openGif(-1);

        QCOMPARE(downloadCount(tab.sources()), 0);
    }
};

HALLMUREK_REGISTER_TEST(TestDrugInfoWidget);
#include "testdruginfowidget.moc"
