#include <memory>

#include <QLabel>
#include <QParallelAnimationGroup>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

#include "browser/collapsiblesection.h"
#include "db/drugviewmodel.h"
#include "support/drugbuilder.h"
#include "support/logcapture.h"
#include "support/statisticsrecorder.h"
#include "support/testregistry.h"

namespace
{
const QString clickPath = QStringLiteral("/usage/click.php");
constexpr int duration = 30;

// A section with a fixed-height content, shown so that its sizes are real.
struct Section
{
    explicit Section(int iconId, const QString& title = QStringLiteral("Dawkowanie"))
        : widget(iconId, title, duration)
    {
        auto* layout = new QVBoxLayout;
        auto* content = new QLabel(QStringLiteral("Jedna tabletka na dobę."));
        content->setFixedHeight(120);
        layout->addWidget(content);
        widget.setContentLayout(layout);
        widget.show();
        collapsedHeight = widget.sizeHint().height();
        contentHeight = layout->sizeHint().height();
    }

    QToolButton* arrow() const
    {
        return widget.findChild<QToolButton*>();
    }
    QPushButton* titleButton() const
    {
        return widget.findChild<QPushButton*>();
    }
    QParallelAnimationGroup* animations() const
    {
        return widget.findChild<QParallelAnimationGroup*>();
    }

    CollapsibleSection widget;
    int collapsedHeight = 0;
    int contentHeight = 0;
};

// The section ended where a finished transition leaves it, open or closed; one that never moved keeps its limits.
void verifyHeights(const Section& section, bool open, bool moved)
{
    if (!moved) {
        QCOMPARE(section.widget.maximumHeight(), QWIDGETSIZE_MAX);
        QCOMPARE(section.widget.contentArea()->maximumHeight(), 0);
        return;
    }
    const int height = section.collapsedHeight + (open ? section.contentHeight : 0);
    QCOMPARE(section.widget.minimumHeight(), height);
    QCOMPARE(section.widget.maximumHeight(), height);
    QCOMPARE(section.widget.contentArea()->maximumHeight(), open ? section.contentHeight : 0);
}
} // namespace

class TestCollapsibleSection final : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        DrugViewModel::createTestInstance();
        m_recorder = std::make_unique<StatisticsRecorder>();
    }

    void cleanup()
    {
        m_recorder.reset();
    }

    void testBuildsCollapsed()
    {
        const LogCapture log;
        const Section section(0);

        QVERIFY(!section.widget.isExpanded());
        QCOMPARE(section.arrow()->arrowType(), Qt::DownArrow);
        QVERIFY(section.arrow()->isCheckable());
        QCOMPARE(section.arrow()->styleSheet(), QStringLiteral("QToolButton {border: none; color: #295c99;} "));
        QCOMPARE(section.titleButton()->text(), QStringLiteral("Dawkowanie"));
        QVERIFY(section.titleButton()->icon().isNull());
        QCOMPARE(section.widget.contentArea()->maximumHeight(), 0);
        QCOMPARE(section.widget.title(), QStringLiteral("Dawkowanie"));
        QCOMPARE(section.widget.extraValue(), 0);
        QVERIFY(section.contentHeight > 0);
        QVERIFY(!log.anyStartsWith("Ikona"));
        CollapsibleSection other(0, "x", duration);
        other.setExtraValue(7);
        QCOMPARE(other.extraValue(), 7);
    }

    // Each action toggles at most once; only an opening reports, and the group runs to the final heights.
    void testToggles_data()
    {
        QTest::addColumn<bool>("startOpen");
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("endOpen");

        QTest::newRow("arrow opens") << false << "arrow" << true;
        QTest::newRow("title opens") << false << "title" << true;
        QTest::newRow("expand opens") << false << "expand" << true;
        QTest::newRow("collapse on a closed one") << false << "collapse" << false;
        QTest::newRow("arrow closes") << true << "arrow" << false;
        QTest::newRow("title closes") << true << "title" << false;
        QTest::newRow("collapse closes") << true << "collapse" << false;
        QTest::newRow("expand on an open one") << true << "expand" << true;
    }

    void testToggles()
    {
        QFETCH(bool, startOpen);
        QFETCH(QString, action);
        QFETCH(bool, endOpen);
        Section section(0);
        QSignalSpy finished(section.animations(), &QAbstractAnimation::finished);
        if (startOpen) {
            section.widget.expand();
            QVERIFY(finished.wait());
            finished.clear();
        }
        const int reportsBefore = m_recorder->reports().size();

        if (action == "arrow") {
            QTest::mouseClick(section.arrow(), Qt::LeftButton);
        } else if (action == "title") {
            QTest::mouseClick(section.titleButton(), Qt::LeftButton);
        } else if (action == "expand") {
            section.widget.expand();
        } else {
            section.widget.collapse();
        }

        QCOMPARE(section.widget.isExpanded(), endOpen);
        QCOMPARE(section.arrow()->isChecked(), endOpen);
        QCOMPARE(section.arrow()->arrowType(), endOpen ? Qt::UpArrow : Qt::DownArrow);
        if (startOpen != endOpen) {
            QVERIFY(finished.wait());
        }
        QCOMPARE(finished.size(), startOpen != endOpen ? 1 : 0);
        verifyHeights(section, endOpen, startOpen || endOpen);
        const bool opened = !startOpen && endOpen;
        QCOMPARE(m_recorder->reports().size() - reportsBefore, opened ? 1 : 0);
    }

    void testReportsOpeningsOfSectionsWithoutIcon_data()
    {
        QTest::addColumn<int>("iconId");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<QString>("vid");

        QTest::newRow("description, drug selected") << 0 << true << "601";
        QTest::newRow("description, nothing selected") << 0 << false << "-1";
        QTest::newRow("negative id") << -3 << true << "601";
        QTest::newRow("warning with an icon") << 4000012 << true << "";
        QTest::newRow("warning without its icon") << 77 << true << "";
    }

    void testReportsOpeningsOfSectionsWithoutIcon()
    {
        QFETCH(int, iconId);
        QFETCH(bool, selected);
        QFETCH(QString, vid);
        if (selected) {
            DrugViewModel::instance()->addDrug(DrugBuilder("601").build());
        }
        Section section(iconId);
        QSignalSpy finished(section.animations(), &QAbstractAnimation::finished);

        section.widget.expand();
        QVERIFY(finished.wait());
        section.widget.collapse();
        QVERIFY(finished.wait());
        section.widget.expand();

        const QList<StatisticsRecorder::Report> reports = m_recorder->reportsTo(clickPath);
        QCOMPARE(reports.size(), vid.isEmpty() ? 0 : 2);
        QCOMPARE(m_recorder->reports().size(), reports.size());
        for (const StatisticsRecorder::Report& report : reports) {
            QCOMPARE(report.json().value("vid").toString(), vid);
            QCOMPARE(report.json().value("window").toString(), QStringLiteral("Dawkowanie"));
            QCOMPARE(report.json().value("type").toString(), QStringLiteral("click_big_window"));
        }
    }

    void testIcons_data()
    {
        QTest::addColumn<int>("iconId");
        QTest::addColumn<bool>("hasIcon");
        QTest::addColumn<QString>("logged");

        QTest::newRow("no icon") << 0 << false << "";
        QTest::newRow("embedded icon") << 4000012 << true << "";
        QTest::newRow("missing icon") << 77 << false << "Ikona  :/icons/77.png nie istnieje; ostrzeżenie: Alkohol";
    }

    void testIcons()
    {
        QFETCH(int, iconId);
        QFETCH(bool, hasIcon);
        QFETCH(QString, logged);
        const LogCapture log;

        const Section section(iconId, QStringLiteral("Alkohol"));

        QCOMPARE(!section.titleButton()->icon().isNull(), hasIcon);
        QCOMPARE(section.titleButton()->iconSize(), iconId > 0 ? QSize(28, 28) : section.titleButton()->iconSize());
        if (hasIcon) {
            const QImage shown = section.titleButton()->icon().pixmap(4, 4).toImage();
            QCOMPARE(shown.convertToFormat(QImage::Format_RGB32),
                     QImage(":/icons/4000012.png").convertToFormat(QImage::Format_RGB32));
        }
        QCOMPARE(log.anyStartsWith("Ikona"), !logged.isEmpty());
        QVERIFY(logged.isEmpty() || log.count(logged) == 1);
        QCOMPARE(section.titleButton()->text(), QStringLiteral("Alkohol"));
    }

    // A title from the database is shown as it stands: "&" is no mnemonic, and the report and the title keep it.
    void testAmpersandTitleStaysWhole()
    {
        Section section(0, QStringLiteral("A & B"));

        QCOMPARE(section.titleButton()->text(), QStringLiteral("A && B"));
        QCOMPARE(section.widget.title(), QStringLiteral("A & B"));
        QTest::mouseClick(section.titleButton(), Qt::LeftButton);

        const QList<StatisticsRecorder::Report> reports = m_recorder->reportsTo(clickPath);
        QCOMPARE(reports.size(), 1);
        QCOMPARE(reports.at(0).json().value("window").toString(), QStringLiteral("A & B"));
    }

    void testEmptyContentDoesNotGrow()
    {
        CollapsibleSection section(0, "Puste", duration);
        auto* empty = new QVBoxLayout;
        empty->setContentsMargins(0, 0, 0, 0);
        section.setContentLayout(empty);
        section.show();
        const int collapsed = section.sizeHint().height();
        QSignalSpy finished(section.findChild<QParallelAnimationGroup*>(), &QAbstractAnimation::finished);

        section.expand();

        QVERIFY(finished.wait());
        QCOMPARE(section.minimumHeight(), collapsed);
        QCOMPARE(section.maximumHeight(), collapsed);
        QCOMPARE(section.contentArea()->maximumHeight(), 0);
    }

private:
    std::unique_ptr<StatisticsRecorder> m_recorder;
};

HALLMUREK_REGISTER_TEST(TestCollapsibleSection);
#include "testcollapsiblesection.moc"
