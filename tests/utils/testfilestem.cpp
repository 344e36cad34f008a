#include <QtTest>

#include "support/testregistry.h"
#include "utils/filestem.h"

class TestFileStem final : public QObject
{
    Q_OBJECT

private slots:
    void testStems_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("stem");

        QTest::newRow("letters and digits") << "Decyzja2023abcXYZ"
                                            << "Decyzja2023abcXYZ";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("hyphen") << "ab-c"
                                << "ab_2Dc";
        QTest::newRow("underscore") << "_"
                                    << "_5F";
        QTest::newRow("escape lookalike") << "a_2Dc"
                                          << "a_5F2Dc";
        QTest::newRow("slash") << "a/b"
                               << "a_2Fb";
        QTest::newRow("dots") << "../x"
                              << "_2E_2E_2Fx";
        QTest::newRow("blank and backslash") << "a b\\c"
                                             << "a_20b_5Cc";
        QTest::newRow("two-byte letters") << QString::fromUtf8("Łódź") << "_C5_81_C3_B3d_C5_BA";
        QTest::newRow("control byte") << QString(QChar(0x01)) << "_01";
    }

    void testStems()
    {
        QFETCH(QString, name);
        QFETCH(QString, stem);
        QCOMPARE(fileStem(name), stem);
    }

    // Two names that a looser rule would merge keep stems of their own, and none holds a character a folder or a
    // command line reads as special.
    void testDistinctNamesKeepDistinctStems()
    {
        const QStringList names{"ab-c", "ab_2Dc", "ab_c", "ab c", "abc", "ab.c", "ab/c", QString::fromUtf8("abć")};
        QSet<QString> stems;
        for (const QString& name : names) {
            const QString stem = fileStem(name);
            QVERIFY2(!stem.contains('/') && !stem.contains('.') && !stem.contains('-'), qPrintable(stem));
            stems.insert(stem);
        }
        QCOMPARE(stems.size(), names.size());
    }
};

HALLMUREK_REGISTER_TEST(TestFileStem);
#include "testfilestem.moc"
