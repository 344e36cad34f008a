#include <QSqlDatabase>
#include <QtTest>

#include "db/database.h"
#include "db/databaseconnection.h"
#include "support/logcapture.h"
#include "support/tempprogramfolder.h"
#include "support/testregistry.h"

namespace
{
// The fields of one looked-up record, id first.
QStringList lookUp(const QString& table, const QString& id)
{
    if (table == "xs") {
        const RefundLevel level = Database::getRefundLevel(id);
        return {level.id(), level.name(), level.descr()};
    }
    if (table == "d") {
        const RefundScope scope = Database::getRefundScope(id);
        return {scope.id(), scope.name(), scope.descr()};
    }
    const RefundIndication indication = Database::getRefundIndication(id);
    return {indication.id(), indication.descr()};
}
} // namespace

class TestRefundLookups final : public QObject
{
    Q_OBJECT

private slots:
    void testFindsRowByIdOnBothSchemas_data();
    void testFindsRowByIdOnBothSchemas();
    void testMinusOneIsBuiltInWithoutQuery();
};

void TestRefundLookups::testFindsRowByIdOnBothSchemas_data()
{
    QTest::addColumn<TempProgramFolder::Schema>("schema");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QStringList>("fields");

    struct Case
    {
        const char* name;
        QString table;
        QString id;
        QStringList fields;
    };
    const QList<Case> cases{
        {"level", "xs", "2", {"2", "30%", "Odpłatność 30% limitu finansowania"}},
        {"scope", "d", "5", {"5", "Wskazania określone", "Refundacja we wskazaniach określonych stanem klinicznym"}},
        {"indication", "x", "8", {"8", "Przewlekła niewydolność serca; po zawale"}},
        {"missing level", "xs", "99", {"", "", ""}},
        {"missing scope", "d", "99", {"", "", ""}},
        {"missing indication", "x", "99", {"", ""}},
        {"empty level id", "xs", "", {"", "", ""}},
    };
    const QList<QPair<const char*, TempProgramFolder::Schema>> schemas{{"typed", TempProgramFolder::Schema::Typed},
                                                                       {"untyped", TempProgramFolder::Schema::Untyped}};
    for (const auto& [schemaName, schema] : schemas) {
        for (const Case& c : cases) {
            QTest::addRow("%s %s", schemaName, c.name) << schema << c.table << c.id << c.fields;
        }
    }
}

void TestRefundLookups::testFindsRowByIdOnBothSchemas()
{
    QFETCH(TempProgramFolder::Schema, schema);
    QFETCH(QString, table);
    QFETCH(QString, id);
    QFETCH(QStringList, fields);
    TempProgramFolder folder(schema, {"refunds.sql"});
    QVERIFY2(folder.isValid(), qPrintable(folder.errorString()));

    QCOMPARE(lookUp(table, id), fields);
}

void TestRefundLookups::testMinusOneIsBuiltInWithoutQuery()
{
    // No refund tables at all: only an answer that asks nothing can come back.
    TempProgramFolder folder(TempProgramFolder::Schema::None);
    QVERIFY(folder.execute("CREATE TABLE unrelated (id INTEGER)"));
    const LogCapture log;

    QCOMPARE(lookUp("xs", "-1"), (QStringList{"-1", "100%", "Pełna odpłatność"}));
    QCOMPARE(
        lookUp("d", "-1"),
        (QStringList{"-1", "Refundacja we wszystkich zarejestrowanych wskazaniach (patrz wskazania wg ChPL).", ""}));
    QCOMPARE(lookUp("x", "-1"), (QStringList{"-1", "Brak wskazań"}));

    // The connection is still got first, so the look-up opens a closed database.
    QVERIFY(QSqlDatabase::database(DatabaseConnection::drugDatabaseName(), false).isOpen());
    Database::close();
    Database::getRefundIndication("-1");
    QVERIFY(QSqlDatabase::database(DatabaseConnection::drugDatabaseName(), false).isOpen());
    QVERIFY(!log.contains("Database is closed"));
}

HALLMUREK_REGISTER_TEST(TestRefundLookups);
#include "testrefundlookups.moc"
