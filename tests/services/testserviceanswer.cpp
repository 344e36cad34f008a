#include <QtTest>

#include "services/serviceanswer.h"
#include "support/testregistry.h"

class TestServiceAnswer final : public QObject
{
    Q_OBJECT

private slots:
    void textEndsAtFirstZeroByte_data();
    void textEndsAtFirstZeroByte();
    void logLineIsOneShortLine_data();
    void logLineIsOneShortLine();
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

void TestServiceAnswer::logLineIsOneShortLine_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("logged");

    QString mebibyte;
    while (mebibyte.size() < 1024 * 1024) {
        mebibyte += QStringLiteral("linia\n");
    }
    QString expected;
    while (expected.size() < 1024) {
        expected += QStringLiteral("linia\\n");
    }
    expected = expected.left(1024) + QStringLiteral(" [...]");

    QTest::newRow("short JSON unchanged")
        << QStringLiteral(R"({"status":"błąd"})") << QStringLiteral(R"({"status":"błąd"})");
    QTest::newRow("control characters escaped")
        << QStringLiteral("a\r\nb\tc\x1b[31md\u2028e") << QStringLiteral("a\\r\\nb\\tc\\u001b[31md\\u2028e");
    QTest::newRow("a mebibyte of lines") << mebibyte << expected;
}

void TestServiceAnswer::logLineIsOneShortLine()
{
    QFETCH(QString, answer);
    QFETCH(QString, logged);

    QCOMPARE(ServiceAnswer::forLog(answer), logged);
}

HALLMUREK_REGISTER_TEST(TestServiceAnswer);
#include "testserviceanswer.moc"
