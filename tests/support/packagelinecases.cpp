#include "packagelinecases.h"

#include <QLabel>
#include <QString>
#include <QWidget>
#include <QtTest>

#include "drugbuilder.h"

namespace
{
QString label(const QWidget& row, const char* name)
{
    const auto* found = row.findChild<QLabel*>(name);
    return found ? found->text() : QStringLiteral("(no %1)").arg(QLatin1String(name));
}
} // namespace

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

Drug packageLineDrug()
{
    QFETCH(QString, box);
    QFETCH(QString, dose);
    QFETCH(QString, kind);
    return DrugBuilder("7").name("Dormivil").inn("").box(box).dose(dose).kind(kind).build();
}

void comparePackageLine(const QWidget& row)
{
    QFETCH(QString, kind);
    QFETCH(QString, boxText);
    QFETCH(QString, doseText);
    QCOMPARE(label(row, "labelBox"), boxText);
    QCOMPARE(label(row, "labelDose"), doseText);
    QCOMPARE(label(row, "labelForm"), kind);
}
