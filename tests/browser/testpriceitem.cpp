#include <QLabel>
#include <QSettings>
#include <QUrlQuery>
#include <QtTest>

#include "browser/priceitem.h"
#include "records/price.h"
#include "services/apiurls.h"
#include "support/logcapture.h"
#include "support/richtext.h"
#include "support/tempprogramfolder.h"
#include "support/testregistry.h"
#include "support/urlcatcher.h"

namespace
{
QLabel* label(const PriceItem& row, const char* name)
{
    return row.findChild<QLabel*>(QLatin1String(name));
}

// One price whose level, scope and indication have the id "1" in the fixture, or "-1" for the built-in ones.
struct PriceFixture
{
    QString levelId = QStringLiteral("1");
    QString levelName = QStringLiteral("30%");
    QString scopeId = QStringLiteral("1");
    QString scopeName;
    QString scopeDescr;
    QString indicationId = QStringLiteral("1");
    QString indication;
    QString value = QStringLiteral("12,34");
};

bool store(TempProgramFolder& folder, const PriceFixture& f)
{
    return folder.execute("INSERT INTO xs (id, name, descr) VALUES (1, ?, ?)", {f.levelName, "Odpłatność"}) &&
           folder.execute("INSERT INTO d (id, name, descr) VALUES (1, ?, ?)", {f.scopeName, f.scopeDescr}) &&
           folder.execute("INSERT INTO x (id, descr) VALUES (1, ?)", {f.indication});
}

Price build(const PriceFixture& f)
{
    return Price(f.levelId, f.value, f.scopeId, f.indicationId);
}

const QString builtInScope =
    QStringLiteral("Refundacja we wszystkich zarejestrowanych wskazaniach (patrz wskazania wg ChPL).");
} // namespace

Q_DECLARE_METATYPE(PriceFixture)

class TestPriceItem final : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        QSettings().remove(QStringLiteral("refundAttachmentUrl"));
        ApiUrls::reloadForTest();
    }

    void testShowsPriceAsStored_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("shown");

        QTest::newRow("decimal comma") << "12,34"
                                       << "12,34 zł";
        QTest::newRow("decimal dot") << "12.34"
                                     << "12.34 zł";
        QTest::newRow("zero") << "0"
                              << "0 zł";
        QTest::newRow("no rounding") << "7,999"
                                     << "7,999 zł";
        QTest::newRow("capital X") << "X"
                                   << "bd.";
        QTest::newRow("small x") << "x"
                                 << "bd.";
        QTest::newRow("dash") << "-"
                              << "bd.";
        QTest::newRow("empty") << ""
                               << "bd.";
        QTest::newRow("one blank") << " "
                                   << "bd.";
        QTest::newRow("two blanks") << "  "
                                    << "  ";
        QTest::newRow("free text") << "bezpłatny"
                                   << "bezpłatny";
        QTest::newRow("thousands blank") << "1 234,56"
                                         << "1 234,56";
        QTest::newRow("two commas") << "1,2,3"
                                    << "1,2,3";
        QTest::newRow("markup") << "<b>9</b>"
                                << "<b>9</b>";
    }

    void testShowsPriceAsStored()
    {
        QFETCH(QString, value);
        QFETCH(QString, shown);
        TempProgramFolder folder;
        QVERIFY2(folder.isValid(), qPrintable(folder.errorString()));

        const PriceItem row(Price("-1", value, "-1", "-1"));

        QCOMPARE(label(row, "value")->text(), shown);
        QCOMPARE(label(row, "value")->textFormat(), Qt::PlainText);
        QCOMPARE(label(row, "xsName")->text(), QStringLiteral("100%"));
        QCOMPARE(label(row, "xsDescription")->text(), QStringLiteral("Pełna odpłatność"));
        QCOMPARE(label(row, "description")->text(), QString());
    }

    void testDescribesScopeAndLinksOnlyTheAttachment_data()
    {
        QTest::addColumn<PriceFixture>("price");
        QTest::addColumn<QString>("text");
        // Target after the attachment prefix, then the visible text, per link.
        QTest::addColumn<QStringList>("links");

        auto row = [](const char* name, PriceFixture price, const QString& text, const QStringList& links = {}) {
            QTest::newRow(name) << price << text << links;
        };
        PriceFixture builtIn;
        builtIn.levelId = builtIn.scopeId = builtIn.indicationId = "-1";
        row("all built-in records", builtIn, "");
        row("full payment from the table", {"1", "100%", "1", "Program lekowy B.12", "B.12.pdf", "1", "x"}, "");
        row("no data on indications", {"1", "30%", "1", "Program lekowy B.12", "B.12.pdf", "1", "Brak danych"},
            "Program lekowy B.12");
        row("drug programme", {"1", "30%", "1", "Program lekowy B.12", "B.12.pdf", "1", "Nadciśnienie"},
            "Program lekowy B.12\nZałącznik:B.12.pdf", {"B.12.pdf", "B.12.pdf"});
        row("drug programme in capitals", {"1", "30%", "1", "PROGRAM LEKOWY B.12", "B.12.pdf", "-1", ""},
            "PROGRAM LEKOWY B.12\nZałącznik:B.12.pdf", {"B.12.pdf", "B.12.pdf"});
        row("drug programme in mixed case", {"1", "30%", "1", "Program LEKOWY", "B.3.pdf", "-1", ""},
            "Program LEKOWY\nZałącznik:B.3.pdf", {"B.3.pdf", "B.3.pdf"});
        row("chemotherapy links the indication", {"1", "30%", "1", "Chemioterapia", "S.pdf", "1", "C.34.pdf"},
            "Chemioterapia\nZałącznik:C.34.pdf", {"C.34.pdf", "C.34.pdf"});
        row("both words link the scope",
            {"1", "30%", "1", "chemioterapia w ramach: program lekowy", "B.7.pdf", "1", "C.34.pdf"},
            "chemioterapia w ramach: program lekowy\nZałącznik:B.7.pdf", {"B.7.pdf", "B.7.pdf"});
        row("neither word, no indications", {"1", "30%", "-1", "", "", "-1", ""}, builtInScope);
        row("neither word, off-label indication",
            {"1", "30%", "1", "Wskazania określone", "", "1", "Nadciśnienie tętnicze pierwotne"},
            "Wskazania określone\nWskazania pozarejestracyjne:\nNadciśnienie tętnicze pierwotne");
        row("no indications compared exactly", {"1", "30%", "1", "Wskazania określone", "", "1", "brak wskazań"},
            "Wskazania określone\nWskazania pozarejestracyjne:\nbrak wskazań");
        row("level missing from the table", {"99", "", "1", "Wskazania określone", "", "-1", ""},
            "Wskazania określone");
        row("markup in scope name and indication",
            {"1", "30%", "1", "<b>x</b> <a href=\"file:///etc/passwd\">p</a>", "", "1", "<b>y</b>"},
            "<b>x</b> <a href=\"file:///etc/passwd\">p</a>\nWskazania pozarejestracyjne:\n<b>y</b>");
        row("markup in a programme scope name",
            {"1", "30%", "1", "Program lekowy <a href=\"file:///etc/passwd\">p</a>", "B.1.pdf", "-1", ""},
            "Program lekowy <a href=\"file:///etc/passwd\">p</a>\nZałącznik:B.1.pdf", {"B.1.pdf", "B.1.pdf"});
        row("reserved characters in the attachment", {"1", "30%", "1", "Program lekowy", "a&b #1.pdf", "-1", ""},
            "Program lekowy\nZałącznik:a&b #1.pdf", {"a%26b%20%231.pdf", "a&b #1.pdf"});
        row("markup in the attachment",
            {"1", "30%", "1", "Chemioterapia", "", "1", "\"><a href=\"file:///etc/passwd\">p</a>"},
            "Chemioterapia\nZałącznik:\"><a href=\"file:///etc/passwd\">p</a>",
            {"%22%3E%3Ca%20href%3D%22file%3A%2F%2F%2Fetc%2Fpasswd%22%3Ep%3C%2Fa%3E",
             "\"><a href=\"file:///etc/passwd\">p</a>"});
        row("Polish letters in the attachment", {"1", "30%", "1", "Program lekowy", "zał ą.pdf", "-1", ""},
            "Program lekowy\nZałącznik:zał ą.pdf", {"za%C5%82%20%C4%85.pdf", "zał ą.pdf"});
    }

    void testDescribesScopeAndLinksOnlyTheAttachment()
    {
        QFETCH(PriceFixture, price);
        QFETCH(QString, text);
        QFETCH(QStringList, links);
        TempProgramFolder folder;
        QVERIFY2(folder.isValid() && store(folder, price), qPrintable(folder.errorString()));
        const QString prefix = ApiUrls::instance().refundAttachmentUrl;
        const UrlCatcher catcher;

        const PriceItem row(build(price));
        QLabel* description = label(row, "description");
        const RenderedRichText rendered = renderRichText(description->text());

        const QString levelName = price.levelId == "-1"  ? QStringLiteral("100%")
                                  : price.levelId == "1" ? price.levelName
                                                         : QString();
        QCOMPARE(label(row, "xsName")->text(), levelName);
        QCOMPARE(rendered.text, text);
        QStringList expectedLinks = links;
        for (int i = 0; i < expectedLinks.size(); i += 2) {
            expectedLinks[i].prepend(prefix);
        }
        QCOMPARE(rendered.links, expectedLinks);

        // Activating every link the label shows reaches the browser with the attachment name as the one value.
        for (int i = 0; i < rendered.links.size(); i += 2) {
            emit description->linkActivated(rendered.links.at(i));
        }
        QCOMPARE(catcher.opened().size(), links.size() / 2);
        for (int i = 0; i < catcher.opened().size(); ++i) {
            const QUrl opened = catcher.opened().at(i);
            QCOMPARE(opened.toString(QUrl::RemoveQuery), QUrl(prefix).toString(QUrl::RemoveQuery));
            QVERIFY(!opened.hasFragment());
            const QList<QPair<QString, QString>> items = QUrlQuery(opened).queryItems(QUrl::FullyDecoded);
            QCOMPARE(items, (QList<QPair<QString, QString>>{{"f", links.at(2 * i + 1)}}));
        }
    }

    void testOpensOnlyWebLinksUnderTheAttachmentAddress_data()
    {
        QTest::addColumn<QString>("origin");
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("opens");

        const QString prefix = QStringLiteral("https://refunds.hallmurek.invalid/mobile/pdf/index.php?f=");
        QTest::newRow("attachment") << "" << prefix + "B.12.pdf" << true;
        QTest::newRow("attachment over http") << "http://127.0.0.1:9"
                                              << "http://127.0.0.1:9/mobile/pdf/index.php?f=B.12.pdf" << true;
        QTest::newRow("local file") << ""
                                    << "file:///etc/passwd" << false;
        QTest::newRow("script") << ""
                                << "javascript:alert(1)" << false;
        QTest::newRow("another host") << ""
                                      << "https://evil.invalid/mobile/pdf/index.php?f=B.12.pdf" << false;
        QTest::newRow("attachment address not on the web") << "file:///srv"
                                                           << "file:///srv/mobile/pdf/index.php?f=B.12.pdf" << false;
    }

    void testOpensOnlyWebLinksUnderTheAttachmentAddress()
    {
        QFETCH(QString, origin);
        QFETCH(QString, link);
        QFETCH(bool, opens);
        if (!origin.isEmpty()) {
            QSettings().setValue(QStringLiteral("refundAttachmentUrl"), origin);
            ApiUrls::reloadForTest();
        }
        const PriceItem row;
        const UrlCatcher catcher;
        const LogCapture log;

        emit label(row, "description")->linkActivated(link);

        QCOMPARE(catcher.opened(), opens ? QList<QUrl>{QUrl(link)} : QList<QUrl>{});
        QCOMPARE(log.messages(QtWarningMsg).size(), opens ? 0 : 1);
    }

    void testKeyboardOpensTheAttachmentThroughTheRow()
    {
        TempProgramFolder folder;
        const PriceFixture programme{"1", "30%", "1", "Program lekowy", "a&b #1.pdf", "-1", ""};
        QVERIFY2(folder.isValid() && store(folder, programme), qPrintable(folder.errorString()));
        PriceItem row(build(programme));
        row.show();
        QVERIFY(QTest::qWaitForWindowExposed(&row));
        const UrlCatcher catcher;
        QLabel* description = label(row, "description");

        // Tab steps onto the link inside the label, Return follows it, as a pharmacist without a mouse would.
        description->setFocus();
        QTest::keyClick(description, Qt::Key_Tab);
        QTest::keyClick(description, Qt::Key_Return);

        QTRY_COMPARE(catcher.opened().size(), 1);
        QCOMPARE(QUrlQuery(catcher.opened().first()).queryItemValue("f", QUrl::FullyDecoded),
                 QStringLiteral("a&b #1.pdf"));
    }

    void testFormAndRefill()
    {
        TempProgramFolder folder;
        const PriceFixture programme{"1", "30%", "1", "Program lekowy B.12", "B.12.pdf", "-1", "", "3,20"};
        QVERIFY2(folder.isValid() && store(folder, programme), qPrintable(folder.errorString()));

        PriceItem row;
        QLabel* description = label(row, "description");
        QCOMPARE(label(row, "xsName")->text(), QStringLiteral("100%"));
        QCOMPARE(label(row, "value")->text(), QStringLiteral("TextLabel"));
        QCOMPARE(description->text(), QStringLiteral("TextLabel"));
        // The label hands links to the row instead of opening them.
        QVERIFY(!description->openExternalLinks());
        QCOMPARE(description->textFormat(), Qt::RichText);

        row.setPrice(build(programme));
        QCOMPARE(label(row, "xsName")->text(), QStringLiteral("30%"));
        QCOMPARE(label(row, "xsDescription")->text(), QStringLiteral("Odpłatność"));
        QCOMPARE(label(row, "value")->text(), QStringLiteral("3,20 zł"));
        QCOMPARE(renderRichText(description->text()).links.size(), 2);

        row.setPrice(Price("-1", "X", "-1", "-1"));
        QCOMPARE(label(row, "xsName")->text(), QStringLiteral("100%"));
        QCOMPARE(label(row, "xsDescription")->text(), QStringLiteral("Pełna odpłatność"));
        QCOMPARE(label(row, "value")->text(), QStringLiteral("bd."));
        QCOMPARE(description->text(), QString());
    }
};

HALLMUREK_REGISTER_TEST(TestPriceItem);
#include "testpriceitem.moc"
