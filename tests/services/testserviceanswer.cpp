#include <QtTest>

#include "services/serviceanswer.h"
#include "support/testregistry.h"

class TestServiceAnswer final : public QObject
{
    Q_OBJECT

private slots:
    void textEndsAtFirstZeroByte_data();
    void textEndsAtFirstZeroByte();
};

void TestServiceAnswer::textEndsAtFirstZeroByte_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("text");

    QTest::newRow("no zero byte") << QByteArray("1700000000") << QStringLiteral("1700000000");
    QTest::newRow("cut at zero byte") << QByteArray("1.6.6.0\0garbage\0", 16) << QStringLiteral("1.6.6.0");
    QTest::newRow("leading zero byte") << QByteArray("\0"
                                                     "1.6.6.0",
                                                     8)
                                       << QString();
    QTest::newRow("utf-8 before zero byte")
        << QByteArray("za\xc5\xbc\xc3\xb3\xc5\x82\xc4\x87\0x", 13) << QStringLiteral("zażółć");
    QTest::newRow("empty") << QByteArray() << QString();
}

void TestServiceAnswer::textEndsAtFirstZeroByte()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, text);

    QCOMPARE(ServiceAnswer::text(body), text);
    QCOMPARE(ServiceAnswer::textBytes(body), text.toUtf8());
}

HALLMUREK_REGISTER_TEST(TestServiceAnswer);
#include "testserviceanswer.moc"
