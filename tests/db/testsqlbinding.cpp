#include <limits>

#include <QtTest>

#include "db/sqlbinding.h"
#include "support/testregistry.h"

class TestSqlBinding final : public QObject
{
    Q_OBJECT

private slots:
    void testIdBindsWholeNumbersAsIntegers_data();
    void testIdBindsWholeNumbersAsIntegers();
    void testTextNeverBindsNull();
};

void TestSqlBinding::testIdBindsWholeNumbersAsIntegers_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QVariant>("bound");

    QTest::newRow("number") << "5" << QVariant(qlonglong(5));
    QTest::newRow("negative") << "-1" << QVariant(qlonglong(-1));
    QTest::newRow("leading zeros") << "007" << QVariant(qlonglong(7));
    QTest::newRow("largest") << "9223372036854775807" << QVariant(qlonglong(9223372036854775807LL));
    QTest::newRow("smallest") << "-9223372036854775808" << QVariant(std::numeric_limits<qlonglong>::min());
    QTest::newRow("beyond 64 bits") << "9223372036854775808" << QVariant(QStringLiteral("9223372036854775808"));
    QTest::newRow("letters") << "12a" << QVariant(QStringLiteral("12a"));
    QTest::newRow("plus sign") << "+5" << QVariant(QStringLiteral("+5"));
    QTest::newRow("blank") << " 5" << QVariant(QStringLiteral(" 5"));
    QTest::newRow("decimal") << "1.0" << QVariant(QStringLiteral("1.0"));
    QTest::newRow("minus only") << "-" << QVariant(QStringLiteral("-"));
    QTest::newRow("empty") << "" << QVariant(QStringLiteral(""));
}

void TestSqlBinding::testIdBindsWholeNumbersAsIntegers()
{
    QFETCH(QString, id);
    QFETCH(QVariant, bound);

    const QVariant value = SqlBinding::id(id);
    QCOMPARE(value.userType(), bound.userType());
    QCOMPARE(value, bound);
    QVERIFY(!value.isNull());
}

void TestSqlBinding::testTextNeverBindsNull()
{
    // A null text would bind as NULL, which equals nothing, not even an empty column.
    QVERIFY(!SqlBinding::text(QString()).isNull());
    QCOMPARE(SqlBinding::text(QString()), QVariant(QStringLiteral("")));
    QVERIFY(!SqlBinding::id(QString()).isNull());
    QCOMPARE(SqlBinding::text(QStringLiteral("5")).userType(), int(QMetaType::QString));
}

HALLMUREK_REGISTER_TEST(TestSqlBinding);
#include "testsqlbinding.moc"
