#include <QtTest>

#include "db/database.h"
#include "support/tempprogramfolder.h"
#include "support/testregistry.h"

namespace
{
using Schema = TempProgramFolder::Schema;

const QList<QPair<const char*, Schema>> schemas{{"typed", Schema::Typed}, {"untyped", Schema::Untyped}};

QList<int> idsOf(const QList<Pharmacy>& pharmacies)
{
    QList<int> ids;
    for (const Pharmacy& pharmacy : pharmacies) {
        ids.append(pharmacy.id());
    }
    return ids;
}
} // namespace

class TestPharmacyQueries final : public QObject
{
    Q_OBJECT

private slots:
    void testSearchesCityOrStreetInCityOrder_data();
    void testSearchesCityOrStreetInCityOrder();
    void testSearchReadsEveryField_data();
    void testSearchReadsEveryField();
    void testListsOpenHoursTypesInIdOrder_data();
    void testListsOpenHoursTypesInIdOrder();
    void testListsOpenHoursOfPharmacy_data();
    void testListsOpenHoursOfPharmacy();
};

void TestPharmacyQueries::testSearchesCityOrStreetInCityOrder_data()
{
    QTest::addColumn<Schema>("schema");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QList<int>>("ids");

    struct Case
    {
        const char* name;
        QString text;
        int limit;
        QList<int> ids;
    };
    // Cities in order: Gdańsk (4), Kraków (3), Warszawa (1), Łódź (2).
    const QList<Case> cases{
        {"street of no city", "Długa", 100, {4, 1}},
        {"city or street, A-Z case ignored", "warsz", 100, {3, 1}},
        {"empty text", "", 100, {4, 3, 1, 2}},
        {"empty text up to the limit", "", 2, {4, 3}},
        {"limit reached exactly", "", 4, {4, 3, 1, 2}},
        {"limit of none", "", 0, {}},
        {"Polish letters exact", "Łódź", 100, {2}},
        {"Polish letters case kept", "łódź", 100, {}},
        {"name is not searched", "Pod Orłem", 100, {}},
        {"underscore is a wildcard", "d_uga", 100, {4, 1}},
        {"statement text stays plain text", "'; DROP TABLE pharmacy; --", 100, {}},
        // A NUL would end the pattern for SQLite.
        {"NUL after a match", QString("Długa") + QChar() + "zzz", 100, {}},
        {"NUL alone", QString(QChar()), 100, {}},
    };
    for (const auto& [schemaName, schema] : schemas) {
        for (const Case& c : cases) {
            QTest::addRow("%s %s", schemaName, c.name) << schema << c.text << c.limit << c.ids;
        }
    }
}

void TestPharmacyQueries::testSearchesCityOrStreetInCityOrder()
{
    QFETCH(Schema, schema);
    QFETCH(QString, text);
    QFETCH(int, limit);
    QFETCH(QList<int>, ids);
    TempProgramFolder folder(schema, {"pharmacies.sql"});
    QVERIFY2(folder.isValid(), qPrintable(folder.errorString()));

    QCOMPARE(idsOf(Database::searchPharmacies(text, limit)), ids);
    QCOMPARE(Database::searchPharmacies("", 100).size(), 4);
}

void TestPharmacyQueries::testSearchReadsEveryField_data()
{
    QTest::addColumn<Schema>("schema");
    for (const auto& [name, schema] : schemas) {
        QTest::newRow(name) << schema;
    }
}

void TestPharmacyQueries::testSearchReadsEveryField()
{
    QFETCH(Schema, schema);
    TempProgramFolder folder(schema, {"pharmacies.sql"});
    QVERIFY2(folder.isValid(), qPrintable(folder.errorString()));

    const QList<Pharmacy> pharmacies = Database::searchPharmacies("ul. Długa 5", 100);
    QCOMPARE(pharmacies.size(), 1);
    const Pharmacy& pharmacy = pharmacies.first();
    QCOMPARE(pharmacy.id(), 1);
    QCOMPARE(pharmacy.name(), "Apteka Pod Orłem");
    QCOMPARE(pharmacy.street(), "ul. Długa 5");
    QCOMPARE(pharmacy.zip(), "00-001");
    QCOMPARE(pharmacy.city(), "Warszawa");
    QCOMPARE(pharmacy.phone(), "22 111 11 11, 22 111 11 12");
    QCOMPARE(pharmacy.email(), "orzel@apteki.invalid");
    QCOMPARE(pharmacy.www(), "orzel.apteki.invalid");
}

void TestPharmacyQueries::testListsOpenHoursTypesInIdOrder_data()
{
    QTest::addColumn<Schema>("schema");
    for (const auto& [name, schema] : schemas) {
        QTest::newRow(name) << schema;
    }
}

void TestPharmacyQueries::testListsOpenHoursTypesInIdOrder()
{
    QFETCH(Schema, schema);
    TempProgramFolder folder(schema, {"pharmacies.sql"});
    QVERIFY2(folder.isValid(), qPrintable(folder.errorString()));

    QStringList types;
    for (const PharmacyOpenHoursType& type : Database::getOpenHoursTypes()) {
        types.append(type.name() + "|" + type.namePl());
    }
    QCOMPARE(types, (QStringList{"weekday|Dni robocze", "saturday|Sobota", "sunday|Niedziela"}));
}

void TestPharmacyQueries::testListsOpenHoursOfPharmacy_data()
{
    QTest::addColumn<Schema>("schema");
    QTest::addColumn<int>("pharmacyId");
    QTest::addColumn<QStringList>("hours");

    struct Case
    {
        const char* name;
        int pharmacyId;
        QStringList hours;
    };
    const QList<Case> cases{
        {"two kinds of day", 1, {"1|08:00|20:00", "2|09:00|14:00"}},
        {"one kind of day", 4, {"1|07:30|19:00"}},
        {"no hours", 3, {}},
        {"unknown pharmacy", 99, {}},
    };
    for (const auto& [schemaName, schema] : schemas) {
        for (const Case& c : cases) {
            QTest::addRow("%s %s", schemaName, c.name) << schema << c.pharmacyId << c.hours;
        }
    }
}

void TestPharmacyQueries::testListsOpenHoursOfPharmacy()
{
    QFETCH(Schema, schema);
    QFETCH(int, pharmacyId);
    QFETCH(QStringList, hours);
    TempProgramFolder folder(schema, {"pharmacies.sql"});
    QVERIFY2(folder.isValid(), qPrintable(folder.errorString()));

    QStringList found;
    for (const PharmacyOpenHours& open : Database::getOpenHours(pharmacyId)) {
        found.append(QString::number(open.typeId()) + "|" + open.startHour() + "|" + open.endHour());
    }
    // The table gives no order.
    found.sort();
    QCOMPARE(found, hours);
}

HALLMUREK_REGISTER_TEST(TestPharmacyQueries);
#include "testpharmacyqueries.moc"
