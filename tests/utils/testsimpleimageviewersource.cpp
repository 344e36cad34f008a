#include <QtTest>

#include "support/testregistry.h"
#include "utils/simpleimageviewersource.h"

class TestSimpleImageViewerSource final : public QObject
{
    Q_OBJECT

private slots:
    void testPagesByIndex_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("width");

        QTest::newRow("first") << 0 << 10;
        QTest::newRow("last") << 2 << 30;
        QTest::newRow("past the end") << 3 << 0;
        QTest::newRow("negative") << -1 << 0;
    }

    void testPagesByIndex()
    {
        QFETCH(int, index);
        QFETCH(int, width);
        SimpleImageViewerSource source(QList<QPixmap>{QPixmap(10, 5), QPixmap(20, 5), QPixmap(30, 5)});

        QCOMPARE(source.getPageCount(), 3);
        const QPixmap page = source.getPage(index);
        QCOMPARE(page.isNull(), width == 0);
        QCOMPARE(page.width(), width);
    }

    void testOnePage()
    {
        SimpleImageViewerSource source(QPixmap(40, 20));

        QCOMPARE(source.getPageCount(), 1);
        QCOMPARE(source.getPage(0).size(), QSize(40, 20));
        QVERIFY(source.getPage(1).isNull());
    }
};

HALLMUREK_REGISTER_TEST(TestSimpleImageViewerSource);
#include "testsimpleimageviewersource.moc"
