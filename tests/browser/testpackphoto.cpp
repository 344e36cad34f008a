#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QtTest>

#include "browser/druginfowidget.h"
#include "db/database.h"
#include "druginfotab.h"
#include "support/drugbuilder.h"
#include "support/logcapture.h"
#include "support/messageboxanswerer.h"
#include "support/testregistry.h"
#include "utils/clock.h"

namespace
{
const QByteArray uploadPath = "/api_desktop/new_drug_image.php";

QPixmap shownPhoto(const DrugInfoTab& tab)
{
    return tab.label("DrugImage")->pixmap(Qt::ReturnByValue);
}

QImage placeholder()
{
    return QImage(QStringLiteral(":/icons/placeholderDrugImage")).convertToFormat(QImage::Format_RGB32);
}

bool isPlaceholder(const QPixmap& photo)
{
    return !photo.isNull() && photo.toImage().convertToFormat(QImage::Format_RGB32) == placeholder();
}

void writePhoto(const QString& path, const QSize& size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkRed);
    QVERIFY(image.save(path, "PNG"));
}

QStringList cacheFiles(const DrugInfoTab& tab)
{
    return QDir(tab.cachePath(QString())).entryList(QDir::Files | QDir::Hidden);
}

bool lastRequestIsUpload(const DrugInfoTab& tab)
{
    const auto requests = tab.service().requests();
    return !requests.isEmpty() && requests.last().path() == uploadPath;
}

int photoRequests(const DrugInfoTab& tab, const QString& gid)
{
    int count = 0;
    const auto requests = tab.service().requests();
    for (const FakeHttpRequest& request : requests) {
        count += request.target == DrugInfoTab::photoTarget(gid) ? 1 : 0;
    }
    return count;
}
} // namespace

Q_DECLARE_METATYPE(FakeHttpAnswer)

class TestPackPhoto final : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        Clock::setNowForTest(QDateTime());
        QSettings().remove(QStringLiteral("app_key"));
    }

    void testCachedPhotoNeedsNoRequest()
    {
        DrugInfoTab tab;
        writePhoto(tab.cachePath("100.png"), {30, 20});

        tab.select("1");
        QCOMPARE(shownPhoto(tab).size(), QSize(30, 20));
        QVERIFY(tab.button("pushButton")->isHidden());

        // Another version of the group, and the group again after a restart.
        tab.select("2");
        QCOMPARE(shownPhoto(tab).size(), QSize(30, 20));
        auto restarted = tab.makeAnotherTab();
        tab.select("1");
        QCOMPARE(restarted->findChild<QLabel*>("DrugImage")->pixmap(Qt::ReturnByValue).size(), QSize(30, 20));

        QCOMPARE(tab.service().requestCount(), 0);
    }

    void testFetchesOnceThenReadsTheCache()
    {
        DrugInfoTab tab;
        tab.service().setAnswer(DrugInfoTab::photoTarget("100"), FakeHttpAnswer::ok(DrugInfoTab::photoAnswer({12, 9})));

        tab.select("1");
        QTRY_COMPARE(shownPhoto(tab).size(), QSize(12, 9));
        QCOMPARE(tab.service().requestCount(), 1);
        const FakeHttpRequest request = tab.service().lastRequest();
        QCOMPARE(request.method, QByteArray("GET"));
        QCOMPARE(request.target, DrugInfoTab::photoTarget("100"));
        QVERIFY(tab.button("pushButton")->isHidden());
        QCOMPARE(cacheFiles(tab), QStringList{"100.png"});
        QCOMPARE(QImage(tab.cachePath("100.png")).size(), QSize(12, 9));

        tab.select("2");
        tab.select("1");
        QCOMPARE(shownPhoto(tab).size(), QSize(12, 9));
        QCOMPARE(tab.service().requestCount(), 1);
    }

    void testNoPhotoShowsThePlaceholder_data()
    {
        QTest::addColumn<FakeHttpAnswer>("answer");

        QTest::newRow("empty array") << FakeHttpAnswer::ok("[]");
        QTest::newRow("no src") << FakeHttpAnswer::ok("[{\"id\":\"100\"}]");
        QTest::newRow("src not a string") << FakeHttpAnswer::ok("[{\"src\":12}]");
        QTest::newRow("empty src") << FakeHttpAnswer::ok("[{\"src\":\"\"}]");
        QTest::newRow("an object") << FakeHttpAnswer::ok("{\"src\":\"iVBORw0KGgo=\"}");
        QTest::newRow("not JSON") << FakeHttpAnswer::ok("<html>Brak</html>");
        QTest::newRow("server error") << FakeHttpAnswer::withStatus(500, "[]");
    }

    void testNoPhotoShowsThePlaceholder()
    {
        QFETCH(FakeHttpAnswer, answer);
        DrugInfoTab tab;
        tab.service().setAnswer(DrugInfoTab::photoTarget("100"), answer);

        tab.select("1");

        QTRY_VERIFY(isPlaceholder(shownPhoto(tab)));
        QVERIFY(tab.button("pushButton")->isVisible());
        QVERIFY(cacheFiles(tab).isEmpty());

        // Nothing was kept, so the next selection of the group asks again and hides the button until it knows.
        tab.select("2");
        QVERIFY(tab.button("pushButton")->isHidden());
        QTRY_COMPARE(photoRequests(tab, "100"), 2);
        QTRY_VERIFY(tab.button("pushButton")->isVisible());
    }

    void testRefusedConnectionShowsThePlaceholder()
    {
        DrugInfoTab tab;
        tab.service().close();

        tab.select("1");

        QTRY_VERIFY(isPlaceholder(shownPhoto(tab)));
        QVERIFY(tab.button("pushButton")->isVisible());
        QVERIFY(cacheFiles(tab).isEmpty());
    }

    void testNoAnswerLeavesThePhotoEmpty()
    {
        DrugInfoTab tab;
        tab.service().setAnswer(DrugInfoTab::photoTarget("100"), FakeHttpAnswer::silent());
        QSignalSpy received(&tab.service(), &FakeHttpServer::requestReceived);

        tab.select("1");

        QVERIFY(received.wait());
        QVERIFY(shownPhoto(tab).isNull());
        QVERIFY(tab.button("pushButton")->isHidden());
        tab.service().closeConnections();
    }

    void testLateAnswerIsOnlySaved()
    {
        DrugInfoTab tab;
        writePhoto(tab.cachePath("100.png"), {30, 20});
        tab.service().setAnswer(DrugInfoTab::photoTarget("200"),
                                FakeHttpAnswer::ok(DrugInfoTab::photoAnswer({12, 9})).delayedBy(200));
        QSignalSpy received(&tab.service(), &FakeHttpServer::requestReceived);

        tab.select("4");
        QVERIFY(received.wait());
        tab.select("1");

        QTRY_VERIFY(QFile::exists(tab.cachePath("200.png")));
        QCOMPARE(QImage(tab.cachePath("200.png")).size(), QSize(12, 9));
        QCOMPARE(shownPhoto(tab).size(), QSize(30, 20));
        QVERIFY(tab.button("pushButton")->isHidden());
    }

    void testAnswerAfterClearingIsOnlySaved()
    {
        DrugInfoTab tab;
        tab.service().setAnswer(DrugInfoTab::photoTarget("200"),
                                FakeHttpAnswer::ok(DrugInfoTab::photoAnswer({12, 9})).delayedBy(200));
        QSignalSpy received(&tab.service(), &FakeHttpServer::requestReceived);

        tab.select("4");
        QVERIFY(received.wait());
        tab.clearSelection();

        QTRY_VERIFY(QFile::exists(tab.cachePath("200.png")));
        QVERIFY(shownPhoto(tab).isNull());
        QVERIFY(tab.button("pushButton")->isHidden());
    }

    void testUpperCaseSuffixIsAnotherFile()
    {
        DrugInfoTab tab;
        writePhoto(tab.cachePath("100.PNG"), {30, 20});
        tab.service().setAnswer(DrugInfoTab::photoTarget("100"), FakeHttpAnswer::ok(DrugInfoTab::photoAnswer({12, 9})));

        tab.select("1");

        QTRY_COMPARE(shownPhoto(tab).size(), QSize(12, 9));
        QCOMPARE(photoRequests(tab, "100"), 1);
        QCOMPARE(QImage(tab.cachePath("100.png")).size(), QSize(12, 9));
    }

    void testBrokenCacheFileIsFetchedAgain_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QStringList>("cached");

        QTest::newRow("photo") << DrugInfoTab::photoAnswer({12, 9}) << QStringList{"100.png"};
        QTest::newRow("no photo") << QByteArray("[]") << QStringList{};
    }

    void testBrokenCacheFileIsFetchedAgain()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QStringList, cached);
        DrugInfoTab tab;
        QFile broken(tab.cachePath("100.png"));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("\x89PNG\r\n cut short");
        broken.close();
        tab.service().setAnswer(DrugInfoTab::photoTarget("100"), FakeHttpAnswer::ok(answer));

        tab.select("1");

        QTRY_VERIFY(!shownPhoto(tab).isNull());
        QCOMPARE(photoRequests(tab, "100"), 1);
        QCOMPARE(cacheFiles(tab), cached);
        if (!cached.isEmpty()) {
            QCOMPARE(shownPhoto(tab).size(), QSize(12, 9));
            QCOMPARE(QImage(tab.cachePath("100.png")).size(), QSize(12, 9));
        } else {
            QVERIFY(isPlaceholder(shownPhoto(tab)));
        }
    }

    void testGroupIdThatIsNoFileName_data()
    {
        QTest::addColumn<QString>("gid");

        QTest::newRow("parent folder") << "../100";
        QTest::newRow("dot") << "100.x";
        QTest::newRow("option") << "-100";
    }

    void testGroupIdThatIsNoFileName()
    {
        QFETCH(QString, gid);
        DrugInfoTab tab;
        tab.service().setDefaultAnswer(FakeHttpAnswer::ok(DrugInfoTab::photoAnswer({12, 9})));
        const QStringList programFiles = QDir(tab.folder().path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        const LogCapture log;

        tab.select(DrugBuilder("11").gid(gid).build());

        QTRY_COMPARE(shownPhoto(tab).size(), QSize(12, 9));
        QCOMPARE(tab.service().requestCount(), 1);
        QCOMPARE(QUrl::fromPercentEncoding(tab.service().lastRequest().target),
                 QString::fromUtf8(DrugInfoTab::photoTarget(gid)));
        QVERIFY(cacheFiles(tab).isEmpty());
        QCOMPARE(QDir(tab.folder().path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), programFiles);
        QCOMPARE(log.messages(QtWarningMsg).size(), 1);
    }

    void testUploadSendsThePicture_data()
    {
        QTest::addColumn<QString>("vid");

        QTest::newRow("selected drug") << "4";
        QTest::newRow("no drug") << "";
    }

    void testUploadSendsThePicture()
    {
        QFETCH(QString, vid);
        DrugInfoTab tab;
        if (!vid.isEmpty()) {
            tab.select(vid);
            QTRY_VERIFY(tab.button("pushButton")->isVisible());
        }
        tab.service().setAnswer(uploadPath, FakeHttpAnswer::ok("{\"status\":\"success\"}"));
        QSettings().setValue(QStringLiteral("app_key"), QStringLiteral("{7d1c5e2a-0000-4000-8000-123456789abc}"));
        Clock::setNowForTest(QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)));
        const QString picture = tab.folder().filePath("pack.jpg");
        QImage image(37, 21, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        QVERIFY(image.save(picture, "JPG"));
        const LogCapture log;
        const auto chooser = MessageBoxAnswerer::fileChooser(picture);

        tab.tab().on_pushButton_clicked();

        QVERIFY(chooser->answered());
        QCOMPARE(chooser->boxParent(), &tab.tab());
        QCOMPARE(chooser->boxTitle(), QStringLiteral("Wybierz zdjęcie"));
        QCOMPARE(chooser->dialogDirectory(), QStringLiteral("/home"));
        QCOMPARE(chooser->dialogNameFilters(), QStringList{"Zdjęcia (*.png *.jpg *.bmp)"});
        QTRY_VERIFY(lastRequestIsUpload(tab));
        const FakeHttpRequest upload = tab.service().requests().last();
        QCOMPARE(upload.method, QByteArray("POST"));
        // Qt's own default for a post body; the program sets no header.
        QCOMPARE(upload.header("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
        for (const auto& header : upload.headers) {
            QVERIFY2(!header.second.contains("7d1c5e2a"), header.first.constData());
        }
        const QJsonObject body = QJsonDocument::fromJson(upload.body).object();
        QCOMPARE(body.keys(), QStringList({"app_key", "image", "send_date", "vid"}));
        QCOMPARE(upload.body, QJsonDocument(body).toJson(QJsonDocument::Compact));
        QCOMPARE(body.value("app_key").toString(), QStringLiteral("{7d1c5e2a-0000-4000-8000-123456789abc}"));
        QCOMPARE(body.value("send_date").toString(), QStringLiteral("2026-03-04 05:06:07"));
        QCOMPARE(body.value("vid").toString(), vid.isEmpty() ? QStringLiteral("-1") : vid);
        QImage sent;
        QVERIFY(sent.loadFromData(QByteArray::fromBase64(body.value("image").toString().toLatin1()), "PNG"));
        QCOMPARE(sent.size(), QSize(37, 21));
        for (const QString& message : log.messages()) {
            QVERIFY2(!message.contains("7d1c5e2a"), qPrintable(message));
        }
    }

    void testUploadOfAFileThatIsNoPicture()
    {
        DrugInfoTab tab;
        tab.service().setAnswer(uploadPath, FakeHttpAnswer::ok("{\"status\":\"success\"}"));
        const QString notes = tab.folder().filePath("notes.png");
        QFile file(notes);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a picture");
        file.close();
        const auto chooser = MessageBoxAnswerer::fileChooser(notes);

        tab.tab().on_pushButton_clicked();

        QTRY_COMPARE(tab.service().requestCount(), 1);
        const QJsonObject body = QJsonDocument::fromJson(tab.service().lastRequest().body).object();
        QCOMPARE(body.value("image").toString(), QString());
        QCOMPARE(body.value("vid").toString(), QStringLiteral("-1"));
    }

    void testCancelledChooserSendsNothing()
    {
        DrugInfoTab tab;
        QSignalSpy received(&tab.service(), &FakeHttpServer::requestReceived);
        const auto closer = MessageBoxAnswerer::closer();

        tab.tab().on_pushButton_clicked();

        QVERIFY(closer->answered());
        QVERIFY(!received.wait(300));
        QCOMPARE(tab.service().requestCount(), 0);
    }

    void testUploadAnswer_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("box");
        QTest::addColumn<QString>("text");

        QTest::newRow("accepted") << QByteArray("{\"status\":\"success\",\"message\":\"Dziękujemy\"}") << false << "";
        QTest::newRow("rejected") << QByteArray("{\"status\":\"error\",\"message\":\"Zdjęcie jest za małe\"}") << true
                                  << "Zdjęcie jest za małe";
        QTest::newRow("status in capitals") << QByteArray("{\"status\":\"SUCCESS\",\"message\":\"x\"}") << true << "x";
        QTest::newRow("markup in the message")
            << QByteArray("{\"status\":\"error\",\"message\":\"<b>x</b> <a href=\\\"file:///etc/passwd\\\">p</a>\"}")
            << true << "<b>x</b> <a href=\"file:///etc/passwd\">p</a>";
        QTest::newRow("not JSON") << QByteArray("<html>error</html>") << true << "";
    }

    void testUploadAnswer()
    {
        QFETCH(QByteArray, answer);
        QFETCH(bool, box);
        QFETCH(QString, text);
        DrugInfoTab tab;
        tab.service().setAnswer(uploadPath, FakeHttpAnswer::ok(answer));
        const QString picture = tab.folder().filePath("pack.png");
        writePhoto(picture, {4, 4});
        const LogCapture log;
        {
            const auto chooser = MessageBoxAnswerer::fileChooser(picture);
            tab.tab().on_pushButton_clicked();
            QVERIFY(chooser->answered());
        }
        const MessageBoxAnswerer ok(QStringLiteral("OK"));

        // The answer is logged before any box shows, and the box is answered inside the same slot.
        QTRY_VERIFY(log.anyStartsWith("Response"));

        QCOMPARE(ok.answered(), box);
        if (box) {
            QCOMPARE(ok.boxText(), text);
            QCOMPARE(ok.boxTitle(), QString());
            QCOMPARE(ok.boxButtons(), QStringList{"OK"});
            // A rich-text box would open a link in the service's message by itself.
            QCOMPARE(ok.boxTextFormat(), Qt::PlainText);
            QCOMPARE(ok.boxParent(), &tab.tab());
        }
    }
};

HALLMUREK_REGISTER_TEST(TestPackPhoto);
#include "testpackphoto.moc"
