#include <QtTest>

#include "db/drugviewmodel.h"
#include "support/logcapture.h"
#include "support/testregistry.h"

namespace
{
Drug drug(const QString& vid)
{
    // No prices, so building the record asks the database nothing.
    return Drug(vid, "Lek " + vid, "Rp", "", "tabletki", "5 mg", "30 szt.", "Farmex Wola", "", "-1", "100");
}

QString vidOf(const Drug* drug)
{
    return drug ? drug->vid() : QStringLiteral("none");
}

QString vids(const QList<Drug>& drugs)
{
    QStringList result;
    for (const Drug& drug : drugs) {
        result.append(drug.vid());
    }
    return result.join(",");
}

// Every signal of the model in the order it came, with what a receiver connected directly sees at that moment.
class Recorder final : public QObject
{
public:
    explicit Recorder(DrugViewModel* model)
        : m_model(model)
    {
        connect(model, &DrugViewModel::drugAdded, this, [this] {
            m_events.append(QStringLiteral("added first=%1 selected=%2 index=%3")
                                .arg(vidOf(m_model->firstDrug()), vidOf(m_model->selectedDrug()))
                                .arg(m_model->selectedIndex()));
        });
        connect(model, &DrugViewModel::drugListCleared, this,
                [this] { m_events.append(QStringLiteral("cleared count=%1").arg(m_model->drugs().size())); });
        connect(model, &DrugViewModel::selectedDrugChanged, this, [this](int old) {
            m_events.append(QStringLiteral("changed(%1) selected=%2 index=%3")
                                .arg(old)
                                .arg(vidOf(m_model->selectedDrug()))
                                .arg(m_model->selectedIndex()));
        });
    }

    QStringList events() const
    {
        return m_events;
    }

private:
    DrugViewModel* m_model = nullptr;
    QStringList m_events;
};

// "add 7", "select 2", "first", "clear", "unselect"
void run(DrugViewModel* model, const QString& operation)
{
    const QStringList words = operation.split(' ');
    if (words[0] == "add") {
        model->addDrug(drug(words[1]));
    } else if (words[0] == "select") {
        model->selectDrug(words[1].toInt());
    } else if (words[0] == "first") {
        model->selectFirst();
    } else if (words[0] == "clear") {
        model->clearDrugs();
    } else if (words[0] == "unselect") {
        model->clearSelection();
    } else {
        QFAIL(qPrintable("unknown operation " + operation));
    }
}
} // namespace

class TestDrugViewModel final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void testOperationSequences_data();
    void testOperationSequences();
    void testAddLogsVid();
    void testInstanceIsProcessWide();
};

void TestDrugViewModel::init()
{
    DrugViewModel::createTestInstance();
}

void TestDrugViewModel::testOperationSequences_data()
{
    QTest::addColumn<QStringList>("setup");
    QTest::addColumn<QStringList>("operations");
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("selected");

    QTest::newRow("first add after start: -2 plus 1")
        << QStringList{} << QStringList{"add 1"}
        << QStringList{"added first=1 selected=none index=-1", "changed(-1) selected=1 index=0"} << "1" << 0 << "1";
    QTest::newRow("second add moves the selection down")
        << QStringList{"add 1"} << QStringList{"add 2"}
        << QStringList{"added first=2 selected=1 index=1", "changed(1) selected=2 index=0"} << "2,1" << 0 << "2";
    QTest::newRow("five drugs, position 2 selected, add")
        << QStringList{"add 1", "add 2", "add 3", "add 4", "add 5", "select 2"} << QStringList{"add 6"}
        << QStringList{"added first=6 selected=3 index=3", "changed(3) selected=6 index=0"} << "6,5,4,3,2,1" << 0
        << "6";
    QTest::newRow("add after clear shifts the stale index")
        << QStringList{"add 1"} << QStringList{"clear", "add 2"}
        << QStringList{"cleared count=0", "changed(-1) selected=none index=0", "added first=2 selected=none index=1",
                       "changed(1) selected=2 index=0"}
        << "2" << 0 << "2";
    QTest::newRow("clear on a fresh model keeps -2")
        << QStringList{} << QStringList{"clear"} << QStringList{"cleared count=0", "changed(-1) selected=none index=-2"}
        << "" << -2 << "none";
    QTest::newRow("select emits the old index") << QStringList{"add 1", "add 2", "add 3"} << QStringList{"select 2"}
                                                << QStringList{"changed(0) selected=1 index=2"} << "3,2,1" << 2 << "1";
    QTest::newRow("selecting the selected drug emits again")
        << QStringList{"add 1", "add 2"} << QStringList{"select 1", "select 1"}
        << QStringList{"changed(0) selected=1 index=1", "changed(1) selected=1 index=1"} << "2,1" << 1 << "1";
    QTest::newRow("select out of range does nothing")
        << QStringList{"add 1", "add 2", "add 3", "select 1"} << QStringList{"select 5", "select 3", "select -1"}
        << QStringList{} << "3,2,1" << 1 << "2";
    QTest::newRow("select on an empty list does nothing")
        << QStringList{"add 1", "clear"} << QStringList{"select 0", "first"} << QStringList{} << "" << 0 << "none";
    QTest::newRow("first on a fresh model does nothing")
        << QStringList{} << QStringList{"first"} << QStringList{} << "" << -2 << "none";
    QTest::newRow("first selects the newest")
        << QStringList{"add 1", "add 2", "add 3", "select 2"} << QStringList{"first"}
        << QStringList{"changed(2) selected=3 index=0"} << "3,2,1" << 0 << "3";
    QTest::newRow("clear selection keeps the index and the drugs")
        << QStringList{"add 1", "add 2", "select 1"} << QStringList{"unselect"}
        << QStringList{"changed(-1) selected=none index=1"} << "2,1" << 1 << "none";
    QTest::newRow("add after clear selection")
        << QStringList{"add 1", "add 2", "select 1", "unselect"} << QStringList{"add 3"}
        << QStringList{"added first=3 selected=none index=2", "changed(2) selected=3 index=0"} << "3,2,1" << 0 << "3";
    QTest::newRow("the same drug twice is held twice")
        << QStringList{"add 7"} << QStringList{"add 7", "select 1"}
        << QStringList{"added first=7 selected=7 index=1", "changed(1) selected=7 index=0",
                       "changed(0) selected=7 index=1"}
        << "7,7" << 1 << "7";
}

void TestDrugViewModel::testOperationSequences()
{
    QFETCH(QStringList, setup);
    QFETCH(QStringList, operations);
    QFETCH(QStringList, events);
    QFETCH(QString, list);
    QFETCH(int, index);
    QFETCH(QString, selected);
    DrugViewModel* model = DrugViewModel::instance();
    for (const QString& operation : setup) {
        run(model, operation);
    }
    const Recorder recorder(model);

    for (const QString& operation : operations) {
        run(model, operation);
    }

    QCOMPARE(recorder.events(), events);
    QCOMPARE(vids(model->drugs()), list);
    QCOMPARE(model->selectedIndex(), index);
    QCOMPARE(vidOf(model->selectedDrug()), selected);
    QCOMPARE(vidOf(model->firstDrug()), list.isEmpty() ? QStringLiteral("none") : list.section(',', 0, 0));
}

void TestDrugViewModel::testAddLogsVid()
{
    const LogCapture log;

    DrugViewModel::instance()->addDrug(drug("4711"));

    QVERIFY(log.contains("Vid : 4711"));
}

void TestDrugViewModel::testInstanceIsProcessWide()
{
    DrugViewModel* model = DrugViewModel::instance();
    QCOMPARE(DrugViewModel::instance(), model);
    model->addDrug(drug("1"));

    DrugViewModel::createTestInstance();
    DrugViewModel* fresh = DrugViewModel::instance();
    QSignalSpy changed(fresh, &DrugViewModel::selectedDrugChanged);

    QVERIFY(fresh->drugs().isEmpty());
    QCOMPARE(fresh->selectedIndex(), -2);
    fresh->addDrug(drug("2"));
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.at(0).at(0).toInt(), -1);
}

HALLMUREK_REGISTER_TEST(TestDrugViewModel);
#include "testdrugviewmodel.moc"
