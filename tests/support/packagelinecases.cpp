#include "packagelinecases.h"

#include <QString>
#include <QtTest>

void addPackageLineCases()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("dose");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("boxText");
    QTest::addColumn<QString>("doseText");

    QTest::newRow("all three") << "30 szt."
                               << "5 mg"
                               << "tabletki"
                               << "30 szt. |"
                               << "5 mg |";
    QTest::newRow("package only") << "30 szt."
                                  << ""
                                  << ""
                                  << "30 szt."
                                  << "";
    QTest::newRow("no form") << "30 szt."
                             << "5 mg"
                             << ""
                             << "30 szt. |"
                             << "5 mg";
    QTest::newRow("no dose") << "30 szt."
                             << ""
                             << "tabletki"
                             << "30 szt. |"
                             << "";
    QTest::newRow("no package") << ""
                                << "5 mg"
                                << "tabletki"
                                << ""
                                << "5 mg |";
    QTest::newRow("form only") << ""
                               << ""
                               << "tabletki"
                               << ""
                               << "";
    QTest::newRow("nothing") << ""
                             << ""
                             << ""
                             << ""
                             << "";
}
