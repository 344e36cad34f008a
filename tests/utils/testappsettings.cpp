#include <QSettings>
#include <QUrl>
#include <QtTest>

#include "support/testregistry.h"
#include "utils/appsettings.h"

class TestAppSettings : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        QSettings().clear();
    }

    void testFreshProgramTalksToNoRealHost()
    {
        const QStringList origins = {AppSettings::apiDesktopOrigin(), AppSettings::mobileApiOrigin(),
                                     AppSettings::imagesOrigin(),     AppSettings::homePageOrigin(),
                                     AppSettings::leafletApiOrigin(), AppSettings::refundAttachmentOrigin(),
                                     AppSettings::chplSearchOrigin()};
        for (const QString& origin : origins) {
            const QUrl url(origin);
            QCOMPARE(url.scheme(), QStringLiteral("https"));
            QVERIFY2(url.host().endsWith(QLatin1String(".invalid")), qPrintable(origin));
            QVERIFY(!origin.endsWith('/'));
        }
        QVERIFY(AppSettings::sentryDsn().isEmpty());
        QVERIFY(AppSettings::installerPublicKey().isEmpty());
    }

    void testOriginsDropTrailingSlashes_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("origin");
        QTest::newRow("plain") << "http://127.0.0.1:8080"
                               << "http://127.0.0.1:8080";
        QTest::newRow("one slash") << "http://127.0.0.1:8080/"
                                   << "http://127.0.0.1:8080";
        QTest::newRow("two slashes") << "http://127.0.0.1:8080//"
                                     << "http://127.0.0.1:8080";
        QTest::newRow("blanks around") << " http://127.0.0.1/ "
                                       << "http://127.0.0.1";
    }

    void testOriginsDropTrailingSlashes()
    {
        QFETCH(QString, stored);
        QFETCH(QString, origin);
        QSettings().setValue("apiDesktopUrl", stored);
        QSettings().setValue("homePageUrl", stored);

        QCOMPARE(AppSettings::apiDesktopOrigin(), origin);
        QCOMPARE(AppSettings::homePageOrigin(), origin);
    }
};

HALLMUREK_REGISTER_TEST(TestAppSettings);
#include "testappsettings.moc"
