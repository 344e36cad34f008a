#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "app/contact.h"
#include "app/databaseinfo.h"
#include "app/mainwindow.h"
#include "support/mainwindowfixture.h"
#include "support/testregistry.h"
#include "support/timezone.h"

namespace
{
template <typename Window> QList<Window*> windowsOf()
{
    QList<Window*> found;
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        if (auto* typed = qobject_cast<Window*>(window)) {
            found.append(typed);
        }
    }
    return found;
}

QString labelText(QWidget* window, const char* name)
{
    auto* label = window->findChild<QLabel*>(name);
    return label ? label->text() : QStringLiteral("(no label)");
}
} // namespace

class TestInformationWindows final : public QObject
{
    Q_OBJECT

private slots:
    void testDatabaseInfoShowsTheCfgValues_data()
    {
        // A null text leaves the row out.
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("listDate");
        QTest::addColumn<QString>("shownVersion");

        // 23:00 UTC, already the next day in Warsaw.
        QTest::newRow("local date") << "1514761200"
                                    << "2018-01-05"
                                    << "2018-01-01";
        // 22:30 UTC, already the next day in Warsaw only with summer time.
        QTest::newRow("summer time") << "1530397800"
                                     << "2018-07-01"
                                     << "2018-07-01";
        QTest::newRow("not a number") << "wersja 7"
                                      << "2024-07-01"
                                      << "1970-01-01";
        QTest::newRow("missing") << QString() << QString() << "1970-01-01";
    }

    void testDatabaseInfoShowsTheCfgValues()
    {
        QFETCH(QString, version);
        QFETCH(QString, listDate);
        QFETCH(QString, shownVersion);
        const TimeZone zone("Europe/Warsaw");
        MainWindowFixture fixture;
        if (!version.isNull()) {
            QVERIFY(fixture.folder().execute("INSERT INTO cfg (key, val) VALUES ('data_version', ?)", {version}));
        }
        if (!listDate.isNull()) {
            QVERIFY(fixture.folder().execute("INSERT INTO cfg (key, val) VALUES ('list_date', ?)", {listDate}));
        }
        fixture.build().display();

        fixture.action("actionInfo")->trigger();

        const QList<DatabaseInfo*> windows = windowsOf<DatabaseInfo>();
        QCOMPARE(windows.size(), 1);
        DatabaseInfo* info = windows.first();
        QVERIFY(info->isVisible());
        QVERIFY(info->parent() == nullptr);
        QCOMPARE(info->windowTitle(), QStringLiteral("Informacje o bazie danych"));
        QCOMPARE(labelText(info, "dbVersion"), shownVersion);
        QCOMPARE(labelText(info, "refundDate"), listDate.isNull() ? QString() : listDate);

        // "Ok" only hides it, for the next request.
        info->findChild<QPushButton*>("pushButton")->click();
        QVERIFY(info->isHidden());
        QCOMPARE(windowsOf<DatabaseInfo>().size(), 1);
    }

    void testDatabaseInfoIsOneWindowWithTheLatestValues()
    {
        const TimeZone zone("Europe/Warsaw");
        DatabaseInfo::showInfo("1514761200", "2018-01-05");
        DatabaseInfo::showInfo("1700000000", "2023-11-01");

        const QList<DatabaseInfo*> windows = windowsOf<DatabaseInfo>();
        QCOMPARE(windows.size(), 1);
        QVERIFY(windows.first()->isVisible());
        QCOMPARE(labelText(windows.first(), "dbVersion"), QStringLiteral("2023-11-14"));
        QCOMPARE(labelText(windows.first(), "refundDate"), QStringLiteral("2023-11-01"));
        windows.first()->close();
    }

    void testContactIsOneWindow()
    {
        MainWindowFixture fixture;
        fixture.build().display();

        fixture.action("actionKontakt")->trigger();
        fixture.action("actionKontakt")->trigger();

        const QList<Contact*> windows = windowsOf<Contact>();
        QCOMPARE(windows.size(), 1);
        Contact* contact = windows.first();
        QVERIFY(contact->isVisible());
        QVERIFY(contact->parent() == nullptr);
        QCOMPARE(contact->windowTitle(), QStringLiteral("Kontakt"));
        QCOMPARE(contact->size(), QSize(500, 350));
        QTRY_VERIFY(contact->isActiveWindow());
        const QPixmap picture = contact->findChild<QLabel*>("label")->pixmap(Qt::ReturnByValue);
        QCOMPARE(picture.size(), QSize(500, 350));
        contact->close();
    }
};

HALLMUREK_REGISTER_TEST(TestInformationWindows);
#include "testinformationwindows.moc"
