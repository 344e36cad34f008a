#include <QKeySequenceEdit>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QtTest>

#include "app/shortcutsdispatcher.h"
#include "app/shortcutsettingswindow.h"
#include "app/shortcutwidget.h"
#include "support/messageboxanswerer.h"
#include "support/storedshortcuts.h"
#include "support/testregistry.h"

namespace
{
const QString white = QStringLiteral("background-color: white;");
const QString red = QStringLiteral("background-color: red;");
const QString clashText = QStringLiteral("Przypisane skróty nie mogą się powtarzać");

QStringList allWhite(int rows)
{
    return QVector<QString>(rows, white).toList();
}

QKeySequence ctrl(Qt::Key key)
{
    return QKeySequence(Qt::CTRL | key);
}

// "title=chord" per row, so that a failure shows the rows.
QStringList texts(const SectionShortcuts& shortcuts)
{
    QStringList lines;
    for (const SectionShortcut& shortcut : shortcuts) {
        lines.append(shortcut.description + "=" + shortcut.sequence.toString(QKeySequence::PortableText));
    }
    return lines;
}

SectionShortcuts shownRows(const ShortcutSettingsWindow& window)
{
    SectionShortcuts rows;
    const auto widgets = window.rows();
    for (const ShortcutWidget* row : widgets) {
        rows.append({row->keySequence(), row->findChild<QLabel*>("label")->text()});
    }
    return rows;
}

QKeySequenceEdit* editor(const ShortcutSettingsWindow& window, int row)
{
    return window.rows().at(row)->findChild<QKeySequenceEdit*>("sequence");
}

QStringList colours(const ShortcutSettingsWindow& window)
{
    QStringList styles;
    for (int i = 0; i < window.rows().size(); ++i) {
        styles.append(editor(window, i)->styleSheet());
    }
    return styles;
}

void click(const ShortcutSettingsWindow& window, const char* button)
{
    window.findChild<QPushButton*>(button)->click();
}

const SectionShortcuts customTable{
    {ctrl(Qt::Key_S), "Skład"}, {ctrl(Qt::Key_D), "Dawkowanie"}, {ctrl(Qt::Key_Z), "Uwagi"}};
} // namespace

class TestShortcutSettingsWindow final : public QObject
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

    void testFirstOpeningStoresTheDefaults()
    {
        // Written out by key code here too: parsed text would follow the keyboard layout.
        const SectionShortcuts defaults{
            {ctrl(Qt::Key_B), "Bezpieczeństwo stosowania"},
            {ctrl(Qt::Key_H), "Ciąża i laktacja"},
            {ctrl(Qt::Key_D), "Dawkowanie"},
            {ctrl(Qt::Key_J), "Działanie"},
            {ctrl(Qt::Key_R), "Działanie i zastosowanie"},
            {ctrl(Qt::Key_N), "Działania niepożądane"},
            {ctrl(Qt::Key_I), "Interakcje"},
            {ctrl(Qt::Key_Q), "Opis"},
            {ctrl(Qt::Key_O), "Ostrzeżenia specjalne / Środki ostrożności"},
            {ctrl(Qt::Key_P), "Przeciwwskazania"},
            {ctrl(Qt::Key_K), "Przedawkowanie"},
            {ctrl(Qt::Key_S), "Skład"},
            {ctrl(Qt::Key_T), "Sposób stosowania"},
            {ctrl(Qt::Key_U), "Uwagi"},
            {ctrl(Qt::Key_E), "Właściwości"},
            {ctrl(Qt::Key_W), "Wskazania"},
            {ctrl(Qt::Key_L), "Zalecenia do stosowania"},
            {ctrl(Qt::Key_A), "Zastosowanie"},
        };
        ShortcutsDispatcher::createTestInstance();
        ShortcutSettingsWindow window;

        QCOMPARE(texts(shownRows(window)), texts(defaults));
        QCOMPARE(texts(StoredShortcuts::read()), texts(defaults));
        QCOMPARE(StoredShortcuts::read(), defaults);
        QCOMPARE(StoredShortcuts::refreshRequested(), true);
        QCOMPARE(colours(window), allWhite(18));
        // The dispatcher built before the window already answers with the stored defaults.
        QCOMPARE(ShortcutsDispatcher::instance()->shortcutFor("Dawkowanie"), ctrl(Qt::Key_D));
    }

    void testOpeningListsTheStoredRowsUntouched()
    {
        StoredShortcuts::write(customTable);
        const QVariantMap before = StoredShortcuts::snapshot();
        ShortcutSettingsWindow window;

        QCOMPARE(texts(shownRows(window)), texts(customTable));
        QCOMPARE(StoredShortcuts::snapshot(), before);
        QCOMPARE(window.windowTitle(), QStringLiteral("Skróty klawiaturowe"));
        QCOMPARE(window.windowModality(), Qt::ApplicationModal);
        QCOMPARE(window.rows().first()->size(), QSize(253, 41));
    }

    void testClashBlocksSavingUntilMended()
    {
        StoredShortcuts::write(customTable);
        const QVariantMap before = StoredShortcuts::snapshot();
        ShortcutSettingsWindow window;
        window.show();
        editor(window, 2)->setKeySequence(ctrl(Qt::Key_D));
        // Colours change only on "Zapisz".
        QCOMPARE(colours(window), allWhite(3));

        MessageBoxAnswerer answerer("Ok");
        click(window, "ok");
        QVERIFY(answerer.answered());
        QCOMPARE(answerer.boxText(), clashText);
        QCOMPARE(answerer.boxTitle(), QString());
        QCOMPARE(answerer.boxButtons(), QStringList{"Ok"});
        QCOMPARE(answerer.answeredRole(), QMessageBox::YesRole);
        QCOMPARE(colours(window), (QStringList{white, red, red}));
        QCOMPARE(StoredShortcuts::snapshot(), before);
        QVERIFY(window.isVisible());

        editor(window, 2)->setKeySequence(ctrl(Qt::Key_K));
        click(window, "ok");
        QCOMPARE(colours(window), allWhite(3));
        const SectionShortcuts saved{customTable.at(0), customTable.at(1), {ctrl(Qt::Key_K), "Uwagi"}};
        QCOMPARE(texts(StoredShortcuts::read()), texts(saved));
        QCOMPARE(StoredShortcuts::refreshRequested(), true);
        QVERIFY(!window.isVisible());
    }

    void testEmptyChordsClash_data()
    {
        QTest::addColumn<QList<int>>("emptied");
        QTest::addColumn<bool>("clash");
        QTest::addColumn<QStringList>("styles");

        QTest::newRow("one empty row") << QList<int>{1} << false << QStringList{white, white, white};
        QTest::newRow("two empty rows") << QList<int>{0, 2} << true << QStringList{red, white, red};
    }

    void testEmptyChordsClash()
    {
        QFETCH(QList<int>, emptied);
        QFETCH(bool, clash);
        QFETCH(QStringList, styles);
        StoredShortcuts::write(customTable);
        ShortcutSettingsWindow window;
        for (int row : emptied) {
            editor(window, row)->clear();
        }

        QCOMPARE(window.checkDuplicates(), clash);
        QCOMPARE(colours(window), styles);
    }

    void testRowHoldsOneChord()
    {
        StoredShortcuts::write(SectionShortcuts{
            {QKeySequence(Qt::CTRL | Qt::Key_D, Qt::CTRL | Qt::Key_K), "Dawkowanie"}, {ctrl(Qt::Key_S), "Skład"}});
        ShortcutSettingsWindow window;
        window.show();
        QCOMPARE(window.rows().at(0)->keySequence(), ctrl(Qt::Key_D));

        // Whatever an editor reports is cut to its first chord.
        editor(window, 1)->setKeySequence(QKeySequence(Qt::ALT | Qt::Key_U, Qt::Key_X));
        QCOMPARE(window.rows().at(1)->keySequence(), QKeySequence(Qt::ALT | Qt::Key_U));
        // Typed chords are reported together once the pharmacist stops typing.
        QSignalSpy finished(editor(window, 1), &QKeySequenceEdit::editingFinished);
        QTest::keyClick(editor(window, 1), Qt::Key_J, Qt::ControlModifier);
        QTest::keyClick(editor(window, 1), Qt::Key_M, Qt::ControlModifier);
        QVERIFY(finished.wait());
        QCOMPARE(window.rows().at(1)->keySequence(), ctrl(Qt::Key_J));

        click(window, "ok");
        const SectionShortcuts stored = StoredShortcuts::read();
        QCOMPARE(stored.size(), 2);
        QCOMPARE(stored.at(0).sequence, ctrl(Qt::Key_D));
        QCOMPARE(stored.at(1).sequence, ctrl(Qt::Key_J));
    }

    void testDefaultsAreStoredOnlyBySaving_data()
    {
        QTest::addColumn<bool>("save");

        QTest::newRow("Zamknij") << false;
        QTest::newRow("Zapisz") << true;
    }

    void testDefaultsAreStoredOnlyBySaving()
    {
        QFETCH(bool, save);
        // Longer than the defaults, so that a save must drop the entries beyond them.
        SectionShortcuts stored;
        for (int i = 0; i < 20; ++i) {
            stored.append({QKeySequence(Qt::ALT | (Qt::Key_A + i)), QString("Sekcja %1").arg(i)});
        }
        StoredShortcuts::write(stored);
        const QVariantMap before = StoredShortcuts::snapshot();
        ShortcutSettingsWindow window;
        window.show();

        click(window, "defaultValues");
        QCOMPARE(texts(shownRows(window)), texts(ShortcutSettingsWindow::defaultShortcuts()));
        click(window, save ? "ok" : "close");

        QVERIFY(!window.isVisible());
        if (save) {
            QCOMPARE(texts(StoredShortcuts::read()), texts(ShortcutSettingsWindow::defaultShortcuts()));
            QVERIFY(QSettings().allKeys().filter("shortcuts/19/").isEmpty());
            QCOMPARE(StoredShortcuts::refreshRequested(), true);
        } else {
            QCOMPARE(StoredShortcuts::snapshot(), before);
        }
    }

    void testNextChordUsesTheSavedTable()
    {
        StoredShortcuts::write(customTable);
        ShortcutsDispatcher::createTestInstance();
        ShortcutSettingsWindow window;
        window.show();
        editor(window, 1)->setKeySequence(ctrl(Qt::Key_G));
        click(window, "ok");

        QSignalSpy spy(ShortcutsDispatcher::instance(), &ShortcutsDispatcher::shortcut);
        ShortcutsDispatcher::instance()->onShortcut(ctrl(Qt::Key_G));
        ShortcutsDispatcher::instance()->onShortcut(ctrl(Qt::Key_D));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("Dawkowanie"));
    }
};

HALLMUREK_REGISTER_TEST(TestShortcutSettingsWindow);

#include "testshortcutsettingswindow.moc"
