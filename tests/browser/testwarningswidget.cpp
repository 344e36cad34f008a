#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QtTest>

#include "browser/collapsiblesection.h"
#include "browser/warninglabel.h"
#include "browser/warningswidget.h"
#include "db/drugviewmodel.h"
#include "records/warning.h"
#include "support/drugbuilder.h"
#include "support/logcapture.h"
#include "support/tempprogramfolder.h"
#include "support/testregistry.h"

namespace
{
// Each row of a list: its section's title.
QStringList titles(const QListWidget* list)
{
    QStringList titles;
    for (int i = 0; i < list->count(); ++i) {
        const QWidget* row = list->itemWidget(list->item(i));
        const auto* section = row ? row->findChild<CollapsibleSection*>() : nullptr;
        titles << (section ? section->title() : QStringLiteral("?"));
    }
    return titles;
}

QLabel* descriptionOf(const QWidget* row)
{
    return row->findChild<CollapsibleSection*>()->contentArea()->findChild<QLabel*>();
}
} // namespace

class TestWarningsWidget final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(m_folder.isValid(), qPrintable(m_folder.errorString()));
        // A food warning with an embedded icon and markup in its texts, for version 607.
        QVERIFY(m_folder.execute("INSERT INTO w (id, parent_id, name, descr) VALUES "
                                 "(4000012, 1, '<b>x</b>', '<i>Nie</i> popijać sokiem.')"));
        QVERIFY(m_folder.execute("INSERT INTO food (wid) VALUES (4000012)"));
        QVERIFY(
            m_folder.execute("INSERT INTO v (vid, name, pid, gid, kind, dose, box, company, prices, iid, leaflet, "
                             "warns) VALUES (607, 'Serlanta', 1, 600, 'tabletki', '10 mg', '28 szt.', 'Farmex Wola', "
                             "'', -1, '', '4000012')"));
    }

    void init()
    {
        DrugViewModel::createTestInstance();
        m_widget = std::make_unique<WarningsWidget>();
        m_widget->resize(1000, 600);
        m_widget->show();
    }

    void cleanup()
    {
        m_widget.reset();
    }

    void testEmptyUntilTheFirstSelection()
    {
        QCOMPARE(list("warningList")->count(), 0);
        QCOMPARE(list("foodList")->count(), 0);
        QCOMPARE(label("noWarning")->text(), QStringLiteral("TextLabel"));
        QCOMPARE(label("label")->text(), QStringLiteral("Ostrzeżenia specjalne"));
        QCOMPARE(label("label_2")->text(), QStringLiteral("Pożywienie"));
    }

    void testColumnsAndNotes_data()
    {
        QTest::addColumn<QString>("vid");
        QTest::addColumn<QStringList>("general");
        QTest::addColumn<QStringList>("food");

        QTest::newRow("both kinds") << "601" << QStringList{"Alkohol", "Prowadzenie pojazdów"}
                                    << QStringList{"Grejpfrut"};
        // The fixture lists warning 14 twice as food, and the query yields it once per food row.
        QTest::newRow("food only, an unknown id left out") << "606" << QStringList{} << QStringList{"Nabiał", "Nabiał"};
        QTest::newRow("none") << "603" << QStringList{} << QStringList{};
    }

    void testColumnsAndNotes()
    {
        QFETCH(QString, vid);
        QFETCH(QStringList, general);
        QFETCH(QStringList, food);

        DrugViewModel::instance()->addDrug(DrugBuilder(vid).build());

        QCOMPARE(titles(list("warningList")), general);
        QCOMPARE(titles(list("foodList")), food);
        QCOMPARE(label("noWarning")->isVisible(), general.isEmpty());
        QCOMPARE(label("noFood")->isVisible(), food.isEmpty());
        for (const char* name : {"warningList", "foodList"}) {
            QListWidget* column = list(name);
            for (int i = 0; i < column->count(); ++i) {
                QWidget* row = column->itemWidget(column->item(i));
                QCOMPARE(column->item(i)->sizeHint().width(), column->sizeHint().width());
                QCOMPARE(descriptionOf(row)->maximumWidth(), column->width() - 50);
                QVERIFY(!row->findChild<CollapsibleSection*>()->isExpanded());
            }
        }
    }

    void testSecondSelectionReplacesTheFirst()
    {
        DrugViewModel::instance()->addDrug(DrugBuilder("601").build());
        DrugViewModel::instance()->addDrug(DrugBuilder("606").build());

        QCOMPARE(titles(list("warningList")), QStringList{});
        QCOMPARE(titles(list("foodList")), QStringList({"Nabiał", "Nabiał"}));
        QVERIFY(label("noWarning")->isVisible());
        QVERIFY(!label("noFood")->isVisible());

        DrugViewModel::instance()->clearSelection();
        QCOMPARE(list("foodList")->count(), 0);
        QVERIFY(label("noFood")->isVisible());
    }

    // Texts from the database read literally; an id with an embedded picture shows it, others log and show none.
    void testIconsAndPlainTexts()
    {
        const LogCapture log;
        DrugViewModel::instance()->addDrug(DrugBuilder("607").build());

        QCOMPARE(titles(list("foodList")), QStringList{"<b>x</b>"});
        QWidget* row = list("foodList")->itemWidget(list("foodList")->item(0));
        QVERIFY(!row->findChild<QPushButton*>()->icon().isNull());
        QCOMPARE(descriptionOf(row)->textFormat(), Qt::PlainText);
        QCOMPARE(descriptionOf(row)->text(), QStringLiteral("<i>Nie</i> popijać sokiem."));
        QVERIFY(!log.anyStartsWith("Ikona"));

        DrugViewModel::instance()->addDrug(DrugBuilder("601").build());
        QCOMPARE(log.count("Ikona  :/icons/11.png nie istnieje; ostrzeżenie: Alkohol"), 1);
        QVERIFY(
            list("warningList")->itemWidget(list("warningList")->item(0))->findChild<QPushButton*>()->icon().isNull());
    }

    void testIconIdOfAWarning_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("iconId");

        QTest::newRow("number") << "4000012" << 4000012;
        QTest::newRow("not a number") << "a1" << 0;
        QTest::newRow("hexadecimal is no number") << "0x10" << 0;
        QTest::newRow("empty") << "" << 0;
    }

    void testIconIdOfAWarning()
    {
        QFETCH(QString, id);
        QFETCH(int, iconId);
        const Warning warning(id, "0", "Nazwa", "Opis", false);

        QCOMPARE(warningIconId(warning), iconId);
    }

private:
    QListWidget* list(const char* name) const
    {
        return m_widget->findChild<QListWidget*>(QLatin1String(name));
    }
    QLabel* label(const char* name) const
    {
        return m_widget->findChild<QLabel*>(QLatin1String(name));
    }

    TempProgramFolder m_folder{TempProgramFolder::Schema::Typed, {"sections.sql"}};
    std::unique_ptr<WarningsWidget> m_widget;
};

HALLMUREK_REGISTER_TEST(TestWarningsWidget);
#include "testwarningswidget.moc"
