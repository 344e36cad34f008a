#include <QtTest>

#include "support/logcapture.h"
#include "support/testregistry.h"
#include "support/urlcatcher.h"
#include "utils/openweburl.h"

class TestOpenWebUrl final : public QObject
{
    Q_OBJECT

private slots:
    void testOnlyWebAddressesWithHostOpen_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("opened");

        QTest::newRow("https") << "https://promocja.invalid/lato?x=1"
                               << "https://promocja.invalid/lato?x=1";
        QTest::newRow("http") << "http://127.0.0.1:8080/a"
                              << "http://127.0.0.1:8080/a";
        QTest::newRow("scheme in capitals") << "HTTPS://promocja.invalid/"
                                            << "https://promocja.invalid/";
        QTest::newRow("blank in path, tolerant") << "https://promocja.invalid/a b"
                                                 << "https://promocja.invalid/a%20b";
        QTest::newRow("file") << "file:///etc/passwd" << QString();
        QTest::newRow("file with host") << "file://server/share/setup.exe" << QString();
        QTest::newRow("no scheme") << "promocja.invalid/lato" << QString();
        QTest::newRow("http without host") << "http:/lato" << QString();
        QTest::newRow("mailto") << "mailto:apteka@promocja.invalid" << QString();
        QTest::newRow("javascript") << "javascript:alert(1)" << QString();
        QTest::newRow("ftp") << "ftp://promocja.invalid/plik" << QString();
        QTest::newRow("empty") << "" << QString();
    }

    void testOnlyWebAddressesWithHostOpen()
    {
        QFETCH(QString, link);
        QFETCH(QString, opened);
        const UrlCatcher catcher;
        const LogCapture log;

        QCOMPARE(openWebUrl(link), !opened.isNull());

        if (opened.isNull()) {
            QVERIFY(catcher.opened().isEmpty());
            QCOMPARE(log.messages(QtWarningMsg).size(), 1);
        } else {
            QCOMPARE(catcher.opened(), QList<QUrl>{QUrl(opened)});
            QVERIFY(log.messages(QtWarningMsg).isEmpty());
        }
    }
};

HALLMUREK_REGISTER_TEST(TestOpenWebUrl);
#include "testopenweburl.moc"
