#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QtTest>

#include "app/rodoinfo.h"
#include "support/messageboxanswerer.h"
#include "support/testregistry.h"

namespace
{
const QString confirmText = QStringLiteral("Zapoznałem się z treścią informacji");
}

class TestRODOInfo final : public QObject
{
    Q_OBJECT

private slots:
    void testOnlyTheButtonConfirms_data();
    void testOnlyTheButtonConfirms();
    void testNoticeIsPlainWrappedTextInAScrollArea();
};

void TestRODOInfo::testOnlyTheButtonConfirms_data()
{
    QTest::addColumn<bool>("clickButton");
    QTest::addColumn<int>("result");
    QTest::newRow("button accepts") << true << int(QDialog::Accepted);
    QTest::newRow("close rejects") << false << int(QDialog::Rejected);
}

void TestRODOInfo::testOnlyTheButtonConfirms()
{
    QFETCH(bool, clickButton);
    QFETCH(int, result);
    RODOInfo notice;
    const std::unique_ptr<MessageBoxAnswerer> answerer =
        clickButton ? std::make_unique<MessageBoxAnswerer>(confirmText) : MessageBoxAnswerer::closer();

    QCOMPARE(notice.exec(), result);
    QVERIFY(answerer->answered());
    QCOMPARE(answerer->boxTitle(), QStringLiteral("Komunikat"));
    QVERIFY(notice.isHidden());
}

void TestRODOInfo::testNoticeIsPlainWrappedTextInAScrollArea()
{
    RODOInfo notice;
    QCOMPARE(notice.objectName(), QStringLiteral("RODOInfo"));
    QCOMPARE(notice.size(), QSize(400, 300));
    auto* area = notice.findChild<QScrollArea*>("scrollArea");
    QVERIFY(area);
    QVERIFY(area->widgetResizable());
    auto* label = area->widget()->findChild<QLabel*>("label");
    QVERIFY(label);
    QVERIFY(label->wordWrap());
    QCOMPARE(label->textFormat(), Qt::PlainText);
    const QString text = label->text();
    QCOMPARE(text, RODOInfo::noticeText());
    // An empty first line, the regulation named in full, the client's rights lettered a to g, a signature.
    QVERIFY(text.startsWith("\nSzanowni"));
    QVERIFY(text.length() > 4500 && text.length() < 6000);
    QVERIFY(text.contains("(UE) 2016/679 z dnia 27 kwietnia 2016 r."));
    QVERIFY(text.contains("dyrektywy 95/46/WE"));
    QVERIFY(text.contains("\ng) prawo do przenoszenia danych"));
    QVERIFY(text.contains("Prezes Urzędu Ochrony Danych Osobowych"));
    QVERIFY(!text.contains('<'));
    auto* button = notice.findChild<QPushButton*>("pushButton_2");
    QVERIFY(button);
    QCOMPARE(button->text(), confirmText);
}

HALLMUREK_REGISTER_TEST(TestRODOInfo);
#include "testrodoinfo.moc"
