#include <QSettings>
#include <QUrl>
#include <QtTest>

#include "services/apiurls.h"
#include "support/testregistry.h"

using UrlField = QString ApiUrls::*;
Q_DECLARE_METATYPE(UrlField)

namespace
{
const QStringList baseKeys = {"apiDesktopUrl", "mobileApiUrl",        "imagesUrl",    "homePageUrl",
                              "leafletApiUrl", "refundAttachmentUrl", "chplSearchUrl"};
}

class TestApiUrls final : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void defaultsNeverNameARealHost();
    void addressJoinsSettingAndFixedPath_data();
    void addressJoinsSettingAndFixedPath();
};

void TestApiUrls::cleanup()
{
    QSettings settings;
    for (const QString& key : baseKeys) {
        settings.remove(key);
    }
    settings.sync();
    ApiUrls::reloadForTest();
}

void TestApiUrls::defaultsNeverNameARealHost()
{
    ApiUrls::reloadForTest();
    const ApiUrls& urls = ApiUrls::instance();
    for (const QString& address : {urls.apiDesktopUrl, urls.mobileApiUrl, urls.imagesUrl, urls.homePageUrl,
                                   urls.leafletApiUrl, urls.refundAttachmentUrl, urls.chplSearchUrl}) {
        const QUrl url(address);
        QCOMPARE(url.scheme(), QStringLiteral("https"));
        QVERIFY2(url.host().endsWith(QLatin1String(".invalid")), qPrintable(address));
    }
}

void TestApiUrls::addressJoinsSettingAndFixedPath_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<UrlField>("field");
    QTest::addColumn<QString>("appended");
    QTest::addColumn<QString>("expected");

    QTest::newRow("database download with version")
        << "mobileApiUrl"
        << "http://127.0.0.1:8080" << &ApiUrls::dbGetUrl << "1700000000"
        << "http://127.0.0.1:8080/mobile/check.php?a=get&app=halmurek_desktop&kind=windows&version=2_file_header"
           "&db=1700000000";
    QTest::newRow("database check keeps app and kind")
        << "mobileApiUrl"
        << "http://127.0.0.1:8080" << &ApiUrls::dbInfoUrl << "0"
        << "http://127.0.0.1:8080/mobile/check.php?a=info&app=halmurek&kind=desktop&version=2_file_header&db=0";
    QTest::newRow("trailing slash of setting dropped")
        << "apiDesktopUrl"
        << "https://api.example.test//" << &ApiUrls::appVersionUrl << ""
        << "https://api.example.test/api_desktop/app_version.php?a=version";
    QTest::newRow("installer file name appended as is")
        << "apiDesktopUrl"
        << "https://api.example.test" << &ApiUrls::appVersionFileUrl << "Hallmurek 1.6.6.0.exe"
        << "https://api.example.test/api_desktop/app_version.php?a=file&f=Hallmurek 1.6.6.0.exe";
    QTest::newRow("usage endpoint") << "apiDesktopUrl"
                                    << "https://api.example.test/" << &ApiUrls::usageSearchUrl << ""
                                    << "https://api.example.test/api_desktop/usage/search.php";
    QTest::newRow("image host keeps its trailing slash")
        << "imagesUrl"
        << "https://img.example.test/" << &ApiUrls::imagesUrl << "gif/decision.pdf"
        << "https://img.example.test/imgs/gif/decision.pdf";
    QTest::newRow("leaflet host ends in slash")
        << "leafletApiUrl"
        << "https://leaflets.example.test" << &ApiUrls::leafletApiUrl << "ulotka.pdf"
        << "https://leaflets.example.test/ulotka.pdf";
}

void TestApiUrls::addressJoinsSettingAndFixedPath()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(UrlField, field);
    QFETCH(QString, appended);
    QFETCH(QString, expected);

    QSettings().setValue(key, value);
    ApiUrls::reloadForTest();

    QCOMPARE(ApiUrls::instance().*field + appended, expected);
}

HALLMUREK_REGISTER_TEST(TestApiUrls);
#include "testapiurls.moc"
