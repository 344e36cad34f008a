#include <QSettings>
#include <QSignalSpy>
#include <QtTest>

#include "app/shortcutsdispatcher.h"
#include "support/storedshortcuts.h"
#include "support/testregistry.h"

using Entries = QList<StoredShortcuts::Entry>;

Q_DECLARE_METATYPE(Entries)

namespace
{
StoredShortcuts::Entry entry(const QString& chord, const QString& description)
{
    return {QVariant::fromValue(QKeySequence(chord, QKeySequence::PortableText)), description};
}

// The titles the dispatcher emits for one chord.
QStringList emitted(const QKeySequence& chord)
{
    QSignalSpy spy(ShortcutsDispatcher::instance(), &ShortcutsDispatcher::shortcut);
    ShortcutsDispatcher::instance()->onShortcut(chord);
    QStringList titles;
    for (const QList<QVariant>& arguments : qAsConst(spy)) {
        titles.append(arguments.at(0).toString());
    }
    return titles;
}
} // namespace

class TestShortcutsDispatcher final : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        StoredShortcuts::clear();
    }

    void cleanupTestCase()
    {
        StoredShortcuts::clear();
        ShortcutsDispatcher::createTestInstance();
    }

    void testChordEmitsTheLastBoundTitle_data()
    {
        QTest::addColumn<Entries>("table");
        QTest::addColumn<QKeySequence>("chord");
        QTest::addColumn<QStringList>("titles");

        const Entries dawkowanie{entry("Ctrl+D", "Dawkowanie")};
        QTest::newRow("bound") << dawkowanie << QKeySequence(Qt::CTRL | Qt::Key_D) << QStringList{"Dawkowanie"};
        QTest::newRow("last equal pair wins") << Entries{entry("Ctrl+D", "Dawkowanie"), entry("Ctrl+D", "Skład")}
                                              << QKeySequence(Qt::CTRL | Qt::Key_D) << QStringList{"Skład"};
        QTest::newRow("unbound chord") << dawkowanie << QKeySequence(Qt::CTRL | Qt::Key_K) << QStringList();
        QTest::newRow("plain key of a scan") << dawkowanie << QKeySequence(Qt::Key_5) << QStringList();
        QTest::newRow("bare letter after Ctrl was used up") << dawkowanie << QKeySequence(Qt::Key_D) << QStringList();
        // A key without a name gives an empty chord; a row left empty in the editor must not catch it.
        QTest::newRow("empty chord, empty row")
            << Entries{entry("", "Uwagi"), entry("Ctrl+D", "Dawkowanie")} << QKeySequence() << QStringList();
        QTest::newRow("last pair has no title") << Entries{entry("Ctrl+D", "Dawkowanie"), entry("Ctrl+D", "")}
                                                << QKeySequence(Qt::CTRL | Qt::Key_D) << QStringList();
        QTest::newRow("chord stored as text") << Entries{{QStringLiteral("Ctrl+D"), "Dawkowanie"}}
                                              << QKeySequence(Qt::CTRL | Qt::Key_D) << QStringList{"Dawkowanie"};
        // A value that converts to no key sequence is an empty row, which no chord reaches.
        QTest::newRow("unreadable chord")
            << Entries{{QStringList{"Ctrl", "D"}, "Dawkowanie"}} << QKeySequence(Qt::CTRL | Qt::Key_D) << QStringList();
        QTest::newRow("no table") << Entries() << QKeySequence(Qt::CTRL | Qt::Key_D) << QStringList();
    }

    void testChordEmitsTheLastBoundTitle()
    {
        QFETCH(Entries, table);
        QFETCH(QKeySequence, chord);
        QFETCH(QStringList, titles);
        StoredShortcuts::write(table);
        ShortcutsDispatcher::createTestInstance();

        QCOMPARE(emitted(chord), titles);
    }

    void testShortcutForTakesTheFirstRowWithTheTitle_data()
    {
        QTest::addColumn<QString>("description");
        QTest::addColumn<QKeySequence>("sequence");

        QTest::newRow("first pair wins") << "Dawkowanie" << QKeySequence(Qt::CTRL | Qt::Key_D);
        QTest::newRow("other title") << "Skład" << QKeySequence(Qt::CTRL | Qt::Key_S);
        QTest::newRow("compared exactly") << "dawkowanie" << QKeySequence();
        QTest::newRow("unknown title") << "Uwagi" << QKeySequence();
    }

    void testShortcutForTakesTheFirstRowWithTheTitle()
    {
        QFETCH(QString, description);
        QFETCH(QKeySequence, sequence);
        StoredShortcuts::write(
            Entries{entry("Ctrl+D", "Dawkowanie"), entry("Ctrl+K", "Dawkowanie"), entry("Ctrl+S", "Skład")});
        ShortcutsDispatcher::createTestInstance();

        QCOMPARE(ShortcutsDispatcher::instance()->shortcutFor(description), sequence);
    }

    void testRereadsOnlyWhenAsked_data()
    {
        QTest::addColumn<bool>("byShortcutFor");

        QTest::newRow("chord") << false;
        QTest::newRow("shortcutFor") << true;
    }

    void testRereadsOnlyWhenAsked()
    {
        QFETCH(bool, byShortcutFor);
        StoredShortcuts::write(Entries{entry("Ctrl+D", "Dawkowanie")});
        ShortcutsDispatcher::createTestInstance();
        StoredShortcuts::write(Entries{entry("Ctrl+K", "Dawkowanie")});

        // Without the flag the table in memory stays.
        QCOMPARE(emitted(QKeySequence(Qt::CTRL | Qt::Key_D)), QStringList{"Dawkowanie"});
        QCOMPARE(emitted(QKeySequence(Qt::CTRL | Qt::Key_K)), QStringList());

        StoredShortcuts::setRefreshRequested(true);
        if (byShortcutFor) {
            QCOMPARE(ShortcutsDispatcher::instance()->shortcutFor("Dawkowanie"), QKeySequence(Qt::CTRL | Qt::Key_K));
        } else {
            QCOMPARE(emitted(QKeySequence(Qt::CTRL | Qt::Key_K)), QStringList{"Dawkowanie"});
        }
        QCOMPARE(emitted(QKeySequence(Qt::CTRL | Qt::Key_D)), QStringList());

        // Cleared beside the array, never inside one of its entries.
        QSettings settings;
        QVERIFY(settings.contains("refresh_shortcuts"));
        QCOMPARE(settings.value("refresh_shortcuts").toBool(), false);
        const QStringList keys = settings.allKeys();
        QCOMPARE(keys.filter("refresh_shortcuts"), QStringList{"refresh_shortcuts"});
    }

    void testFirstLoadIsForcedAndClearsTheFlag()
    {
        StoredShortcuts::write(Entries{entry("Ctrl+D", "Dawkowanie")});
        ShortcutsDispatcher::createTestInstance();

        QCOMPARE(emitted(QKeySequence(Qt::CTRL | Qt::Key_D)), QStringList{"Dawkowanie"});
        QVERIFY(QSettings().contains("refresh_shortcuts"));
        QCOMPARE(StoredShortcuts::refreshRequested(), false);
    }
};

HALLMUREK_REGISTER_TEST(TestShortcutsDispatcher);

#include "testshortcutsdispatcher.moc"
