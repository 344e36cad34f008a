#include <memory>

#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTextDocument>
#include <QTextEdit>
#include <QtTest>

#include "browser/descrtab.h"
#include "browser/imageviewer.h"
#include "db/drugviewmodel.h"
#include "support/drugbuilder.h"
#include "support/statisticsrecorder.h"
#include "support/testregistry.h"
#include "support/toplevelwindows.h"
#include "utils/imageviewersource.h"

namespace
{
const QString searchPath = QStringLiteral("/usage/search.php");

QString longText()
{
    QString text;
    for (int i = 0; i < 40; ++i) {
        text += QStringLiteral("Lek przyjmuje się raz na dobę, rano, niezależnie od posiłków. ");
    }
    return text;
}

// The height the text needs at that width in a fresh view's font.
int neededHeight(const QString& text, int width)
{
    QTextDocument document;
    document.setDefaultFont(QTextEdit().font());
    if (Qt::mightBeRichText(text)) {
        document.setHtml(text);
    } else {
        document.setPlainText(text);
    }
    document.setTextWidth(width);
    return qRound(document.size().height());
}

Drug printedDrug()
{
    return DrugBuilder(QStringLiteral("100"))
        .name(QStringLiteral("Lekomir"))
        .kind(QStringLiteral("tabletki powlekane"))
        .dose(QStringLiteral("10 mg"))
        .box(QStringLiteral("28 szt."))
        .build();
}

QString numberedParagraphs(int count)
{
    QString text;
    for (int i = 1; i <= count; ++i) {
        text += QStringLiteral("<p>%1. Lek przyjmuje się raz na dobę, rano, niezależnie od posiłków.</p>").arg(i);
    }
    return text;
}

// The section as the print lays it out, heading included, to compare the printed pages with.
void setUpReference(QTextDocument& reference, const DescrTab& tab)
{
    const QString line = QStringLiteral("<font size=\"5\">%1</font><br>");
    reference.setPageSize(QSizeF(595.276, 841.89));
    reference.setHtml(QStringLiteral("<font size=\"12\">Lekomir<br></font><br>") + line.arg("Rp") +
                      line.arg("Farmex Wola") + line.arg("Substantia") + line.arg("Postać: tabletki powlekane") +
                      line.arg("Dawka: 10 mg") + line.arg("Opakowanie: 28 szt.") + line.arg("<br>Dawkowanie:") +
                      line.arg(tab.findChild<QTextEdit*>()->document()->toHtml()));
}

// Every page of the document drawn one under the other, in one go.
QImage wholeDocument(QTextDocument& document)
{
    QImage strip(595, 842 * document.pageCount(), QImage::Format_RGB32);
    strip.fill(Qt::white);
    QPainter painter(&strip);
    painter.setRenderHint(QPainter::TextAntialiasing);
    document.drawContents(&painter);
    return strip;
}

bool isBlank(const QImage& page)
{
    QImage white(page.size(), page.format());
    white.fill(Qt::white);
    return page == white;
}

// The share of pixels whose grey differs clearly between two images of one size.
double differingShare(const QImage& a, const QImage& b)
{
    int differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (qAbs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y))) > 64) {
                ++differing;
            }
        }
    }
    return differing / double(a.width() * a.height());
}

// Clicks "Drukuj" and returns the pages of the preview window it opened.
QList<QImage> print(DescrTab& tab)
{
    const QList<ImageViewer*> before = topLevelWindows<ImageViewer>();
    QTest::mouseClick(tab.findChild<QPushButton*>(), Qt::LeftButton);
    QList<ImageViewer*> after = topLevelWindows<ImageViewer>();
    for (ImageViewer* old : before) {
        after.removeOne(old);
    }
    if (after.size() != 1) {
        return {};
    }
    ImageViewerSource* source = after.at(0)->source();
    QList<QImage> pages;
    for (int index = 0; index < source->getPageCount(); ++index) {
        pages.append(source->getPage(index).toImage().convertToFormat(QImage::Format_RGB32));
    }
    return pages;
}
} // namespace

class TestDescrTab final : public QObject
{
    Q_OBJECT

private slots:
    void testSizeFollowsTheParentWidth_data()
    {
        QTest::addColumn<QString>("text");

        QTest::newRow("one line") << "Jedna tabletka na dobę.";
        QTest::newRow("many lines") << longText();
        QTest::newRow("rich text") << "<p><b>Dorośli:</b> 50 mg.</p><p>Dzieci: nie stosować.</p>";
    }

    void testSizeFollowsTheParentWidth()
    {
        QFETCH(QString, text);
        QWidget parent;
        parent.resize(800, 600);

        const DescrTab tab(QStringLiteral("Dawkowanie"), text, &parent);

        auto* view = tab.findChild<QTextEdit*>();
        QCOMPARE(view->width(), 700);
        QCOMPARE(view->height(), int(neededHeight(text, 700) * 1.75));
        QCOMPARE(view->minimumSize(), view->maximumSize());
        QVERIFY(view->isReadOnly());
        QCOMPARE(view->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(view->font().pixelSize(), 14);
        QCOMPARE(tab.title(), QStringLiteral("Dawkowanie"));
        auto* print = tab.findChild<QPushButton*>();
        QCOMPARE(print->text(), QStringLiteral("Drukuj"));
        QCOMPARE(print->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    }

    void init()
    {
        DrugViewModel::createTestInstance();
    }

    void cleanup()
    {
        qDeleteAll(topLevelWindows<ImageViewer>());
    }

    void testPrintLaysTheSectionOutOnA4Pages()
    {
        QWidget parent;
        parent.resize(800, 600);
        DrugViewModel::instance()->addDrug(printedDrug());
        std::unique_ptr<DescrTab> tab;
        QTextDocument reference;
        // Grown until the section takes three pages, whatever the fonts of the machine.
        for (int paragraphs = 10; reference.pageCount() < 3; paragraphs += 2) {
            QVERIFY(paragraphs < 400);
            tab = std::make_unique<DescrTab>(QStringLiteral("Dawkowanie"), numberedParagraphs(paragraphs), &parent);
            setUpReference(reference, *tab);
        }
        QCOMPARE(reference.pageCount(), 3);

        const QList<QImage> pages = print(*tab);

        QCOMPARE(pages.size(), 3);
        const QImage strip = wholeDocument(reference);
        const qreal pageHeight = reference.pageSize().height();
        for (int index = 0; index < pages.size(); ++index) {
            QCOMPARE(pages.at(index).size(), QSize(595, 842));
            QVERIFY(!isBlank(pages.at(index)));
            // Each page is the stretch of the laid-out section that starts where the previous page ends.
            const QImage stretch = strip.copy(0, qRound(index * pageHeight), 595, 842);
            QVERIFY2(differingShare(pages.at(index), stretch) < 0.01, qPrintable(QString::number(index)));
            if (index > 0) {
                QVERIFY(differingShare(pages.at(index), pages.at(index - 1)) > 0.01);
            }
        }
    }

    void testHeadingNamesTheDrug()
    {
        QWidget parent;
        parent.resize(800, 600);
        DrugViewModel::instance()->addDrug(printedDrug());
        DescrTab tab(QStringLiteral("Przeciwwskazania"), QStringLiteral("Nadwrażliwość na substancję czynną."),
                     &parent);
        const QString heading = QStringLiteral("<font size=\"12\">Lekomir<br></font><br>"
                                               "<font size=\"5\">Rp</font><br>"
                                               "<font size=\"5\">Farmex Wola</font><br>"
                                               "<font size=\"5\">Substantia</font><br>"
                                               "<font size=\"5\">Postać: tabletki powlekane</font><br>"
                                               "<font size=\"5\">Dawka: 10 mg</font><br>"
                                               "<font size=\"5\">Opakowanie: 28 szt.</font><br>"
                                               "<font size=\"5\"><br>Przeciwwskazania:</font><br>");
        QTextDocument reference;
        reference.setPageSize(QSizeF(595.276, 841.89));
        reference.setHtml(heading + QStringLiteral("<font size=\"5\">") +
                          tab.findChild<QTextEdit*>()->document()->toHtml() + QStringLiteral("</font><br>"));

        const QList<QImage> pages = print(tab);

        QCOMPARE(pages.size(), 1);
        QCOMPARE(pages.at(0), wholeDocument(reference).copy(0, 0, 595, 842));
    }

    void testNoDrugKeepsThePreviousDocument()
    {
        QWidget parent;
        parent.resize(800, 600);
        DescrTab tab(QStringLiteral("Dawkowanie"), QStringLiteral("Jedna tabletka na dobę."), &parent);

        const QList<QImage> beforeAnyDrug = print(tab);
        QCOMPARE(beforeAnyDrug.size(), 1);
        QVERIFY(isBlank(beforeAnyDrug.at(0)));

        DrugViewModel::instance()->addDrug(printedDrug());
        const QList<QImage> printed = print(tab);
        QVERIFY(!isBlank(printed.at(0)));

        DrugViewModel::instance()->clearSelection();
        QCOMPARE(print(tab), printed);
        QCOMPARE(topLevelWindows<ImageViewer>().size(), 3);
    }

    void testClosingFreesViewerAndPages()
    {
        QWidget parent;
        parent.resize(800, 600);
        DrugViewModel::instance()->addDrug(printedDrug());
        DescrTab tab(QStringLiteral("Dawkowanie"), QStringLiteral("Jedna tabletka na dobę."), &parent);
        QTest::mouseClick(tab.findChild<QPushButton*>(), Qt::LeftButton);
        QCOMPARE(topLevelWindows<ImageViewer>().size(), 1);
        QPointer<ImageViewer> viewer = topLevelWindows<ImageViewer>().at(0);
        QCOMPARE(viewer->windowTitle(), QStringLiteral("Dawkowanie"));
        QVERIFY(viewer->isVisible());
        QPixmap page = viewer->source()->getPage(0);
        QVERIFY(!page.isDetached());

        viewer->close();

        QTRY_VERIFY(viewer.isNull());
        // Nothing but this copy holds the page any more: the source went with its window.
        QVERIFY(page.isDetached());
    }

    void testReportSearch_data()
    {
        QTest::addColumn<QString>("phrase");
        QTest::addColumn<int>("reports");

        QTest::newRow("phrase") << "paracetamol" << 1;
        QTest::newRow("blank counts as a phrase") << " " << 1;
        QTest::newRow("empty") << "" << 0;
    }

    void testReportSearch()
    {
        QFETCH(QString, phrase);
        QFETCH(int, reports);
        QWidget parent;
        parent.resize(800, 600);
        const DescrTab tab(QStringLiteral("Dawkowanie"), QStringLiteral("Tekst"), &parent);
        const StatisticsRecorder recorder;

        tab.reportSearch(phrase);

        const QList<StatisticsRecorder::Report> sent = recorder.reportsTo(searchPath);
        QCOMPARE(sent.size(), reports);
        QCOMPARE(recorder.reports().size(), reports);
        if (reports > 0) {
            QCOMPARE(sent.at(0).json().value("phrase").toString(), phrase);
            QCOMPARE(sent.at(0).json().value("window").toString(), QStringLiteral("Dawkowanie"));
            QCOMPARE(sent.at(0).json().value("type").toString(), QStringLiteral("tab_list"));
        }
    }
};

HALLMUREK_REGISTER_TEST(TestDescrTab);
#include "testdescrtab.moc"
