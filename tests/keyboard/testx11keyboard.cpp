#include <X11/keysym.h>

#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

#include "app/keyboard/test/testkeyboardbackend.h"
#include "app/keyboardreader.h"
#include "app/shortcutsdispatcher.h"
#include "app/shortcutsettingswindow.h"
#include "sparekeybinding.h"
#include "support/logcapture.h"
#include "support/testregistry.h"
#include "support/xdotool.h"
#include "utils/appsettings.h"

namespace
{
const QString code = QStringLiteral("5901234123457");

QStringList texts(const QSignalSpy& spy)
{
    QStringList values;
    for (const QList<QVariant>& signal : spy) {
        const QVariant value = signal.at(0);
        values.append(value.canConvert<QKeySequence>() && value.userType() == qMetaTypeId<QKeySequence>()
                          ? value.value<QKeySequence>().toString(QKeySequence::PortableText)
                          : value.toString());
    }
    return values;
}
} // namespace

class TestX11Keyboard : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // The platform is xcb here: the reader hears the X server through its own back end.
        LogCapture log;
        KeyboardReader::createTestInstance();
        QVERIFY2(!log.anyStartsWith("Global keyboard unavailable"), qPrintable(log.messages().join('\n')));
    }

    void testFastCodeIsRead()
    {
        QSignalSpy readings(KeyboardReader::instance(), &KeyboardReader::newReading);
        XDOTOOL("type", "--delay", "20", code);
        QVERIFY(readings.count() == 1 || readings.wait());
        QCOMPARE(texts(readings), QStringList{code});
    }

    void testSlowTypingIsNoReading()
    {
        QSignalSpy readings(KeyboardReader::instance(), &KeyboardReader::newReading);
        XDOTOOL("type", "--delay", "300", "1234567890123");
        XDOTOOL("type", "--delay", "20", code);
        QVERIFY(readings.count() == 1 || readings.wait());
        QCOMPARE(texts(readings), QStringList{code});
    }

    void testNothingIsHeardBeforeTheReaderExists()
    {
        KeyboardReader::setBackendForTest(new TestKeyboardBackend);
        KeyboardReader::createTestInstance();
        XDOTOOL("type", "--delay", "20", "4006381333931");

        KeyboardReader::createTestInstance();
        QSignalSpy readings(KeyboardReader::instance(), &KeyboardReader::newReading);
        XDOTOOL("type", "--delay", "20", code);
        QVERIFY(readings.count() == 1 || readings.wait());
        QCOMPARE(texts(readings), QStringList{code});
    }

    void testChordAndEscape_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QStringList>("chords");
        QTest::addColumn<int>("escapes");

        // Keys in the order a person presses them ("xdotool key ctrl+d" lets Ctrl go before D, which makes the
        // chord a bare "D"). xdotool sends the release of a modifier it pressed twice; a modifier's own
        // release, like a key without a name, is written back as "".
        QTest::newRow("Ctrl+D") << QStringList{"keydown", "ctrl", "key", "d", "keyup", "ctrl"}
                                << QStringList{"Ctrl+D", "", ""} << 0;
        QTest::newRow("Shift+Ctrl+Alt+B")
            << QStringList{"keydown", "shift", "keydown", "ctrl",  "keydown", "alt",   "key",
                           "b",       "keyup", "alt",     "keyup", "ctrl",    "keyup", "shift"}
            << QStringList{"Ctrl+Alt+Shift+B", "", "", "", "", "", ""} << 0;
        QTest::newRow("Ctrl let go before D") << QStringList{"key", "ctrl+d"} << QStringList{"", "", "D"} << 0;
        QTest::newRow("Escape") << QStringList{"key", "Escape"} << QStringList{"Esc"} << 1;
        QTest::newRow("F5") << QStringList{"key", "F5"} << QStringList{"F5"} << 0;
        // xdotool reaches the keypad digit through Num Lock.
        QTest::newRow("keypad 5") << QStringList{"key", "KP_5"} << QStringList{"NumLock", ""} << 0;
    }
    void testChordAndEscape()
    {
        QFETCH(QStringList, keys);
        QFETCH(QStringList, chords);
        QFETCH(int, escapes);

        KeyboardReader* reader = KeyboardReader::instance();
        QSignalSpy heard(reader, &KeyboardReader::shortcut);
        QSignalSpy escaped(reader, &KeyboardReader::escape);
        const QByteArray failure = xdotool(keys);
        QVERIFY2(failure.isEmpty(), failure.constData());
        QTRY_COMPARE(texts(heard), chords);
        QCOMPARE(texts(heard), chords);
        QCOMPARE(escaped.count(), escapes);
        QVERIFY(!reader->isModifierPressed());
    }

    void testChangedLayoutIsReadAgain()
    {
        QSignalSpy heard(KeyboardReader::instance(), &KeyboardReader::shortcut);
        SpareKeyBinding binding(XK_eacute);
        QVERIFY(binding.isBound());
        XDOTOOL("key", "eacute");
        QTRY_COMPARE(texts(heard), QStringList{QString(QChar(0xC9))});
    }

    void testCtrlDOpensDawkowanie()
    {
        AppSettings::storeSectionShortcuts(ShortcutSettingsWindow::defaultShortcuts());
        ShortcutsDispatcher::createTestInstance();
        connect(KeyboardReader::instance(), &KeyboardReader::shortcut, ShortcutsDispatcher::instance(),
                &ShortcutsDispatcher::onShortcut, Qt::QueuedConnection);
        QSignalSpy sections(ShortcutsDispatcher::instance(), &ShortcutsDispatcher::shortcut);
        XDOTOOL("keydown", "ctrl", "key", "d", "keyup", "ctrl");
        QVERIFY(sections.wait());
        // The releases of Ctrl that follow match no row.
        QTRY_COMPARE(texts(sections), QStringList{"Dawkowanie"});
    }

    void testActiveWindowStaysActiveAndGetsTheKeys()
    {
        QLineEdit edit;
        edit.setWindowTitle("Inny program");
        edit.show();
        edit.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&edit));

        QSignalSpy heard(KeyboardReader::instance(), &KeyboardReader::shortcut);
        XDOTOOL("type", "--delay", "20", "abc");
        QTRY_COMPARE(edit.text(), QStringLiteral("abc"));
        QTRY_COMPARE(texts(heard), (QStringList{"A", "B", "C"}));
        QVERIFY(edit.isActiveWindow());

        QCOMPARE(xdotoolFocusedWindow(), qulonglong(edit.winId()));
    }
};

HALLMUREK_REGISTER_TEST(TestX11Keyboard);
#include "testx11keyboard.moc"
