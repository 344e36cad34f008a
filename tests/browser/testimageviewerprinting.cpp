#include <QDir>
#include <QFile>
#include <QPageLayout>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "browser/imageviewer.h"
#include "support/pdfpages.h"
#include "support/recordingpagesource.h"
#include "support/testregistry.h"

namespace
{
// Low enough to keep the page images small, high enough that whole-number enlargement matters.
constexpr int printerDpi = 150;
constexpr int renderDpi = 36;
const QMarginsF margins(20, 30, 15, 25);

QList<QPixmap> pagesOfSizes(const QList<QSize>& sizes)
{
    QList<QPixmap> pages;
    for (int index = 0; index < sizes.size(); ++index) {
        const QSize size = sizes.at(index);
        pages.append(size.isValid() ? RecordingPageSource::solidPage(size, RecordingPageSource::colour(index))
                                    : QPixmap());
    }
    return pages;
}

bool similar(const QColor& a, const QColor& b)
{
    return qAbs(a.red() - b.red()) < 20 && qAbs(a.green() - b.green()) < 20 && qAbs(a.blue() - b.blue()) < 20;
}
} // namespace

class TestImageViewerPrinting final : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        ImageViewer::setPrintDialogForTest({});
    }

    void testPrintsEveryPageInItsPlace_data()
    {
        QTest::addColumn<QPageLayout::Orientation>("orientation");
        // An invalid size stands for a page file gone from the disk.
        QTest::addColumn<QList<QSize>>("pages");

        QTest::newRow("fitting") << QPageLayout::Portrait << QList<QSize>{{300, 400}};
        QTest::newRow("too wide") << QPageLayout::Portrait << QList<QSize>{{2000, 1000}};
        QTest::newRow("too tall") << QPageLayout::Portrait << QList<QSize>{{500, 3000}};
        // A 150-dpi portrait page on a landscape sheet: 13 times across would fit, only 6 times down.
        QTest::newRow("landscape") << QPageLayout::Landscape << QList<QSize>{{124, 175}};
        QTest::newRow("three pages") << QPageLayout::Portrait << QList<QSize>{{300, 400}, {400, 300}, {100, 100}};
        QTest::newRow("missing page") << QPageLayout::Portrait << QList<QSize>{{300, 400}, QSize(), {300, 400}};
    }

    void testPrintsEveryPageInItsPlace()
    {
        QFETCH(QPageLayout::Orientation, orientation);
        QFETCH(QList<QSize>, pages);
        const QTemporaryDir folder;
        const QString file = QDir(folder.path()).filePath(QStringLiteral("printed.pdf"));
        QRectF printable;
        ImageViewer::setPrintDialogForTest([&](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(file);
            printer.setResolution(printerDpi);
            printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), orientation, margins, QPageLayout::Millimeter));
            printable = printer.pageLayout().paintRect(QPageLayout::Point);
            return true;
        });
        RecordingPageSource source(pagesOfSizes(pages));
        ImageViewer viewer(QStringLiteral("Ulotka"), &source, 0.5f, 4.0f);
        viewer.showFirstImage();

        viewer.findChild<QPushButton*>(QStringLiteral("pushButton"))->click();

        QList<int> asked{0};
        for (int index = 0; index < pages.size(); ++index) {
            asked.append(index);
        }
        QCOMPARE(source.pagesAsked(), asked);
        QCOMPARE(PdfPages::pageCount(file), pages.size());
        QVERIFY(PdfPages::info(file).contains(QStringLiteral("(A4)")));
        const QList<QImage> rendered = PdfPages::render(file, renderDpi);
        QCOMPARE(rendered.size(), pages.size());
        const double scale = renderDpi / 72.0;
        const QRect area(qRound(printable.x() * scale), qRound(printable.y() * scale),
                         qRound(printable.width() * scale), qRound(printable.height() * scale));
        for (int index = 0; index < pages.size(); ++index) {
            const QRect drawn = PdfPages::drawnArea(rendered.at(index));
            const QSize page = pages.at(index);
            if (!page.isValid()) {
                QVERIFY2(drawn.isNull(), "a missing page prints a blank sheet");
                continue;
            }
            QVERIFY2(!drawn.isNull(), "the page is printed");
            // In the printable area, from its top-left corner.
            QVERIFY(qAbs(drawn.left() - area.left()) <= 1);
            QVERIFY(qAbs(drawn.top() - area.top()) <= 1);
            QVERIFY(area.adjusted(-1, -1, 1, 1).contains(drawn));
            // Square pixels: the page keeps its aspect.
            QVERIFY2(qAbs(drawn.width() - drawn.height() * page.width() / double(page.height())) <= 2.0,
                     qPrintable(QStringLiteral("drawn %1 x %2").arg(drawn.width()).arg(drawn.height())));
            // Enlarged by a whole factor of at least 1, or shrunk to fit: more than half the sheet along one axis.
            QVERIFY(drawn.width() >= area.width() / 2 - 1 || drawn.height() >= area.height() / 2 - 1);
            QVERIFY(similar(rendered.at(index).pixelColor(drawn.center()), RecordingPageSource::colour(index)));
        }
    }

    void testRejectedDialogPrintsNothing()
    {
        const QTemporaryDir folder;
        const QString file = QDir(folder.path()).filePath(QStringLiteral("printed.pdf"));
        ImageViewer::setPrintDialogForTest([&](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(file);
            return false;
        });
        RecordingPageSource source(3, QSize(300, 400));
        ImageViewer viewer(QStringLiteral("Ulotka"), &source, 0.5f, 4.0f);
        viewer.showFirstImage();

        viewer.findChild<QPushButton*>(QStringLiteral("pushButton"))->click();

        QVERIFY(!QFile::exists(file));
        QCOMPARE(source.pagesAsked(), QList<int>{0});
    }
};

HALLMUREK_REGISTER_TEST(TestImageViewerPrinting);
#include "testimageviewerprinting.moc"
