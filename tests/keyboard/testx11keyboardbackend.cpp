#include <X11/keysym.h>

#include <QElapsedTimer>
#include <QtTest>

#include "app/keyboard/servertimeunwrapper.h"
#include "app/keyboard/virtualkeys.h"
#include "app/keyboard/x11/x11keyboardbackend.h"
#include "support/testregistry.h"

using Times = QList<qint64>;

class TestX11KeyboardBackend : public QObject
{
    Q_OBJECT

private slots:
    void testKeysyms_data()
    {
        QTest::addColumn<qulonglong>("keysym");
        QTest::addColumn<uint>("virtualKey");
        QTest::addColumn<QString>("name");

        QTest::newRow("digit") << qulonglong(XK_7) << 0x37u << "7";
        QTest::newRow("small letter") << qulonglong(XK_d) << 0x44u << "D";
        QTest::newRow("capital letter") << qulonglong(XK_Z) << 0x5Au << "Z";
        QTest::newRow("keypad digit is no digit") << qulonglong(XK_KP_5) << 0u << "";
        QTest::newRow("keypad digit without Num Lock") << qulonglong(XK_KP_Home) << 0u << "";
        QTest::newRow("Return") << qulonglong(XK_Return) << 0x0Du << "Return";
        QTest::newRow("keypad Enter") << qulonglong(XK_KP_Enter) << 0x0Du << "Return";
        QTest::newRow("Escape") << qulonglong(XK_Escape) << 0x1Bu << "Esc";
        QTest::newRow("left Shift") << qulonglong(XK_Shift_L) << 0xA0u << "Shift";
        QTest::newRow("right Shift") << qulonglong(XK_Shift_R) << 0xA1u << "Shift";
        QTest::newRow("left Ctrl") << qulonglong(XK_Control_L) << 0xA2u << "Ctrl";
        QTest::newRow("right Ctrl") << qulonglong(XK_Control_R) << 0xA3u << "Ctrl";
        QTest::newRow("left Alt") << qulonglong(XK_Alt_L) << 0xA4u << "Alt";
        QTest::newRow("right Alt") << qulonglong(XK_Alt_R) << 0xA5u << "Alt";
        QTest::newRow("AltGr") << qulonglong(XK_ISO_Level3_Shift) << 0xA5u << "Alt";
        QTest::newRow("Page Up") << qulonglong(XK_Prior) << 0x21u << "PgUp";
        QTest::newRow("Down") << qulonglong(XK_Down) << 0x28u << "Down";
        QTest::newRow("Delete") << qulonglong(XK_Delete) << 0x2Eu << "Del";
        QTest::newRow("left Windows") << qulonglong(XK_Super_L) << 0x5Bu << "Meta";
        QTest::newRow("Applications") << qulonglong(XK_Menu) << 0x5Du << "Menu";
        QTest::newRow("keypad Divide") << qulonglong(XK_KP_Divide) << 0x6Fu << "/";
        QTest::newRow("Num Lock") << qulonglong(XK_Num_Lock) << 0x90u << "NumLock";
        QTest::newRow("F5 is named, not coded") << qulonglong(XK_F5) << 0u << "F5";
        QTest::newRow("comma") << qulonglong(XK_comma) << 0u << ",";
        QTest::newRow("space") << qulonglong(XK_space) << 0u << "Space";
        QTest::newRow("no symbol") << qulonglong(0) << 0u << "";
    }
    void testKeysyms()
    {
        QFETCH(qulonglong, keysym);
        QFETCH(uint, virtualKey);
        QFETCH(QString, name);
        QCOMPARE(X11KeyboardBackend::virtualKeyOfKeysym(keysym), virtualKey);
        QCOMPARE(X11KeyboardBackend::nameOfKeysym(keysym), name);
    }

    void testServerTimeUnwrap_data()
    {
        QTest::addColumn<QList<uint>>("times");
        QTest::addColumn<Times>("expected");

        const qint64 wrap = qint64(1) << 32;
        QTest::newRow("steady") << QList<uint>{5, 25, 125} << Times{5, 25, 125};
        QTest::newRow("across the wrap") << QList<uint>{0xFFFFFFF0u, 0x10u, 0x80u}
                                         << Times{0xFFFFFFF0, wrap + 0x10, wrap + 0x80};
        QTest::newRow("a late event from before the wrap") << QList<uint>{0xFFFFFFF0u, 0x10u, 0xFFFFFFFFu, 0x20u}
                                                           << Times{0xFFFFFFF0, wrap + 0x10, wrap - 1, wrap + 0x20};
        QTest::newRow("an event read out of order") << QList<uint>{1000, 990, 1010} << Times{1000, 990, 1010};
        QTest::newRow("twice round") << QList<uint>{0xFFFFFF00u, 0x100u, 0x80000000u, 0xFFFFFF00u, 0x100u}
                                     << Times{0xFFFFFF00, wrap + 0x100, wrap + 0x80000000, wrap + 0xFFFFFF00,
                                              2 * wrap + 0x100};
    }
    void testServerTimeUnwrap()
    {
        QFETCH(QList<uint>, times);
        QFETCH(Times, expected);
        ServerTimeUnwrapper clock;
        Times unwrapped;
        for (const uint time : times) {
            unwrapped.append(clock.unwrap(time));
        }
        QCOMPARE(unwrapped, expected);
    }

    void testBadDisplayFailsAtOnce()
    {
        X11KeyboardBackend backend(":4711");
        QElapsedTimer timer;
        timer.start();
        QVERIFY(!backend.start());
        QVERIFY2(timer.elapsed() < 2000, qPrintable(QString::number(timer.elapsed())));
        QCOMPARE(backend.errorString(), QStringLiteral("cannot open the X display \":4711\""));
    }
};

HALLMUREK_REGISTER_TEST(TestX11KeyboardBackend);
#include "testx11keyboardbackend.moc"
