#include <memory>

#include <QPushButton>
#include <QTextDocument>
#include <QTextEdit>
#include <QtTest>

#include "browser/descrtab.h"
#include "support/statisticsrecorder.h"
#include "support/testregistry.h"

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

    void testPrintButtonDoesNothingYet()
    {
        QWidget parent;
        parent.resize(800, 600);
        DescrTab tab(QStringLiteral("Dawkowanie"), QStringLiteral("Tekst"), &parent);
        parent.show();
        const StatisticsRecorder recorder;

        QTest::mouseClick(tab.findChild<QPushButton*>(), Qt::LeftButton);

        QVERIFY(recorder.reports().isEmpty());
        QCOMPARE(QApplication::topLevelWidgets().count(&parent), 1);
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
