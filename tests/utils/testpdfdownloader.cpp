#include <memory>

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QtTest>

#include "services/raven.h"
#include "support/fakehttpserver.h"
#include "support/fakesentry.h"
#include "support/logcapture.h"
#include "support/pdfmaker.h"
#include "support/refusedaddress.h"
#include "support/tempprogramfolder.h"
#include "support/testregistry.h"
#include "utils/pdfdownloader.h"

namespace
{

constexpr int jobTimeoutMs = 30000;
const QByteArray docPath = "/docs/leaflet.pdf";
const QString ownCulprit = QStringLiteral("utils/pdfdownloader in ");

// A program folder with its temp folder, a server for the documents and the fake tools it may hold.
class DownloaderSetup final
{
public:
    DownloaderSetup()
        : folder(TempProgramFolder::Schema::None)
    {
        QDir(folder.path()).mkpath(QStringLiteral("temp"));
    }
    Q_DISABLE_COPY_MOVE(DownloaderSetup)

    QString temp(const QString& name = QString()) const
    {
        return folder.path() + QStringLiteral("/temp/") + name;
    }

    QString url() const
    {
        return server.url(QString::fromLatin1(docPath));
    }

    QByteArray serve(int pages, const QString& title = QStringLiteral("Ulotka testowa"))
    {
        const QByteArray pdf = PdfMaker::make(pages, title);
        server.setAnswer(docPath, FakeHttpAnswer::ok(pdf));
        return pdf;
    }

    // A script in place of the tool: while the setup is armed it runs `armedBody`, otherwise the real tool.
    void putTool(const QString& tool, const QByteArray& armedBody)
    {
        QDir(folder.path()).mkpath(QStringLiteral("utils/poppler"));
        const QString path = folder.path() + QStringLiteral("/utils/poppler/") + tool;
        QFile script(path);
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\nif [ -e '" + marker("armed").toUtf8() + "' ]; then\n" + armedBody + "\nfi\nexec '" +
                     QStandardPaths::findExecutable(tool).toUtf8() + "' \"$@\"\n");
        script.close();
        QVERIFY(script.setPermissions(script.permissions() | QFile::ExeOwner));
    }

    void arm(bool armed = true)
    {
        if (armed) {
            QFile file(marker("armed"));
            QVERIFY(file.open(QIODevice::WriteOnly));
        } else {
            QFile::remove(marker("armed"));
        }
    }

    // Written by a slow tool once it runs.
    QString marker(const char* name) const
    {
        return folder.path() + QLatin1Char('/') + QLatin1String(name);
    }

    QByteArray slowTool() const
    {
        return "touch '" + marker("started").toUtf8() + "'; exec sleep 30";
    }

    QStringList tempFiles() const
    {
        return QDir(temp()).entryList(QDir::Files, QDir::Name);
    }

    TempProgramFolder folder;
    FakeHttpServer server;
};

// The endings of one downloader's jobs.
struct Endings
{
    explicit Endings(PDFDownloader* downloader)
        : ready(downloader, &PageSource::fileReady)
        , errors(downloader, &PageSource::error)
    {
    }
    int count() const
    {
        return ready.count() + errors.count();
    }
    QSignalSpy ready;
    QSignalSpy errors;
};

QStringList pageNames(const QString& name, int pages)
{
    QStringList names;
    for (int i = 0; i < pages; ++i) {
        names << PDFDownloader::pageFileName(name, i, pages);
    }
    return names;
}

QStringList jobFiles(const QString& name, int pages)
{
    QStringList names = pageNames(name, pages);
    names << name + QStringLiteral(".pdf");
    names.sort();
    return names;
}

QList<FakeSentry::Event> ownReports(const FakeSentry& sentry)
{
    Raven::instance()->waitForIdle();
    QList<FakeSentry::Event> own;
    for (const FakeSentry::Event& event : sentry.events()) {
        if (event.json.value(QStringLiteral("culprit")).toString().startsWith(ownCulprit)) {
            own << event;
        }
    }
    return own;
}

enum class Failure
{
    NotFound,
    Refused,
    NoContent,
    MovedPermanently,
    NoAnswer,
    CutBody,
    UnwritableTemp,
    NotPdf,
    NoPagesLine,
    InfoExit1,
    InfoCrash,
    ConvertExit1,
    ConvertCrash,
    NoTools
};

} // namespace

Q_DECLARE_METATYPE(Failure)

class TestPDFDownloader final : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        Raven::createTestInstance();
    }

    void cleanup()
    {
        PDFDownloader::setDownloadTimeoutForTest(0);
        Raven::createTestInstance();
    }

    void testToolsAreResolvedAtConstruction()
    {
        DownloaderSetup setup;
        const QString systemInfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
        QVERIFY(!systemInfo.isEmpty());
        QCOMPARE(PDFDownloader().pdfInfoPath(), systemInfo);
        QCOMPARE(PDFDownloader().tempPath(), setup.folder.path() + QStringLiteral("/temp/"));

        // A bundled file that cannot run is passed over.
        QDir(setup.folder.path()).mkpath(QStringLiteral("utils/poppler"));
        const QString bundled = setup.folder.path() + QStringLiteral("/utils/poppler/pdfinfo");
        QFile file(bundled);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QFile::setPermissions(bundled, QFile::ReadOwner | QFile::WriteOwner);
        QCOMPARE(PDFDownloader().pdfInfoPath(), systemInfo);

        PDFDownloader before;
        QFile::setPermissions(bundled, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        PDFDownloader after;
        QCOMPARE(before.pdfInfoPath(), systemInfo);
        QCOMPARE(after.pdfInfoPath(), bundled);
        QCOMPARE(after.pdfToCairoPath(), QStandardPaths::findExecutable(QStringLiteral("pdftocairo")));
    }

    void testDownloader_data()
    {
        QTest::addColumn<int>("pages");
        QTest::addColumn<QString>("probedPage"); // the file of the last index probed below
        QTest::newRow("one page") << 1 << "77.png";
        QTest::newRow("three pages") << 3 << "77-3.png";
        QTest::newRow("twelve pages") << 12 << "77-09.png";
    }

    // Real tools: the pages come under pdftocairo's names, and a second opening needs neither network nor tools.
    void testDownloader()
    {
        QFETCH(int, pages);
        QFETCH(QString, probedPage);
        DownloaderSetup setup;
        const QByteArray pdf = setup.serve(pages);
        PDFDownloader downloader;
        Endings endings(&downloader);

        downloader.download(setup.url(), QStringLiteral("77"), QStringLiteral(".pdf"));
        QCOMPARE(endings.count(), 0);
        QVERIFY(downloader.isBusy());
        QTRY_COMPARE_WITH_TIMEOUT(endings.count(), 1, jobTimeoutMs);
        QCOMPARE(endings.ready.count(), 1);
        QVERIFY(!downloader.isBusy());
        QCOMPARE(downloader.getPageCount(), pages);
        QCOMPARE(setup.tempFiles(), jobFiles(QStringLiteral("77"), pages));
        QCOMPARE(setup.server.requestCount(), 1);

        const int probed = qMin(pages, 9) - 1;
        const QPixmap page = downloader.getPage(probed);
        QVERIFY(!page.isNull());
        QCOMPARE(page.toImage(), QImage(setup.temp(probedPage)).convertToFormat(page.toImage().format()));
        if (pages > 1) {
            QVERIFY(downloader.getPage(0).toImage() != downloader.getPage(1).toImage());
        }
        QVERIFY(downloader.getPage(pages).isNull());
        QVERIFY(downloader.getPage(-1).isNull());

        LogCapture log;
        downloader.download(setup.url(), QStringLiteral("77"), QStringLiteral(".pdf"));
        QCOMPARE(endings.ready.count(), 2);
        QVERIFY(log.contains(QStringLiteral("File is already converted")));
        QVERIFY(!downloader.isBusy());
        QCOMPARE(downloader.getPageCount(), pages);
        QCOMPARE(setup.server.requestCount(), 1);
        QCOMPARE(endings.errors.count(), 0);
    }

    void testMismatchedCountIsFetchedAgain()
    {
        DownloaderSetup setup;
        setup.serve(3);
        PDFDownloader downloader;
        Endings endings(&downloader);
        downloader.download(setup.url(), QStringLiteral("5"), QStringLiteral(".pdf"));
        QTRY_COMPARE_WITH_TIMEOUT(endings.count(), 1, jobTimeoutMs);
        QVERIFY(QFile::remove(setup.temp(QStringLiteral("5-3.png"))));

        downloader.download(setup.url(), QStringLiteral("5"), QStringLiteral(".pdf"));
        QCOMPARE(endings.count(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(endings.count(), 2, jobTimeoutMs);
        QCOMPARE(endings.ready.count(), 2);
        QCOMPARE(setup.server.requestCount(), 2);
        QCOMPARE(setup.tempFiles(), jobFiles(QStringLiteral("5"), 3));
    }

    void testLongerOldDocumentIsReplaced()
    {
        DownloaderSetup setup;
        const QByteArray pdf = setup.serve(2);
        QFile old(setup.temp(QStringLiteral("5.pdf")));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(pdf.size() * 3, 'x'));
        old.close();
        PDFDownloader downloader;
        Endings endings(&downloader);

        downloader.download(setup.url(), QStringLiteral("5"), QStringLiteral(".pdf"));
        QTRY_COMPARE_WITH_TIMEOUT(endings.count(), 1, jobTimeoutMs);
        QCOMPARE(endings.ready.count(), 1);
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), pdf);
    }

    // Files of other documents that merely contain the name are neither counted as its pages nor deleted with them.
    void testNeighboursAreLeftAlone()
    {
        DownloaderSetup setup;
        setup.serve(3);
        const QStringList neighbours{QStringLiteral("112.pdf"), QStringLiteral("12-1-2.png"), QStringLiteral("12a.png"),
                                     QStringLiteral("gif12.png")};
        for (const QString& name : neighbours) {
            QFile file(setup.temp(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(name.toUtf8());
        }
        PDFDownloader downloader;
        Endings endings(&downloader);
        downloader.download(setup.url(), QStringLiteral("12"), QStringLiteral(".pdf"));
        QTRY_COMPARE_WITH_TIMEOUT(endings.count(), 1, jobTimeoutMs);

        downloader.download(setup.url(), QStringLiteral("12"), QStringLiteral(".pdf"));
        QCOMPARE(endings.ready.count(), 2);
        QCOMPARE(setup.server.requestCount(), 1);

        // A page gone: the document's own files are removed and fetched again, the neighbours stay.
        QVERIFY(QFile::remove(setup.temp(QStringLiteral("12-2.png"))));
        downloader.download(setup.url(), QStringLiteral("12"), QStringLiteral(".pdf"));
        QCOMPARE(setup.tempFiles(), neighbours);
        QTRY_COMPARE_WITH_TIMEOUT(endings.count(), 3, jobTimeoutMs);
        QCOMPARE(endings.ready.count(), 3);
        QStringList expected = jobFiles(QStringLiteral("12"), 3) + neighbours;
        expected.sort();
        QCOMPARE(setup.tempFiles(), expected);
        for (const QString& name : neighbours) {
            QFile file(setup.temp(name));
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), name.toUtf8());
        }
    }

    void testRejectedNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("extension");
        QTest::newRow("empty") << ""
                               << ".pdf";
        QTest::newRow("parent folder") << "../x"
                                       << ".pdf";
        QTest::newRow("sub folder") << "a/b"
                                    << ".pdf";
        QTest::newRow("page of another") << "12-1"
                                         << ".pdf";
        QTest::newRow("dot") << ".x"
                             << ".pdf";
        QTest::newRow("not a pdf") << "12"
                                   << ".png";
    }

    void testRejectedNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, extension);
        DownloaderSetup setup;
        setup.serve(1);
        for (const QString& file : {QStringLiteral("12.png"), QStringLiteral("12-1.png"), QStringLiteral("12.pdf")}) {
            QFile written(setup.temp(file));
            QVERIFY(written.open(QIODevice::WriteOnly));
            written.write("kept");
        }
        const QStringList before = setup.tempFiles();
        LogCapture log;
        PDFDownloader downloader;
        Endings endings(&downloader);

        downloader.download(setup.url(), name, extension);

        QCOMPARE(endings.errors.count(), 1);
        QCOMPARE(endings.ready.count(), 0);
        QVERIFY(!downloader.isBusy());
        QCOMPARE(log.messages(QtWarningMsg).size(), 1);
        QCOMPARE(setup.tempFiles(), before);
        for (const QString& file : before) {
            QFile kept(setup.temp(file));
            QVERIFY(kept.open(QIODevice::ReadOnly));
            QCOMPARE(kept.readAll(), QByteArray("kept"));
        }
        QCOMPARE(setup.server.requestCount(), 0);
    }

    void testTitlesCannotSpoofPageCount_data()
    {
        QTest::addColumn<QString>("title");
        QTest::newRow("new line") << "x\nPages: 999";
        QTest::newRow("carriage return") << "x\rPages: 999";
        QTest::newRow("both") << "x\r\nPages: 999";
    }

    void testTitlesCannotSpoofPageCount()
    {
        QFETCH(QString, title);
        DownloaderSetup setup;
        setup.serve(3, title);
        PDFDownloader downloader;
        Endings endings(&downloader);

        downloader.download(setup.url(), QStringLiteral("7"), QStringLiteral(".pdf"));
        QTRY_COMPARE_WITH_TIMEOUT(endings.count(), 1, jobTimeoutMs);
        QCOMPARE(endings.ready.count(), 1);
        QCOMPARE(downloader.getPageCount(), 3);
        QCOMPARE(setup.tempFiles(), jobFiles(QStringLiteral("7"), 3));

        downloader.download(setup.url(), QStringLiteral("7"), QStringLiteral(".pdf"));
        QCOMPARE(endings.ready.count(), 2);
        QCOMPARE(downloader.getPageCount(), 3);
        QCOMPARE(setup.server.requestCount(), 1);
    }

    void testFailures_data()
    {
        QTest::addColumn<Failure>("failure");
        QTest::addColumn<QString>("reporter"); // the function that reports; empty: no report
        QTest::addColumn<QString>("report");   // the start of its message
        QTest::addColumn<QString>("warning");
        QTest::addColumn<bool>("documentKept");

        const QString get = QStringLiteral("onFileGet_result");
        const QString info = QStringLiteral("onInfoProcess_error");
        const QString convert = QStringLiteral("onConvertProcess_finished");
        const QString none;
        QTest::newRow("404") << Failure::NotFound << get << "Error:"
                             << "Error " << false;
        QTest::newRow("refused") << Failure::Refused << get << "Error:Connection refused"
                                 << "Error " << false;
        QTest::newRow("204") << Failure::NoContent << none << none << "Timeout" << false;
        QTest::newRow("301") << Failure::MovedPermanently << none << none << "Timeout" << false;
        QTest::newRow("no answer") << Failure::NoAnswer << none << none << "Timeout" << false;
        QTest::newRow("cut body") << Failure::CutBody << get << "Error:"
                                  << "Error " << false;
        QTest::newRow("unwritable temp") << Failure::UnwritableTemp << none << none << "Could not save file" << false;
        QTest::newRow("not a PDF") << Failure::NotPdf << none << none << none << true;
        QTest::newRow("no Pages line") << Failure::NoPagesLine << none << none << "No page count" << true;
        QTest::newRow("pdfinfo exit 1") << Failure::InfoExit1 << none << none << none << true;
        QTest::newRow("pdfinfo crash") << Failure::InfoCrash << info << "PDF info error: 1" << none << false;
        QTest::newRow("pdftocairo exit 1")
            << Failure::ConvertExit1 << convert << "Error converting pdf file, exitCode: 1" << none << true;
        QTest::newRow("pdftocairo crash") << Failure::ConvertCrash << none << none << none << false;
        QTest::newRow("no tools") << Failure::NoTools << info << "PDF info error: 0" << none << true;
    }

    // Each failure ends its job with exactly one error, and the downloader is fit for the next document.
    void testFailures()
    {
        QFETCH(Failure, failure);
        QFETCH(QString, reporter);
        QFETCH(QString, report);
        QFETCH(QString, warning);
        QFETCH(bool, documentKept);
        FakeSentry sentry;
        QVERIFY(Raven::instance()->initialize(sentry.dsn()));
        PDFDownloader::setDownloadTimeoutForTest(1500);
        DownloaderSetup setup;
        setup.serve(2);
        QString url = setup.url();
        const QByteArray path = docPath;
        switch (failure) {
        case Failure::NotFound:
            setup.server.setAnswer(path, FakeHttpAnswer::withStatus(404));
            break;
        case Failure::Refused:
            url = refusedUrl() + QString::fromLatin1(docPath);
            break;
        case Failure::NoContent:
            setup.server.setAnswer(path, FakeHttpAnswer::withStatus(204));
            break;
        case Failure::MovedPermanently:
            setup.server.setAnswer(path, FakeHttpAnswer::redirect("/elsewhere.pdf", 301));
            break;
        case Failure::NoAnswer:
            setup.server.setAnswer(path, FakeHttpAnswer::silent());
            break;
        case Failure::CutBody:
            setup.server.setAnswer(path, FakeHttpAnswer::ok(PdfMaker::make(2)).cutAfter(100));
            break;
        case Failure::UnwritableTemp: {
            QVERIFY(QDir(setup.temp()).removeRecursively());
            QFile blocker(setup.folder.path() + QStringLiteral("/temp"));
            QVERIFY(blocker.open(QIODevice::WriteOnly));
            break;
        }
        case Failure::NotPdf:
            setup.server.setAnswer(path, FakeHttpAnswer::ok("no document here"));
            break;
        case Failure::NoPagesLine:
            setup.putTool(QStringLiteral("pdfinfo"), "echo 'Title: x'; exit 0");
            break;
        case Failure::InfoExit1:
            setup.putTool(QStringLiteral("pdfinfo"), "exit 1");
            break;
        case Failure::InfoCrash:
            setup.putTool(QStringLiteral("pdfinfo"), "kill -SEGV $$");
            break;
        case Failure::ConvertExit1:
            setup.putTool(QStringLiteral("pdftocairo"), "exit 1");
            break;
        case Failure::ConvertCrash:
            setup.putTool(QStringLiteral("pdftocairo"), "kill -SEGV $$");
            break;
        case Failure::NoTools:
            break;
        }
        setup.arm();
        const QByteArray systemPath = qgetenv("PATH");
        if (failure == Failure::NoTools) {
            qputenv("PATH", QFile::encodeName(setup.folder.path()));
        }
        auto downloader = std::make_unique<PDFDownloader>();
        qputenv("PATH", systemPath);
        auto endings = std::make_unique<Endings>(downloader.get());
        LogCapture log;

        downloader->download(url, QStringLiteral("31"), QStringLiteral(".pdf"));
        QTRY_COMPARE_WITH_TIMEOUT(endings->count(), 1, jobTimeoutMs);
        QCOMPARE(endings->errors.count(), 1);
        QVERIFY(!downloader->isBusy());
        QCOMPARE(QFile::exists(setup.temp(QStringLiteral("31.pdf"))), documentKept);
        QCOMPARE(setup.tempFiles().filter(QStringLiteral(".png")), QStringList());
        if (!warning.isEmpty()) {
            QVERIFY2(log.anyStartsWith(warning), qPrintable(log.messages(QtWarningMsg).join('\n')));
        }

        // The next document: by then a late second ending of the first would have come as well.
        setup.arm(false);
        setup.server.setAnswer(path, FakeHttpAnswer::ok(PdfMaker::make(2)));
        if (failure == Failure::UnwritableTemp) {
            QVERIFY(QFile::remove(setup.folder.path() + QStringLiteral("/temp")));
            QVERIFY(QDir(setup.folder.path()).mkpath(QStringLiteral("temp")));
        }
        int errorsBefore = 1;
        if (failure == Failure::NoTools) {
            // The tools are looked for once, when the downloader is made.
            downloader = std::make_unique<PDFDownloader>();
            endings = std::make_unique<Endings>(downloader.get());
            errorsBefore = 0;
        }
        downloader->download(setup.url(), QStringLiteral("31"), QStringLiteral(".pdf"));
        QTRY_COMPARE_WITH_TIMEOUT(endings->count(), errorsBefore + 1, jobTimeoutMs);
        QCOMPARE(endings->errors.count(), errorsBefore);
        QCOMPARE(endings->ready.count(), 1);
        QCOMPARE(setup.tempFiles(), jobFiles(QStringLiteral("31"), 2));

        const QList<FakeSentry::Event> reports = ownReports(sentry);
        QCOMPARE(reports.size(), reporter.isEmpty() ? 0 : 1);
        if (!reporter.isEmpty()) {
            const QJsonObject event = reports.first().json;
            const QString message = event.value(QStringLiteral("message")).toString();
            const QString culprit = event.value(QStringLiteral("culprit")).toString();
            QVERIFY2(message.startsWith(report), qPrintable(message));
            QVERIFY2(culprit.startsWith(ownCulprit + reporter + QStringLiteral(" at ")), qPrintable(culprit));
            QCOMPARE(event.value(QStringLiteral("level")).toString(), QStringLiteral("error"));
        }
    }

    void testCancel_data()
    {
        QTest::addColumn<QString>("stage");
        QTest::addColumn<int>("errors"); // signals of the cancelled job
        QTest::newRow("idle") << "idle" << 0;
        QTest::newRow("downloading") << "downloading" << 1;
        QTest::newRow("counting") << "counting" << 1;
        QTest::newRow("converting") << "converting" << 0;
        QTest::newRow("destroyed while converting") << "destroyed" << 0;
    }

    // Once cancel (or the destructor) returns, nothing of the job follows, and the next job ends ready.
    void testCancel()
    {
        QFETCH(QString, stage);
        QFETCH(int, errors);
        FakeSentry sentry;
        QVERIFY(Raven::instance()->initialize(sentry.dsn()));
        DownloaderSetup setup;
        setup.serve(3);
        if (stage == QLatin1String("downloading")) {
            setup.server.setAnswer(docPath, FakeHttpAnswer::silent());
        } else if (stage == QLatin1String("counting")) {
            setup.putTool(QStringLiteral("pdfinfo"), setup.slowTool());
        } else {
            setup.putTool(QStringLiteral("pdftocairo"), setup.slowTool());
        }
        setup.arm();
        LogCapture log;
        auto downloader = std::make_unique<PDFDownloader>();
        auto endings = std::make_unique<Endings>(downloader.get());

        if (stage != QLatin1String("idle")) {
            downloader->download(setup.url(), QStringLiteral("9"), QStringLiteral(".pdf"));
            if (stage == QLatin1String("downloading")) {
                QTRY_COMPARE_WITH_TIMEOUT(setup.server.requestCount(), 1, jobTimeoutMs);
            } else {
                QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(setup.marker("started")), jobTimeoutMs);
            }
        }
        if (stage == QLatin1String("destroyed")) {
            downloader.reset();
            QCOMPARE(endings->count(), 0);
            downloader = std::make_unique<PDFDownloader>();
            endings = std::make_unique<Endings>(downloader.get());
        } else {
            downloader->cancel();
            QCOMPARE(endings->errors.count(), errors);
            QCOMPARE(endings->ready.count(), 0);
        }
        QVERIFY(!downloader->isBusy());
        QCOMPARE(setup.tempFiles(), QStringList());

        setup.arm(false);
        setup.serve(3);
        downloader->download(setup.url(), QStringLiteral("9"), QStringLiteral(".pdf"));
        QTRY_COMPARE_WITH_TIMEOUT(endings->ready.count(), 1, jobTimeoutMs);
        if (stage != QLatin1String("destroyed")) {
            QCOMPARE(endings->errors.count(), errors);
        }
        QCOMPARE(endings->count(), stage == QLatin1String("destroyed") ? 1 : errors + 1);
        QCOMPARE(downloader->getPageCount(), 3);
        QCOMPARE(setup.tempFiles(), jobFiles(QStringLiteral("9"), 3));
        QCOMPARE(ownReports(sentry).size(), 0);
        QVERIFY(!log.anyStartsWith(QStringLiteral("PDF info error")));
    }

    // A download started during a job replaces it: the old one ends as a cancel would end it.
    void testDownloadDuringJobCancelsIt()
    {
        DownloaderSetup setup;
        setup.server.setAnswer("/slow.pdf", FakeHttpAnswer::silent());
        setup.serve(1);
        PDFDownloader downloader;
        Endings endings(&downloader);

        downloader.download(setup.server.url(QStringLiteral("/slow.pdf")), QStringLiteral("a"), QStringLiteral(".pdf"));
        QTRY_COMPARE_WITH_TIMEOUT(setup.server.requestCount(), 1, jobTimeoutMs);
        downloader.download(setup.url(), QStringLiteral("b"), QStringLiteral(".pdf"));
        QCOMPARE(endings.errors.count(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(endings.ready.count(), 1, jobTimeoutMs);
        QCOMPARE(endings.errors.count(), 1);
        QCOMPARE(setup.tempFiles(), jobFiles(QStringLiteral("b"), 1));
    }
};

HALLMUREK_REGISTER_TEST(TestPDFDownloader);
#include "testpdfdownloader.moc"
