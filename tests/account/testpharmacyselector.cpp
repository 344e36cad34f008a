#include <memory>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTableWidget>
#include <QtTest>

#include "account/openhoursitem.h"
#include "account/pharmacyselector.h"
#include "services/apiurls.h"
#include "services/raven.h"
#include "support/accountservice.h"
#include "support/logcapture.h"
#include "support/messageboxanswerer.h"
#include "support/tempprogramfolder.h"
#include "support/testregistry.h"

Q_DECLARE_METATYPE(FakeHttpAnswer)

namespace
{
const QString key = QStringLiteral("{0f8fad5b-d9cb-469f-a165-70867728950e}");

template <typename T = QLineEdit> T* part(const QWidget& window, const char* name)
{
    T* found = window.findChild<T*>(QLatin1String(name));
    if (!found) {
        qFatal("no %s in the chooser", name);
    }
    return found;
}

QListWidget* results(const QWidget& window)
{
    return part<QListWidget>(window, "SearchResultsListWidget");
}

QStringList phones(const QWidget& window)
{
    QStringList entries;
    const QListWidget* list = part<QListWidget>(window, "PhoneListWidget");
    for (int row = 0; row < list->count(); ++row) {
        entries.append(list->item(row)->text());
    }
    return entries;
}

QLineEdit* hourEditor(const QWidget& window, int row, int column)
{
    QWidget* cell = part<QTableWidget>(window, "OpenHoursTable")->cellWidget(row, column);
    return cell ? cell->findChild<QLineEdit*>() : nullptr;
}

// Each row as "Od-Do" of its cells.
QStringList hours(const QWidget& window)
{
    QStringList rows;
    const QTableWidget* table = part<QTableWidget>(window, "OpenHoursTable");
    for (int row = 0; row < table->rowCount(); ++row) {
        rows.append(qobject_cast<OpenHoursItem*>(table->cellWidget(row, 0))->text() + "-" +
                    qobject_cast<OpenHoursItem*>(table->cellWidget(row, 1))->text());
    }
    return rows;
}

// The town, name and street lines of a result row.
QStringList shownRow(const QWidget& window, int row)
{
    const QWidget* shown = results(window)->itemWidget(results(window)->item(row));
    return {shown->findChild<QLabel*>("City")->text(), shown->findChild<QLabel*>("Name")->text(),
            shown->findChild<QLabel*>("Street")->text()};
}

void search(const QWidget& window, const QString& text)
{
    part(window, "SearchLineEdit")->setText(text);
}

void choose(const QWidget& window, const QString& text, int row)
{
    search(window, text);
    results(window)->setCurrentRow(row);
}

QString styleOf(const OpenHoursItem& item)
{
    return item.findChild<QLineEdit*>()->styleSheet();
}

const QString white = QStringLiteral("QLineEdit {background-color: white;}");
const QString red = QStringLiteral("QLineEdit {background-color: red;}");
} // namespace

class TestPharmacySelector final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void testBuiltState();
    void testSearchNeedsFourCharacters();
    void testSearchListsAtMostAHundred();
    void testChoosingFillsTheForm();
    void testChoosingAnotherLeavesNothingOfTheFirst();
    void testPhoneSplit_data();
    void testPhoneSplit();
    void testManualEntryAndBack();
    void testPlusAddsOneEmptyEntryAtATime();
    void testBodies_data();
    void testBodies();
    void testNothingSentWithoutValidData();
    void testReplies_data();
    void testReplies();
    void testRefusalShownAsPlainTextAndKeptFromTheLog();
    void testTimeCellColours_data();
    void testTimeCellColours();
    void testTimeCellKeys();

private:
    std::unique_ptr<TempProgramFolder> m_folder;
    std::unique_ptr<AccountService> m_service;
};

void TestPharmacySelector::init()
{
    QSettings().clear();
    Raven::createTestInstance();
    m_folder = std::make_unique<TempProgramFolder>(TempProgramFolder::Schema::Typed, QStringList{"pharmacies.sql"});
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->errorString()));
    m_service = std::make_unique<AccountService>();
    QSettings().setValue(QStringLiteral("app_key"), key);
}

void TestPharmacySelector::cleanup()
{
    m_service.reset();
    m_folder.reset();
    QSettings().clear();
}

void TestPharmacySelector::testBuiltState()
{
    const PharmacySelector window;

    QCOMPARE(window.windowTitle(), QStringLiteral("Apteki"));
    QVERIFY(window.windowFlags().testFlag(Qt::Tool));
    QVERIFY(!part<QGroupBox>(window, "InfoGroupBox")->isEnabled());
    QVERIFY(part<QGroupBox>(window, "SearchGroupBox")->isEnabled());
    QCOMPARE(part<QTableWidget>(window, "OpenHoursTable")->rowCount(), 0);
    QCOMPARE(part<QTableWidget>(window, "OpenHoursTable")->columnCount(), 0);
    QCOMPARE(part(window, "ZipLineEdit")->text(), QStringLiteral("-"));
    QVERIFY(part(window, "EmailLineEdit")->validator());
}

void TestPharmacySelector::testSearchNeedsFourCharacters()
{
    const PharmacySelector window;

    search(window, "Dłu");
    QCOMPARE(results(window)->count(), 0);
    search(window, "Dług");
    QCOMPARE(results(window)->count(), 2);
    // In the query's order, by town.
    QCOMPARE(shownRow(window, 0), (QStringList{"Gdańsk", "Apteka Miejska", "ul. Długa 12"}));
    QCOMPARE(shownRow(window, 1), (QStringList{"Warszawa", "Apteka Pod Orłem", "ul. Długa 5"}));
    QCOMPARE(results(window)->item(0)->sizeHint(), QSize(100, 120));
    search(window, "Dłu");
    QCOMPARE(results(window)->count(), 2);
    search(window, "Łódź");
    QCOMPARE(results(window)->count(), 1);
    QCOMPARE(shownRow(window, 0).first(), QStringLiteral("Łódź"));
}

void TestPharmacySelector::testSearchListsAtMostAHundred()
{
    QVERIFY2(m_folder->execute("WITH RECURSIVE n(id) AS (SELECT 10 UNION ALL SELECT id + 1 FROM n WHERE id < 110) "
                               "INSERT INTO pharmacy (id, name, street, zip, city, phone, email, www) "
                               "SELECT id, 'Apteka', 'Polna 1', '11-111', 'Testowo', '', '', '' FROM n"),
             qPrintable(m_folder->errorString()));
    const PharmacySelector window;
    search(window, "Testowo");

    QCOMPARE(results(window)->count(), 100);
}

void TestPharmacySelector::testChoosingFillsTheForm()
{
    const PharmacySelector window;
    choose(window, "Dług", 1);

    QVERIFY(part<QGroupBox>(window, "InfoGroupBox")->isEnabled());
    QCOMPARE(part(window, "NameLineEdit")->text(), QStringLiteral("Apteka Pod Orłem"));
    QCOMPARE(part(window, "StreetLineEdit")->text(), QStringLiteral("ul. Długa 5"));
    QCOMPARE(part(window, "CityLineEdit")->text(), QStringLiteral("Warszawa"));
    QCOMPARE(part(window, "ZipLineEdit")->text(), QStringLiteral("00-001"));
    QCOMPARE(part(window, "EmailLineEdit")->text(), QStringLiteral("orzel@apteki.invalid"));
    QCOMPARE(part(window, "WwwLineEdit")->text(), QStringLiteral("orzel.apteki.invalid"));
    QCOMPARE(phones(window), (QStringList{"22 111 11 11", " 22 111 11 12"}));
    const QTableWidget* table = part<QTableWidget>(window, "OpenHoursTable");
    QCOMPARE(table->verticalHeaderItem(0)->text(), QStringLiteral("Dni robocze"));
    QCOMPARE(table->verticalHeaderItem(2)->text(), QStringLiteral("Niedziela"));
    QCOMPARE(table->horizontalHeaderItem(0)->text(), QStringLiteral("Od"));
    QCOMPARE(table->horizontalHeaderItem(1)->text(), QStringLiteral("Do"));
    QCOMPARE(hours(window), (QStringList{"08:00-20:00", "09:00-14:00", "-"}));
}

void TestPharmacySelector::testChoosingAnotherLeavesNothingOfTheFirst()
{
    const PharmacySelector window;
    choose(window, "Dług", 1);
    results(window)->setCurrentRow(0);

    QCOMPARE(part(window, "NameLineEdit")->text(), QStringLiteral("Apteka Miejska"));
    QCOMPARE(part(window, "EmailLineEdit")->text(), QString());
    QCOMPARE(phones(window), QStringList());
    QCOMPARE(hours(window), (QStringList{"07:30-19:00", "-", "-"}));

    // A new search ends the choice.
    search(window, "Kraków");
    QVERIFY(!part<QGroupBox>(window, "InfoGroupBox")->isEnabled());
    QCOMPARE(part(window, "NameLineEdit")->text(), QString());
}

void TestPharmacySelector::testPhoneSplit_data()
{
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QStringList>("entries");

    QTest::newRow("comma and semicolon") << "111,222;333" << QStringList{"111", "222", "333"};
    QTest::newRow("colon and tab") << "111:222\t333" << QStringList{"111", "222", "333"};
    QTest::newRow("separators only") << ",;:\t" << QStringList{};
    QTest::newRow("blanks are kept") << " 111 , 222" << QStringList{" 111 ", " 222"};
    QTest::newRow("other marks do not split") << "111/222 333" << QStringList{"111/222 333"};
}

void TestPharmacySelector::testPhoneSplit()
{
    QFETCH(QString, phone);
    QFETCH(QStringList, entries);

    QVERIFY2(m_folder->execute("INSERT INTO pharmacy (id, name, street, zip, city, phone, email, www) "
                               "VALUES (9, 'Apteka Testowa', 'Polna 1', '11-111', 'Testowo', ?, '', '')",
                               {phone}),
             qPrintable(m_folder->errorString()));
    const PharmacySelector window;
    choose(window, "Testowo", 0);

    QCOMPARE(phones(window), entries);
}

void TestPharmacySelector::testManualEntryAndBack()
{
    const PharmacySelector window;
    choose(window, "Dług", 1);
    auto* manual = part<QCheckBox>(window, "checkBox");

    manual->setChecked(true);
    QVERIFY(part<QGroupBox>(window, "InfoGroupBox")->isEnabled());
    QVERIFY(!part<QGroupBox>(window, "SearchGroupBox")->isEnabled());
    QCOMPARE(part(window, "NameLineEdit")->text(), QString());
    QCOMPARE(phones(window), QStringList());
    QCOMPARE(hours(window), (QStringList{"-", "-", "-"}));

    manual->setChecked(false);
    QVERIFY(!part<QGroupBox>(window, "InfoGroupBox")->isEnabled());
    QVERIFY(part<QGroupBox>(window, "SearchGroupBox")->isEnabled());
    QCOMPARE(part(window, "SearchLineEdit")->text(), QString());
    QCOMPARE(results(window)->count(), 0);
}

void TestPharmacySelector::testPlusAddsOneEmptyEntryAtATime()
{
    PharmacySelector window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    part<QCheckBox>(window, "checkBox")->setChecked(true);
    auto* list = part<QListWidget>(window, "PhoneListWidget");

    part<QPushButton>(window, "pushButton")->click();
    QCOMPARE(phones(window), QStringList{QString()});
    QCOMPARE(list->currentRow(), 0);
    QVERIFY(list->currentItem()->flags().testFlag(Qt::ItemIsEditable));
    part<QPushButton>(window, "pushButton")->click();
    QCOMPARE(list->count(), 1);

    list->item(0)->setText(QStringLiteral("501"));
    part<QPushButton>(window, "pushButton")->click();
    QCOMPARE(phones(window), (QStringList{"501", ""}));
    QCOMPARE(list->currentRow(), 1);
}

void TestPharmacySelector::testBodies_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QVariantMap>("edits");
    QTest::addColumn<QStringList>("addedPhones");
    QTest::addColumn<QByteArray>("body");

    const QByteArray keyMember = R"({"app_key":")" + key.toLatin1() + R"(",)";
    QTest::newRow("chosen as it stands")
        << 1 << QVariantMap{} << QStringList{}
        << keyMember + R"("city":"Warszawa","email":"orzel@apteki.invalid","name":"Apteka Pod Orłem",)"
                       R"("nw_pharmacy_id":1,"open_hours":[{"end_hour":"20:00","start_hour":"08:00","type_id":"1"},)"
                       R"({"end_hour":"14:00","start_hour":"09:00","type_id":"2"},)"
                       R"({"end_hour":"","start_hour":"","type_id":"3"}],)"
                       R"("phone":"22 111 11 11, 22 111 11 12","street":"ul. Długa 5","www":"orzel.apteki.invalid",)"
                       R"("zip":"00-001"})";
    QTest::newRow("chosen and corrected")
        << 0 << QVariantMap{{"CityLineEdit", "Sopot"}, {"0:1", "2"}} << QStringList{}
        << keyMember +
               R"("city":"Sopot","email":"","name":"Apteka Miejska","nw_pharmacy_id":4,)"
               R"("open_hours":[{"end_hour":"2","start_hour":"07:30","type_id":"1"},)"
               R"({"end_hour":"","start_hour":"","type_id":"2"},{"end_hour":"","start_hour":"","type_id":"3"}],)"
               R"("phone":"","street":"ul. Długa 12","www":"miejska.apteki.invalid","zip":"80-001"})";
    QTest::newRow("typed in, no postal code")
        << -1
        << QVariantMap{{"NameLineEdit", "Apteka \"Nowa\""},
                       {"StreetLineEdit", "Leśna 2"},
                       {"CityLineEdit", "Ełk"},
                       {"2:0", "10:00"}}
        << QStringList{"501", ""}
        << keyMember + R"("city":"Ełk","email":"","name":"Apteka \"Nowa\"",)"
                       R"("open_hours":[{"end_hour":"","start_hour":"","type_id":"1"},)"
                       R"({"end_hour":"","start_hour":"","type_id":"2"},)"
                       R"({"end_hour":"","start_hour":"10:00","type_id":"3"}],)"
                       R"("phone":"501,","street":"Leśna 2","www":"","zip":"-"})";
    QTest::newRow("typed in with a postal code")
        << -1
        << QVariantMap{{"NameLineEdit", "A"}, {"StreetLineEdit", "B"}, {"CityLineEdit", "C"}, {"ZipLineEdit", "12-345"}}
        << QStringList{"501", "502"}
        << keyMember + R"("city":"C","email":"","name":"A","open_hours":[)"
                       R"({"end_hour":"","start_hour":"","type_id":"1"},)"
                       R"({"end_hour":"","start_hour":"","type_id":"2"},)"
                       R"({"end_hour":"","start_hour":"","type_id":"3"}],)"
                       R"("phone":"501,502","street":"B","www":"","zip":"12-345"})";
}

void TestPharmacySelector::testBodies()
{
    QFETCH(int, row);
    QFETCH(QVariantMap, edits);
    QFETCH(QStringList, addedPhones);
    QFETCH(QByteArray, body);

    PharmacySelector window;
    if (row < 0) {
        part<QCheckBox>(window, "checkBox")->setChecked(true);
    } else {
        choose(window, "Dług", row);
    }
    for (auto edit = edits.cbegin(); edit != edits.cend(); ++edit) {
        const QStringList cell = edit.key().split(':');
        QLineEdit* field = cell.size() == 2 ? hourEditor(window, cell[0].toInt(), cell[1].toInt())
                                            : part(window, qPrintable(edit.key()));
        field->setText(edit.value().toString());
    }
    auto* list = part<QListWidget>(window, "PhoneListWidget");
    for (const QString& phone : addedPhones) {
        part<QPushButton>(window, "pushButton")->click();
        list->item(list->count() - 1)->setText(phone);
    }
    part<QPushButton>(window, "SubmitButton")->click();

    QTRY_COMPARE(m_service->server().requestCount(), 1);
    QCOMPARE(m_service->bodiesSentTo(ApiUrls::instance().userPharmacyUrl), QList<QByteArray>{body});
    QCOMPARE(QSettings().value(QStringLiteral("pharmacy_info_json")).toString().toUtf8(), body);
}

void TestPharmacySelector::testNothingSentWithoutValidData()
{
    PharmacySelector window;
    window.show();
    QSignalSpy closed(&window, &PharmacySelector::closed);

    // Typed in without a street.
    part<QCheckBox>(window, "checkBox")->setChecked(true);
    part(window, "NameLineEdit")->setText(QStringLiteral("Apteka"));
    part(window, "CityLineEdit")->setText(QStringLiteral("Ełk"));
    part<QPushButton>(window, "SubmitButton")->click();
    QVERIFY(window.isVisible());

    // Searching with nothing chosen closes unsent.
    part<QCheckBox>(window, "checkBox")->setChecked(false);
    search(window, "Dług");
    part<QPushButton>(window, "SubmitButton")->click();
    QVERIFY(!window.isVisible());
    QCOMPARE(closed.count(), 1);
    QCOMPARE(m_service->server().requestCount(), 0);
    QVERIFY(!QSettings().contains(QStringLiteral("pharmacy_info_json")));
}

void TestPharmacySelector::testReplies_data()
{
    QTest::addColumn<FakeHttpAnswer>("answer");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("failure");

    QTest::newRow("accepted") << FakeHttpAnswer::ok(AccountService::accepted) << QString() << false;
    QTest::newRow("refused") << AccountService::refused("Apteka jest już zgłoszona") << "Apteka jest już zgłoszona"
                             << false;
    QTest::newRow("status in other case") << FakeHttpAnswer::ok(R"({"status":"Success"})") << "" << false;
    QTest::newRow("not JSON") << FakeHttpAnswer::ok("OK") << "" << false;
    QTest::newRow("failed in transfer") << FakeHttpAnswer::withStatus(500) << QString() << true;
}

void TestPharmacySelector::testReplies()
{
    QFETCH(FakeHttpAnswer, answer);
    QFETCH(QString, message);
    QFETCH(bool, failure);

    m_service->setAnswer(ApiUrls::instance().userPharmacyUrl, answer);
    PharmacySelector window;
    window.show();
    QSignalSpy closed(&window, &PharmacySelector::closed);
    choose(window, "Dług", 1);
    const LogCapture log;
    MessageBoxAnswerer answerer(QStringLiteral("OK"));
    part<QPushButton>(window, "SubmitButton")->click();

    const bool accepted = message.isNull() && !failure;
    if (accepted) {
        QTRY_COMPARE(closed.count(), 1);
        QCOMPARE(closed.first().first().toBool(), true);
        QVERIFY(!window.isVisible());
    } else if (failure) {
        QTRY_VERIFY(log.contains(AccountService::failureReportLine()));
        QVERIFY(!answerer.answered());
    } else {
        QTRY_VERIFY(answerer.answered());
        QCOMPARE(answerer.boxTitle(), QString());
        QCOMPARE(answerer.boxText(), message);
        QCOMPARE(answerer.boxButtons(), QStringList{"OK"});
    }
    QCOMPARE(closed.count(), accepted ? 1 : 0);
    QCOMPARE(window.isVisible(), !accepted);
    // The copy holds what was sent whatever the answer.
    QVERIFY(QSettings().value(QStringLiteral("pharmacy_info_json")).toString().contains("Apteka Pod Orłem"));
}

void TestPharmacySelector::testRefusalShownAsPlainTextAndKeptFromTheLog()
{
    const QByteArray link = "<a href='x'>p</a>";
    m_service->setAnswer(ApiUrls::instance().userPharmacyUrl, AccountService::refused(link));
    const LogCapture log;
    PharmacySelector window;
    choose(window, "Dług", 1);
    MessageBoxAnswerer answerer(QStringLiteral("OK"));
    part<QPushButton>(window, "SubmitButton")->click();
    QTRY_VERIFY(answerer.answered());

    QCOMPARE(answerer.boxText(), QString::fromLatin1(link));
    QCOMPARE(answerer.boxTextFormat(), Qt::PlainText);
    const QString logged = log.messages().join(QLatin1Char('\n'));
    for (const QString& secret :
         {key, QStringLiteral("Pod Orłem"), QStringLiteral("22 111"), QString::fromLatin1(link)}) {
        QVERIFY2(!logged.contains(secret), qPrintable(secret));
    }
    QVERIFY(AccountService::settingsFileIsOwnerOnly());
}

void TestPharmacySelector::testTimeCellColours_data()
{
    QTest::addColumn<QString>("initial");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("style");

    QTest::newRow("short hour") << "8:30"
                                << "8:30" << white;
    QTest::newRow("two-digit hour") << "08:30"
                                    << "08:30" << white;
    QTest::newRow("last minute of the day") << "23:59"
                                            << "23:59" << white;
    QTest::newRow("midnight as 24") << "24:00"
                                    << "24:00" << red;
    QTest::newRow("no minutes") << "08:"
                                << "08:" << red;
    QTest::newRow("too long, cut") << "08:300"
                                   << "08:30" << white;
    QTest::newRow("too long, cut, still wrong") << "123456"
                                                << "12345" << red;
    QTest::newRow("created empty") << ""
                                   << "" << QString();
}

void TestPharmacySelector::testTimeCellColours()
{
    QFETCH(QString, initial);
    QFETCH(QString, shown);
    QFETCH(QString, style);

    const OpenHoursItem item(initial);
    QCOMPARE(item.text(), shown);
    QCOMPARE(item.findChild<QLineEdit*>()->text(), shown);
    QCOMPARE(styleOf(item), style);
}

void TestPharmacySelector::testTimeCellKeys()
{
    OpenHoursItem item(QStringLiteral("08:00"));
    auto* editor = item.findChild<QLineEdit*>();

    editor->clear();
    QCOMPARE(styleOf(item), red);
    QCOMPARE(item.text(), QString());
    // Keys that cannot lead to a time are refused.
    QTest::keyClicks(editor, QStringLiteral("25:30"));
    QCOMPARE(item.text(), QStringLiteral("2:30"));
    QCOMPARE(styleOf(item), white);
}

HALLMUREK_REGISTER_TEST(TestPharmacySelector);
#include "testpharmacyselector.moc"
