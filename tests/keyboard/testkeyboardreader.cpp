#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

#include "app/keyboard/test/testkeyboardbackend.h"
#include "app/keyboard/virtualkeys.h"
#include "app/keyboardreader.h"
#include "app/shortcutsettingswindow.h"
#include "support/keyboardscript.h"
#include "support/logcapture.h"
#include "support/testregistry.h"

Q_DECLARE_METATYPE(KeyboardScript)

namespace
{
const QString code = QStringLiteral("5901234123457");

// The chords of typed keys: one per key-up, each the key itself.
QStringList each(const QString& keys)
{
    QStringList chords;
    for (const QChar key : keys) {
        chords.append(QString(key.toUpper()));
    }
    return chords;
}

QStringList repeated(const QString& chord, int times)
{
    QStringList chords;
    for (int i = 0; i < times; ++i) {
        chords.append(chord);
    }
    return chords;
}
} // namespace

class TestKeyboardReader : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_backend = installTestKeyboard();
    }

    // Chords as Qt writes them back; a modifier's own key-up ("Ctrl") parses to the empty sequence.
    void testTimedSequences_data()
    {
        using namespace VirtualKey;
        QTest::addColumn<KeyboardScript>("script");
        QTest::addColumn<QStringList>("readings");
        QTest::addColumn<QStringList>("chords");
        QTest::addColumn<int>("escapes");
        QTest::addColumn<bool>("modifierHeld");

        QTest::newRow("13 digits 20 ms apart")
            << KeyboardScript().type(code, 20) << QStringList{code} << each(code) << 0 << false;
        QTest::newRow("gap of 100 ms keeps") << KeyboardScript().type(code.left(12), 20).type(code.right(1), 100)
                                             << QStringList{code} << each(code) << 0 << false;
        QTest::newRow("gap of 101 ms starts anew")
            << KeyboardScript().type(code.left(12), 20).type(code.right(1), 101).type("123456789012", 20)
            << QStringList{"7123456789012"} << each(code + "123456789012") << 0 << false;
        QTest::newRow("6, pause 150, 7") << KeyboardScript().type("590123", 20).type("4123457", 150) << QStringList()
                                         << each(code) << 0 << false;
        QTest::newRow("14 digits, then 12 more")
            << KeyboardScript().type(code + "8", 20).type("901234567890", 20) << QStringList{code, "8901234567890"}
            << each(code + "8901234567890") << 0 << false;
        QTest::newRow("8 and Return") << KeyboardScript().type("59012341", 20).tap(Return).type("23457", 20)
                                      << QStringList() << each("59012341") + QStringList{"Return"} + each("23457") << 0
                                      << false;
        QTest::newRow("a letter inside restarts the clock")
            << KeyboardScript().type("590123", 20).type("X", 90).type("4123457", 90) << QStringList{code}
            << each("590123X4123457") << 0 << false;
        QTest::newRow("Shift held: digits not collected")
            << KeyboardScript().press(LeftShift).press(Digit0 + 5).press(Digit0 + 9).release(LeftShift) << QStringList()
            << QStringList{""} << 0 << false;
        QTest::newRow("a chord used up Shift: later digits collected")
            << KeyboardScript().press(LeftShift).type("8" + code, 20) << QStringList{code}
            << QStringList{"Shift+8"} + each(code) << 0 << false;
        QTest::newRow("keypad digits never")
            << KeyboardScript().tap(0x65).tap(0x69).tap(0x60) << QStringList() << QStringList{"", "", ""} << 0 << false;
        KeyboardScript repeats;
        for (int i = 0; i < 13; ++i) {
            repeats.wait(33).press(Digit0 + 7);
        }
        QTest::newRow("13 repeats of a held digit")
            << repeats.release(Digit0 + 7) << QStringList{"7777777777777"} << QStringList{"7"} << 0 << false;
        QTest::newRow("Ctrl+B, Ctrl up, D")
            << KeyboardScript().press(LeftControl).tap(A + 1).release(LeftControl).tap(A + 3) << QStringList()
            << QStringList{"Ctrl+B", "", "D"} << 0 << false;
        QTest::newRow("Ctrl still held after its chord: D bare")
            << KeyboardScript().press(RightControl).tap(A + 1).tap(A + 3) << QStringList() << QStringList{"Ctrl+B", "D"}
            << 0 << false;
        QTest::newRow("Ctrl held") << KeyboardScript().press(LeftControl) << QStringList() << QStringList() << 0
                                   << true;
        QTest::newRow("Shift+Ctrl+Alt+B")
            << KeyboardScript().press(LeftAlt).press(RightShift).press(LeftControl).tap(A + 1).release(LeftAlt)
            << QStringList() << QStringList{"Ctrl+Alt+Shift+B", ""} << 0 << false;
        QTest::newRow("Alt alone") << KeyboardScript().press(RightAlt).release(RightAlt) << QStringList()
                                   << QStringList{""} << 0 << false;
        QTest::newRow("a digit's key-up")
            << KeyboardScript().tap(Digit0 + 5) << QStringList() << QStringList{"5"} << 0 << false;
        QTest::newRow("Escape") << KeyboardScript().press(Escape).release(Escape) << QStringList() << QStringList{"Esc"}
                                << 1 << false;
        QTest::newRow("halves ten minutes apart, delivered at once")
            << KeyboardScript().type("590123", 20).wait(10 * 60 * 1000).type("4123457", 20) << QStringList()
            << each(code) << 0 << false;
    }
    void testTimedSequences()
    {
        QFETCH(KeyboardScript, script);
        QFETCH(QStringList, readings);
        QFETCH(QStringList, chords);
        QFETCH(int, escapes);
        QFETCH(bool, modifierHeld);

        KeyboardReader* reader = KeyboardReader::instance();
        QSignalSpy readingSpy(reader, &KeyboardReader::newReading);
        QSignalSpy escapeSpy(reader, &KeyboardReader::escape);
        QStringList heard;
        connect(reader, &KeyboardReader::shortcut, this,
                [&heard](const QKeySequence& chord) { heard.append(chord.toString(QKeySequence::PortableText)); });

        script.playOn(m_backend);

        QStringList read;
        for (const QList<QVariant>& signal : readingSpy) {
            read.append(signal.at(0).toString());
        }
        QCOMPARE(read, readings);
        QCOMPARE(heard, chords);
        QCOMPARE(escapeSpy.count(), escapes);
        QCOMPARE(reader->isModifierPressed(), modifierHeld);
    }

    void testLogsOnlyReadingsAndEscape()
    {
        LogCapture log;
        KeyboardScript()
            .press(VirtualKey::LeftShift)
            .type("secret", 20)
            .release(VirtualKey::LeftShift)
            .type(code, 20)
            .tap(VirtualKey::Escape)
            .playOn(m_backend);
        QCOMPARE(log.messages(), (QStringList{"New keyboard scanner reading : " + code, "Escape pressed"}));
    }

    void testFocusedLineEditIsEmptyAtReading()
    {
        QLineEdit edit;
        edit.setText("59012");
        edit.show();
        edit.activateWindow();
        edit.setFocus();
        QVERIFY(QTest::qWaitForWindowActive(&edit));
        QTRY_COMPARE(QApplication::focusWidget(), &edit);

        QStringList textsAtReading;
        connect(KeyboardReader::instance(), &KeyboardReader::newReading, this,
                [&] { textsAtReading.append(edit.text()); });
        KeyboardScript().type(code, 20).playOn(m_backend);
        QCOMPARE(textsAtReading, QStringList{QString()});
    }

    void testCtrlBIsTheDefaultChord()
    {
        QList<QKeySequence> chords;
        connect(KeyboardReader::instance(), &KeyboardReader::shortcut, this,
                [&chords](const QKeySequence& chord) { chords.append(chord); });
        KeyboardScript().press(VirtualKey::LeftControl).tap(VirtualKey::A + 1).playOn(m_backend);
        const SectionShortcut first = ShortcutSettingsWindow::defaultShortcuts().first();
        QCOMPARE(first.description, QStringLiteral("Bezpieczeństwo stosowania"));
        QCOMPARE(chords, QList<QKeySequence>{first.sequence});
    }

    void testOffscreenHasNoGlobalKeyboard()
    {
        LogCapture log;
        KeyboardReader::createTestInstance();
        KeyboardReader* reader = KeyboardReader::instance();
        QCOMPARE(log.messages(QtWarningMsg),
                 QStringList{"Global keyboard unavailable: the Qt platform \"offscreen\" is not X11"});
        QVERIFY(!reader->isModifierPressed());
    }

    void testStartsItsBackEnd()
    {
        QVERIFY(m_backend->isStarted());
        QCOMPARE(m_backend->parent(), KeyboardReader::instance());
    }

private:
    TestKeyboardBackend* m_backend = nullptr;
};

HALLMUREK_REGISTER_TEST(TestKeyboardReader);
#include "testkeyboardreader.moc"
