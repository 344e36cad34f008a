#include <QtTest>

#include "services/version.h"
#include "support/testregistry.h"

Q_DECLARE_METATYPE(Version)

class TestVersion final : public QObject
{
    Q_OBJECT

private slots:
    void testFromString_data();
    void testFromString();
    void testOrder_data();
    void testOrder();
};

void TestVersion::testFromString_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Version>("version");
    QTest::newRow("four parts") << "1.6.5.0" << Version(1, 6, 5, 0);
    QTest::newRow("three parts") << "1.6.5" << Version(1, 6, 5, 0);
    QTest::newRow("one part") << "2" << Version(2, 0, 0, 0);
    QTest::newRow("empty") << "" << Version(0, 0, 0, 0);
    QTest::newRow("null") << QString() << Version(0, 0, 0, 0);
    QTest::newRow("empty piece") << "1..5" << Version(1, 0, 5, 0);
    QTest::newRow("fifth piece ignored") << "1.6.5.0.9" << Version(1, 6, 5, 0);
    QTest::newRow("letters in a piece") << "1.x.5.0" << Version(1, 0, 5, 0);
    QTest::newRow("letters only") << "abc" << Version(0, 0, 0, 0);
    QTest::newRow("negative piece") << "1.-6.5.0" << Version(1, 0, 5, 0);
    QTest::newRow("largest piece") << "4294967295.0.0.1" << Version(4294967295u, 0, 0, 1);
    QTest::newRow("piece above 32 bits") << "4294967296.6" << Version(0, 6, 0, 0);
    QTest::newRow("line end after the last piece") << "1.6.5.1\r\n" << Version(1, 6, 5, 1);
}

void TestVersion::testFromString()
{
    QFETCH(QString, text);
    QFETCH(Version, version);
    const Version read = Version::fromString(text);
    QCOMPARE(read.toString(), version.toString());
    QVERIFY(read == version);
}

void TestVersion::testOrder_data()
{
    QTest::addColumn<Version>("left");
    QTest::addColumn<Version>("right");
    QTest::addColumn<int>("order");
    QTest::newRow("numbers, not texts") << Version(1, 6, 10, 0) << Version(1, 6, 5, 0) << 1;
    QTest::newRow("major decides") << Version(2, 0, 0, 0) << Version(1, 99, 99, 99) << 1;
    QTest::newRow("revision decides") << Version(1, 6, 5, 0) << Version(1, 6, 5, 1) << -1;
    QTest::newRow("equal") << Version(1, 6, 5, 0) << Version(1, 6, 5, 0) << 0;
    QTest::newRow("unsigned parts") << Version(4294967295u, 0, 0, 0) << Version(1, 0, 0, 0) << 1;
}

void TestVersion::testOrder()
{
    QFETCH(Version, left);
    QFETCH(Version, right);
    QFETCH(int, order);
    QCOMPARE(left < right, order < 0);
    QCOMPARE(left > right, order > 0);
    QCOMPARE(left <= right, order <= 0);
    QCOMPARE(left >= right, order >= 0);
    QCOMPARE(left == right, order == 0);
    QCOMPARE(left != right, order != 0);
}

HALLMUREK_REGISTER_TEST(TestVersion);
#include "testversion.moc"
