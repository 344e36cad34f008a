#include <QPushButton>
#include <QtTest>

#include "browser/aspectratiopixmaplabel.h"
#include "browser/selecteddrugswidget.h"
#include "support/testregistry.h"

class TestSelectedDrugsWidget final : public QObject
{
    Q_OBJECT

private slots:
    void testPinsClearButtonNearBottomRight_data()
    {
        QTest::addColumn<QSize>("pane");
        QTest::addColumn<QPoint>("position");

        QTest::newRow("300 x 600") << QSize(300, 600) << QPoint(240, 475);
        QTest::newRow("700 x 900") << QSize(700, 900) << QPoint(640, 775);
    }

    void testPinsClearButtonNearBottomRight()
    {
        QFETCH(QSize, pane);
        QFETCH(QPoint, position);

        // A child widget, so that its resize events come at once and not from the window system.
        QWidget host;
        auto* widget = new SelectedDrugsWidget(&host);
        auto* button = new QPushButton(widget);
        button->setObjectName(QStringLiteral("clearDrugs"));
        button->setFixedSize(40, 40);
        host.show();
        widget->resize(pane);

        QCOMPARE(button->pos(), position);
    }

    void testOtherButtonsStayPut()
    {
        QWidget host;
        auto* widget = new SelectedDrugsWidget(&host);
        auto* button = new QPushButton(widget);
        button->move(5, 5);
        host.show();
        widget->resize(300, 600);

        QCOMPARE(button->pos(), QPoint(5, 5));
    }

    void testScalesPictureKeepingItsShape_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("label");
        QTest::addColumn<int>("heightForWidth");
        QTest::addColumn<QSize>("shown");

        QTest::newRow("wide into its height") << QSize(600, 100) << QSize(300, 100) << 50 << QSize(300, 50);
        QTest::newRow("wide into a low label") << QSize(600, 100) << QSize(300, 30) << 50 << QSize(180, 30);
        QTest::newRow("truncated height") << QSize(3, 7) << QSize(10, 100) << 23 << QSize(10, 23);
    }

    void testScalesPictureKeepingItsShape()
    {
        QFETCH(QSize, picture);
        QFETCH(QSize, label);
        QFETCH(int, heightForWidth);
        QFETCH(QSize, shown);

        QWidget host;
        auto& widget = *new AspectRatioPixmapLabel(&host);
        QPixmap pixmap(picture);
        pixmap.fill(Qt::red);
        widget.setPixmap(pixmap);
        host.show();
        widget.resize(label);

        QCOMPARE(widget.heightForWidth(label.width()), heightForWidth);
        QCOMPARE(widget.sizeHint(), QSize(label.width(), heightForWidth));
        QCOMPARE(widget.pixmap(Qt::ReturnByValue).size(), shown);

        // A new picture replaces the stored one, and the next resize scales the new one.
        QPixmap square(100, 100);
        square.fill(Qt::blue);
        widget.setPixmap(square);
        widget.resize(40, 60);
        QCOMPARE(widget.pixmap(Qt::ReturnByValue).size(), QSize(40, 40));
    }

    void testNullPictureKeepsCurrentHeight()
    {
        QWidget host;
        auto& widget = *new AspectRatioPixmapLabel(&host);
        host.show();
        widget.resize(120, 80);

        QCOMPARE(widget.heightForWidth(300), 80);
        QVERIFY(widget.pixmap(Qt::ReturnByValue).isNull());
        widget.resize(200, 90);
        QVERIFY(widget.pixmap(Qt::ReturnByValue).isNull());
    }
};

HALLMUREK_REGISTER_TEST(TestSelectedDrugsWidget);
#include "testselecteddrugswidget.moc"
