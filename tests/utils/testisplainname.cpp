#include <QtTest>

#include "support/testregistry.h"
#include "utils/isplainname.h"

class TestIsPlainName final : public QObject
{
    Q_OBJECT

private slots:
    void testAcceptsOnlyPlainNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("plain");

        QTest::newRow("digits") << "12345" << true;
        QTest::newRow("letters of both cases") << "AbcXyz" << true;
        QTest::newRow("underscore and inner dash") << "a_b-c" << true;
        QTest::newRow("leading underscore") << "_1" << true;
        QTest::newRow("trailing dash") << "gid-" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("leading dash") << "-rf" << false;
        QTest::newRow("dash alone") << "-" << false;
        QTest::newRow("dot") << "12.png" << false;
        QTest::newRow("parent folder") << ".." << false;
        QTest::newRow("slash") << "a/b" << false;
        QTest::newRow("backslash") << "a\\b" << false;
        QTest::newRow("drive colon") << "C:x" << false;
        QTest::newRow("blank") << "a b" << false;
        QTest::newRow("trailing newline") << "12\n" << false;
        QTest::newRow("nul") << QString::fromUtf16(u"12\u0000", 3) << false;
        QTest::newRow("Polish letter") << QString::fromUtf8("zażółć") << false;
        QTest::newRow("fullwidth digit") << QString::fromUtf16(u"\uFF11") << false;
    }

    void testAcceptsOnlyPlainNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, plain);

        QCOMPARE(isPlainName(name), plain);
    }
};

HALLMUREK_REGISTER_TEST(TestIsPlainName);
#include "testisplainname.moc"
