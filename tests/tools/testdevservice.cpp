#include <memory>

#include <sodium.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include "db/database.h"
#include "db/databaseupdater.h"
#include "db/drugqueries.h"
#include "db/recipequeries.h"
#include "services/apiurls.h"
#include "services/programupdater.h"
#include "support/devservicerun.h"
#include "support/tempprogramfolder.h"
#include "support/testregistry.h"
#include "utils/pdfdownloader.h"
#include "utils/programfolder.h"

namespace
{
constexpr int startTimeoutMs = 30000;
constexpr int answerTimeoutMs = 30000;
const QString sampleDataVersion = QStringLiteral("1719792000");

struct Answer
{
    int status = 0; // 0: no answer
    QByteArray body;
};

Answer fetch(QNetworkAccessManager& network, const QString& url, const QByteArray& postBody = QByteArray())
{
    QNetworkRequest request{QUrl(url)};
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    std::unique_ptr<QNetworkReply> reply(postBody.isNull() ? network.get(request) : network.post(request, postBody));
    QSignalSpy finished(reply.get(), &QNetworkReply::finished);
    if (!finished.wait(answerTimeoutMs)) {
        return {};
    }
    return {reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll()};
}
} // namespace

class TestDevService final : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        QSettings().clear();
        ApiUrls::reloadForTest();
    }

    void testUpdaterRunsToReplacedDatabase_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<bool>("updateAvailable");
        QTest::addColumn<bool>("refundUpdate");
        QTest::addColumn<QString>("dataVersion");
        QTest::addColumn<QString>("listDate");

        QTest::newRow("everything current") << QStringList() << false << false << sampleDataVersion << "2024-07-01";
        QTest::newRow("newer data") << QStringList{"--newer-data"} << true << false << "1719878400"
                                    << "2024-07-01";
        QTest::newRow("newer refund list")
            << QStringList{"--newer-refund"} << true << true << sampleDataVersion << "2024-07-02";
    }

    void testUpdaterRunsToReplacedDatabase()
    {
        QFETCH(QStringList, options);
        QFETCH(bool, updateAvailable);
        QFETCH(bool, refundUpdate);
        QFETCH(QString, dataVersion);
        QFETCH(QString, listDate);

        TempProgramFolder folder(TempProgramFolder::Schema::Typed, {QStringLiteral(HALLMUREK_DATA_DIR "/sample.sql")});
        QVERIFY2(folder.isValid(), qPrintable(folder.errorString()));
        DevServiceRun service;
        QVERIFY(service.start(options));
        service.applySettings();

        DatabaseUpdater updater;
        updater.setLocalVersion(Database::getDataVersion());
        QSignalSpy checked(&updater, &DatabaseUpdater::checked);
        QSignalSpy downloaded(&updater, &DatabaseUpdater::downloaded);
        QSignalSpy replaced(&updater, &DatabaseUpdater::replaced);
        QSignalSpy failed(&updater, &DatabaseUpdater::error);
        updater.check();
        QVERIFY(checked.wait(answerTimeoutMs));
        QCOMPARE(updater.isUpdateAvailable(), updateAvailable);
        QCOMPARE(updater.isRefundUpdate(), refundUpdate);
        if (updateAvailable) {
            updater.download();
            QVERIFY(downloaded.wait(answerTimeoutMs));
            Database::close();
            updater.replaceDatabase(folder.drugDatabasePath());
            QVERIFY(replaced.wait(answerTimeoutMs));
        }
        QCOMPARE(failed.count(), 0);
        QCOMPARE(Database::getDataVersion(), dataVersion);
        QCOMPARE(Database::getListDate(), listDate);
        QVERIFY(!Database::getRecipeGroups().isEmpty());
        // The pack only the newer database holds tells which file was swapped in.
        QCOMPARE(Database::getDrugByEan(QStringLiteral("5909996013016")).name() == QLatin1String("Nowalgin"),
                 options.contains(QStringLiteral("--newer-data")));
        QVERIFY(service.output().contains("GET /mobile/check.php?a=info_refund&"));
    }

    void testProgramUpdaterStartsTheSignedInstaller()
    {
        DevServiceRun service;
        QVERIFY(service.start({"--newer-program"}));
        service.applySettings();
        // Started as the program starts it, from a folder with a blank in its name.
        QTemporaryDir root;
        QVERIFY(QDir(root.path()).mkdir("program folder"));
        const QString programFolder = root.path() + "/program folder";
        ProgramFolder::setPathForTest(programFolder);
        int installerExit = -1;
        bool quit = false;
        ProgramUpdater::setStarterForTest([&](const QString& path) {
            installerExit = QProcess::execute(path, {});
            return installerExit == 0;
        });
        ProgramUpdater::setQuitForTest([&] { quit = true; });

        ProgramUpdater updater;
        QSignalSpy oldVersion(&updater, &ProgramUpdater::oldVersion);
        QSignalSpy failed(&updater, &ProgramUpdater::error);
        updater.checkVersion();
        QVERIFY(oldVersion.wait(answerTimeoutMs));
        QCOMPARE(oldVersion.first(), QVariantList({"1.6.5.0", "1.6.6.0"}));
        updater.downloadUpdate();
        QTRY_VERIFY_WITH_TIMEOUT(quit || !failed.isEmpty(), answerTimeoutMs);
        ProgramUpdater::setStarterForTest({});
        ProgramUpdater::setQuitForTest({});
        ProgramFolder::setPathForTest(QString());

        QCOMPARE(failed.count(), 0);
        QCOMPARE(installerExit, 0);
        QVERIFY(QFile::exists(programFolder + "/installer-ran.txt"));
        const QByteArray output = service.output();
        QVERIFY(output.contains("GET /api_desktop/app_version.php?a=file&f=hallmurek-setup-1.6.6.0.sh\n"));
        QVERIFY(output.contains("GET /api_desktop/app_version.php?a=file&f=hallmurek-setup-1.6.6.0.sh.sig\n"));
    }

    void testServedInstallerVerifiesOnlyWithItsKey()
    {
        DevServiceRun service;
        QVERIFY(service.start({"--newer-program"}));
        QNetworkAccessManager network;
        const QString file = service.baseUrl() + "/api_desktop/app_version.php?a=file&f=hallmurek-setup-1.6.6.0.sh";
        const QByteArray installer = fetch(network, file).body;
        const QByteArray signature = fetch(network, file + ".sig").body;
        QCOMPARE(signature.size(), int(crypto_sign_BYTES));
        const QByteArray key = QByteArray::fromBase64(service.settings().value("installerPublicKey").toByteArray());
        QCOMPARE(key.size(), int(crypto_sign_PUBLICKEYBYTES));
        QVERIFY(sodium_init() >= 0);
        const auto verifies = [&](const QByteArray& bytes, const QByteArray& publicKey) {
            return crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(signature.constData()),
                                               reinterpret_cast<const unsigned char*>(bytes.constData()),
                                               static_cast<unsigned long long>(bytes.size()),
                                               reinterpret_cast<const unsigned char*>(publicKey.constData())) == 0;
        };
        QVERIFY(verifies(installer, key));
        // Each run makes its own key pair: another run's key does not verify this run's installer.
        DevServiceRun other;
        QVERIFY(other.start({"--newer-program"}));
        const QByteArray otherKey = QByteArray::fromBase64(other.settings().value("installerPublicKey").toByteArray());
        QVERIFY(!verifies(installer, otherKey));
    }

    void testEndpointAnswers_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QByteArray>("postBody"); // null: a GET
        QTest::addColumn<int>("status");          // 0: never answered
        QTest::addColumn<QByteArray>("answer");   // a part of the answer's body

        const QByteArray report = "{\"app_key\":\"\",\"phrase\":\"apap\"}";
        QTest::newRow("probe") << QStringList() << "/" << QByteArray() << 200 << QByteArray("Hallmurek");
        QTest::newRow("current program") << QStringList() << "/api_desktop/app_version.php?a=version" << QByteArray()
                                         << 200 << QByteArray("1.6.5.0");
        QTest::newRow("data version") << QStringList() << "/mobile/check.php?a=info&db=1" << QByteArray() << 200
                                      << sampleDataVersion.toUtf8();
        QTest::newRow("refund list") << QStringList() << "/mobile/check.php?a=info_refund&db=1" << QByteArray() << 200
                                     << QByteArray("#2024-07-01");
        QTest::newRow("usage report") << QStringList() << "/api_desktop/usage/search.php" << report << 200
                                      << QByteArray("\"status\":\"success\"");
        QTest::newRow("login check") << QStringList() << "/api_desktop/registration/is_login_available.php"
                                     << QByteArray("{\"login\":\"a\"}") << 200
                                     << QByteArray("\"is_available\":\"true\"");
        QTest::newRow("error report") << QStringList() << "/api/1/store/" << QByteArray("{\"message\":\"x\"}") << 200
                                      << QByteArray("{\"id\":\"");
        QTest::newRow("pack photo") << QStringList() << "/mobile/check.php?a=getImage&app=halmurek&kind=desktop&id=3"
                                    << QByteArray() << 200 << QByteArray("[{\"src\":\"iVBORw0KGgo");
        QTest::newRow("no pack photo") << QStringList() << "/mobile/check.php?a=getImage&app=halmurek&kind=desktop&id=4"
                                       << QByteArray() << 200 << QByteArray("[]");
        QTest::newRow("failing photo") << QStringList{"--fail", "image"}
                                       << "/mobile/check.php?a=getImage&app=halmurek&kind=desktop&id=3" << QByteArray()
                                       << 500 << QByteArray();
        QTest::newRow("unknown file") << QStringList() << "/api_desktop/app_version.php?a=file&f=other.sh"
                                      << QByteArray() << 404 << QByteArray();
        QTest::newRow("failing check") << QStringList{"--fail", "probe,info"} << "/mobile/check.php?a=info&db=1"
                                       << QByteArray() << 500 << QByteArray();
        QTest::newRow("failing installer") << QStringList{"--newer-program", "--fail", "installer"}
                                           << "/api_desktop/app_version.php?a=file&f=hallmurek-setup-1.6.6.0.sh"
                                           << QByteArray() << 500 << QByteArray();
        QTest::newRow("silent download") << QStringList{"--silent", "database"}
                                         << "/mobile/check.php?a=get&app=halmurek_desktop&db=1" << QByteArray() << 0
                                         << QByteArray();
        QTest::newRow("failing leaflet") << QStringList{"--fail", "leaflet"} << "/100001_kardiolen.pdf" << QByteArray()
                                         << 500 << QByteArray();
        QTest::newRow("silent decision") << QStringList{"--silent", "decision"} << "/imgs/2024/gif_wstrzymanie_0312.pdf"
                                         << QByteArray() << 0 << QByteArray();
        QTest::newRow("silent list") << QStringList{"--silent", "list", "--silent", "refund"}
                                     << "/api_desktop/app_version.php?a=list" << QByteArray() << 0 << QByteArray();
    }

    void testEndpointAnswers()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, target);
        QFETCH(QByteArray, postBody);
        QFETCH(int, status);
        QFETCH(QByteArray, answer);

        DevServiceRun service;
        QVERIFY(service.start(options));
        QNetworkAccessManager network;
        QNetworkRequest request{QUrl(service.baseUrl() + target)};
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        std::unique_ptr<QNetworkReply> reply(postBody.isNull() ? network.get(request)
                                                               : network.post(request, postBody));
        QSignalSpy finished(reply.get(), &QNetworkReply::finished);
        if (status == 0) {
            // An answered request sent after it shows that the service has had its turn.
            QCOMPARE(fetch(network, service.baseUrl() + "/api_desktop/usage/click.php", "{}").status, 200);
            QCOMPARE(finished.count(), 0);
            QTRY_VERIFY(service.output().contains(target.toUtf8()));
            return;
        }
        QVERIFY(finished.wait(answerTimeoutMs));
        QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), status);
        QVERIFY(reply->readAll().contains(answer));
        QTRY_VERIFY(service.output().contains(target.toUtf8()));
        if (!postBody.isEmpty()) {
            QTRY_VERIFY(service.output().contains(postBody));
        }
    }

    void testServesDocumentsThatRender_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("pages");
        QTest::newRow("leaflet") << "/100001_kardiolen.pdf"
                                 << "100001_kardiolen" << 3;
        QTest::newRow("decision") << "/imgs/2024/gif_wstrzymanie_0312.pdf"
                                  << "gif_wstrzymanie_0312" << 2;
    }

    // Whatever leaflet or decision the program asks for, its page source can show it.
    void testServesDocumentsThatRender()
    {
        QFETCH(QString, target);
        QFETCH(QString, name);
        QFETCH(int, pages);
        DevServiceRun service;
        QVERIFY(service.start({}));
        TempProgramFolder folder(TempProgramFolder::Schema::None);
        PDFDownloader downloader;
        QSignalSpy ready(&downloader, &PageSource::fileReady);
        QSignalSpy failed(&downloader, &PageSource::error);

        downloader.download(service.baseUrl() + target, name, QStringLiteral(".pdf"));

        QTRY_COMPARE_WITH_TIMEOUT(ready.count() + failed.count(), 1, answerTimeoutMs);
        QCOMPARE(ready.count(), 1);
        QCOMPARE(downloader.getPageCount(), pages);
        QVERIFY(!downloader.getPage(pages - 1).isNull());
        QTRY_VERIFY(service.output().contains("GET " + target.toUtf8()));
    }

    void testAcceptsAPhotoUploadAndPrintsItShort()
    {
        DevServiceRun service;
        QVERIFY(service.start({}));
        QNetworkAccessManager network;
        const QByteArray picture(3000, 'p');
        const QByteArray upload = "{\"app_key\":\"\",\"image\":\"" + picture.toBase64() +
                                  "\",\"send_date\":\"2026-03-04 05:06:07\",\"vid\":\"12\"}";

        const Answer answer = fetch(network, service.baseUrl() + "/api_desktop/new_drug_image.php", upload);

        QCOMPARE(answer.status, 200);
        QCOMPARE(QJsonDocument::fromJson(answer.body).object().value("status").toString(), QStringLiteral("success"));
        QTRY_VERIFY(service.output().contains("\"image\":\"<3000 bytes of PNG>\""));
        QVERIFY(service.output().contains("\"vid\":\"12\""));
        QVERIFY(!service.output().contains(picture.toBase64().left(40)));
    }

    void testRefusesUnknownEndpointAndTakenPort()
    {
        DevServiceRun first;
        QVERIFY(first.start({}));
        const QString port = first.baseUrl().section(':', -1);
        for (const QStringList& arguments : {QStringList{"--fail", "everything"}, QStringList{"--port", port}}) {
            QProcess second;
            second.start(QStringLiteral(HALLMUREK_DEVSERVICE_PATH), arguments);
            QVERIFY(second.waitForFinished(startTimeoutMs));
            QCOMPARE(second.exitCode(), 1);
            QVERIFY(second.readAllStandardError().startsWith("devservice: "));
        }
    }
};

HALLMUREK_REGISTER_TEST(TestDevService);
#include "testdevservice.moc"
