#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include "support/messageboxanswerer.h"
#include "support/testregistry.h"

// The harness that answers the program's modal boxes must press exactly the button named.
class TestMessageBoxAnswerer : public QObject
{
    Q_OBJECT

private slots:
    void testClicksTheNamedButton_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::newRow("Tak") << "Tak";
        QTest::newRow("Nie") << "Nie";
    }

    void testClicksTheNamedButton()
    {
        QFETCH(QString, answer);
        QMessageBox box(QMessageBox::Question, "", "Czy jesteś pewien?\n", QMessageBox::NoButton);
        QAbstractButton* yes = box.addButton("Tak", QMessageBox::YesRole);
        QAbstractButton* no = box.addButton("Nie", QMessageBox::NoRole);
        box.setInformativeText("Aktualnie używasz wydania 1.6.5.0");
        MessageBoxAnswerer answerer(answer);

        box.exec();

        QVERIFY(answerer.answered());
        QCOMPARE(answerer.boxText(), QStringLiteral("Czy jesteś pewien?\n"));
        QCOMPARE(answerer.boxInformativeText(), QStringLiteral("Aktualnie używasz wydania 1.6.5.0"));
        QCOMPARE(box.clickedButton(), answer == "Tak" ? yes : no);
    }
};

HALLMUREK_REGISTER_TEST(TestMessageBoxAnswerer);
#include "testmessageboxanswerer.moc"
