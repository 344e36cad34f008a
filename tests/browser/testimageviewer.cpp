#include <cmath>
#include <memory>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpontaneKeyEvent>
#include <QWheelEvent>
#include <QtTest>

#include "app/keyboard/test/testkeyboardbackend.h"
#include "app/keyboard/virtualkeys.h"
#include "browser/imageviewer.h"
#include "support/keyboardscript.h"
#include "support/logcapture.h"
#include "support/recordingpagesource.h"
#include "support/testregistry.h"

namespace
{
const QSize pageSize(300, 400);
constexpr int notch = 120;

// Delivered as the window system delivers it: to the page area, from where Qt passes it up to each parent in
// turn while none takes it (an event a test sends is never passed up).
void turnWheel(ImageViewer& viewer, int angleDelta)
{
    QWidget* viewport = viewer.findChild<QScrollArea*>(QStringLiteral("scrollArea"))->viewport();
    const QPointF centre = QRectF(viewport->rect()).center();
    QWheelEvent event(centre, QPointF(viewport->mapToGlobal(centre.toPoint())), QPoint(), QPoint(0, angleDelta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&event);
    QApplication::instance()->notify(viewport, &event);
}
// A viewer over pages of pageSize with its first page shown, as every creator leaves it.
struct PagedViewer
{
    explicit PagedViewer(int pages)
        : source(pages, pageSize)
        , viewer(QString(), &source, 0.5f, 4.0f)
    {
        viewer.showFirstImage();
    }

    bool showOnScreen()
    {
        viewer.show();
        return QTest::qWaitForWindowExposed(&viewer);
    }

    RecordingPageSource source;
    ImageViewer viewer;
};
} // namespace

class TestImageViewer final : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_keyboard = installTestKeyboard();
    }

    void testFirstPageAndButtons_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("paged");

        QTest::newRow("no pages") << 0 << false;
        QTest::newRow("one page") << 1 << false;
        QTest::newRow("three pages") << 3 << true;
    }

    void testFirstPageAndButtons()
    {
        QFETCH(int, count);
        QFETCH(bool, paged);
        RecordingPageSource source(count, pageSize);
        ImageViewer viewer(QString(), &source, 0.5f, 4.0f);

        QVERIFY(source.pagesAsked().isEmpty());
        viewer.showFirstImage();

        QCOMPARE(source.pagesAsked(), QList<int>{0});
        QCOMPARE(!button(viewer, "prevButton")->isHidden(), paged);
        QCOMPARE(!button(viewer, "nextButton")->isHidden(), paged);
        QVERIFY(!button(viewer, "prevButton")->isEnabled());
        QVERIFY(button(viewer, "nextButton")->isEnabled());
        QCOMPARE(shownSize(viewer).isEmpty(), count == 0);
    }

    void testPagingAlongTheButtons()
    {
        PagedViewer paged(3);
        auto& [source, viewer] = paged;
        QPushButton* prev = button(viewer, "prevButton");
        QPushButton* next = button(viewer, "nextButton");

        struct Step
        {
            QPushButton* button;
            int page;
            bool prevEnabled;
            bool nextEnabled;
        };
        const QList<Step> steps{{next, 1, true, true},
                                {next, 2, true, false},
                                {prev, 1, true, true},
                                {prev, 0, false, true},
                                {next, 1, true, true}};
        QList<int> asked{0};
        for (const Step& step : steps) {
            const int countsBefore = source.countsAsked();
            step.button->click();
            asked.append(step.page);
            QCOMPARE(source.pagesAsked(), asked);
            QCOMPARE(prev->isEnabled(), step.prevEnabled);
            QCOMPARE(next->isEnabled(), step.nextEnabled);
            if (step.button == next) {
                QCOMPARE(source.countsAsked(), countsBefore + 1);
            }
        }
    }

    void testNextAsksTheCountAfresh()
    {
        PagedViewer paged(3);
        auto& [source, viewer] = paged;
        // The one leaflet downloader has turned to a shorter leaflet meanwhile.
        source.setPages(
            {RecordingPageSource::solidPage(pageSize, Qt::red), RecordingPageSource::solidPage(pageSize, Qt::red)});

        button(viewer, "nextButton")->click();

        QVERIFY(!button(viewer, "nextButton")->isEnabled());
    }

    void testZoomButtonsClampBothWays()
    {
        PagedViewer paged(2);
        auto& [source, viewer] = paged;
        QVERIFY(paged.showOnScreen());
        QCOMPARE(shownSize(viewer), fitted(viewer, 1.0));

        const QList<double> zoomingIn{1.5, 2.0, 2.5, 3.0, 3.5, 4.0, 4.0, 4.0};
        for (double factor : zoomingIn) {
            button(viewer, "pushButton_2")->click();
            QCOMPARE(shownSize(viewer), fitted(viewer, factor));
        }
        const QList<double> zoomingOut{3.5, 3.0, 2.5, 2.0, 1.5, 1.0, 0.5, 0.5, 0.5};
        for (double factor : zoomingOut) {
            button(viewer, "pushButton_3")->click();
            QCOMPARE(shownSize(viewer), fitted(viewer, factor));
        }

        // The factor carries over to the next page.
        button(viewer, "nextButton")->click();
        QCOMPARE(shownSize(viewer), fitted(viewer, 0.5));
    }

    void testWheelZoomsOnlyWithAModifier_data()
    {
        QTest::addColumn<quint32>("modifier");

        QTest::newRow("Ctrl") << VirtualKey::Control;
        QTest::newRow("Shift") << VirtualKey::Shift;
        QTest::newRow("Alt") << VirtualKey::LeftAlt;
    }

    void testWheelZoomsOnlyWithAModifier()
    {
        QFETCH(quint32, modifier);
        PagedViewer paged(1);
        auto& [source, viewer] = paged;
        QVERIFY(paged.showOnScreen());
        button(viewer, "pushButton_2")->click();
        button(viewer, "pushButton_2")->click();
        QScrollBar* scrollBar = viewer.findChild<QScrollArea*>()->verticalScrollBar();
        QTRY_VERIFY(scrollBar->maximum() > 0);

        const LogCapture log;
        KeyboardScript().press(modifier).playOn(m_keyboard);
        turnWheel(viewer, notch);
        QCOMPARE(shownSize(viewer), fitted(viewer, 2.15));
        QCOMPARE(scrollBar->value(), 0);
        turnWheel(viewer, -notch);
        turnWheel(viewer, -notch);
        QCOMPARE(shownSize(viewer), fitted(viewer, 1.85));
        QTRY_VERIFY(scrollBar->maximum() > 0);
        QCOMPARE(scrollBar->value(), 0);

        QCOMPARE(log.count(QStringLiteral("isAccepted = false")), 3);
        QCOMPARE(log.count(QStringLiteral("accepted")), 3);

        KeyboardScript().release(modifier).playOn(m_keyboard);
        turnWheel(viewer, -notch);
        QVERIFY(scrollBar->value() > 0);
        QCOMPARE(shownSize(viewer), fitted(viewer, 1.85));
        QVERIFY(!log.contains(QStringLiteral("ignored")));
        // Past the top the page area leaves the turn to the viewer, which ignores it too.
        turnWheel(viewer, notch);
        turnWheel(viewer, notch);
        QCOMPARE(scrollBar->value(), 0);
        QCOMPARE(shownSize(viewer), fitted(viewer, 1.85));
        QVERIFY(log.contains(QStringLiteral("ignored")));
    }

    void testWheelZoomIsClamped()
    {
        PagedViewer paged(1);
        auto& [source, viewer] = paged;
        QVERIFY(paged.showOnScreen());
        const LogCapture log;
        KeyboardScript().press(VirtualKey::Control).playOn(m_keyboard);

        for (int turn = 0; turn < 25; ++turn) {
            turnWheel(viewer, notch);
        }
        QCOMPARE(shownSize(viewer), fitted(viewer, 4.0));
        for (int turn = 0; turn < 25; ++turn) {
            turnWheel(viewer, -notch);
        }
        QCOMPARE(shownSize(viewer), fitted(viewer, 0.5));
    }

    void testResizeRefitsAtTheSameZoom()
    {
        PagedViewer paged(1);
        auto& [source, viewer] = paged;
        QVERIFY(paged.showOnScreen());
        button(viewer, "pushButton_2")->click();
        const QSize before = shownSize(viewer);

        viewer.resize(700, 900);

        QTRY_COMPARE(shownSize(viewer), fitted(viewer, 1.5));
        QVERIFY(shownSize(viewer).height() > before.height());
        // Only the page shown is refitted; nothing is asked of the source again.
        QCOMPARE(source.pagesAsked(), QList<int>{0});
    }

    void testForm_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("shown");

        QTest::newRow("empty title") << ""
                                     << "Form";
        QTest::newRow("leaflet") << "Ulotka"
                                 << "Ulotka";
    }

    void testForm()
    {
        QFETCH(QString, title);
        QFETCH(QString, shown);
        RecordingPageSource source(1, pageSize);

        const ImageViewer viewer(title, &source, 0.5f, 4.0f);

        QCOMPARE(viewer.windowTitle(), shown);
        QCOMPARE(viewer.size(), QSize(423, 600));
        QCOMPARE(button(viewer, "prevButton")->maximumSize(), QSize(25, 25));
        QCOMPARE(button(viewer, "nextButton")->maximumSize(), QSize(25, 25));
        QCOMPARE(button(viewer, "pushButton")->text(), QStringLiteral("Drukuj"));
        QVERIFY(!button(viewer, "pushButton_2")->icon().isNull());
        QVERIFY(!button(viewer, "pushButton_3")->icon().isNull());
        QCOMPARE(viewer.source(), &source);
    }

private:
    static QPushButton* button(const ImageViewer& viewer, const char* name)
    {
        return viewer.findChild<QPushButton*>(QString::fromLatin1(name));
    }

    static QSize shownSize(const ImageViewer& viewer)
    {
        return viewer.findChild<QLabel*>(QStringLiteral("image"))->pixmap(Qt::ReturnByValue).size();
    }

    // The page fitted into the visible area less its margin, times the factor.
    static QSize fitted(const ImageViewer& viewer, double factor)
    {
        const QSize area = viewer.findChild<QScrollArea*>()->size() - QSize(26, 26);
        const QSize target(int(std::floor(area.width() * factor + 0.5)), int(std::floor(area.height() * factor + 0.5)));
        return pageSize.scaled(target, Qt::KeepAspectRatio);
    }

    TestKeyboardBackend* m_keyboard = nullptr;
};

HALLMUREK_REGISTER_TEST(TestImageViewer);
#include "testimageviewer.moc"
