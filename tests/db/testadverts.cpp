#include <tuple>

#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QMovie>
#include <QPointer>
#include <QTimer>
#include <QtTest>

#include "db/advertprovider.h"
#include "db/database.h"
#include "support/advertpictures.h"
#include "support/tempprogramfolder.h"
#include "support/testregistry.h"

namespace
{
using Schema = TempProgramFolder::Schema;
using AdvertPictures::animatedGifBase64;
using AdvertPictures::pngBase64;

// Long enough never to fire while a test that does not wait for them runs.
constexpr int quietMs = 3600 * 1000;

bool insertAdvert(TempProgramFolder& folder, int id, const QByteArray& data, const QString& key)
{
    return folder.execute("INSERT INTO o (id, xvalue, xkey) VALUES (?, ?, ?)", {id, QString::fromLatin1(data), key});
}

QString typeName(AdvertType type)
{
    switch (type) {
    case AdvertType::Banner:
        return "banner";
    case AdvertType::AnimatedBanner:
        return "animated";
    case AdvertType::DefaultBanner:
        return "default";
    }
    return "?";
}

// What a page connected to newAdd sees inside the emit.
struct Announcement
{
    QString type;
    QSize pixmapSize;
    QPointer<QMovie> movie;
    qint64 atMs = 0;
};

class Listener final : public QObject
{
public:
    explicit Listener(AdvertProvider* provider)
    {
        m_clock.start();
        connect(provider, &AdvertProvider::newAdd, this, [this, provider](AdvertType type) {
            m_announcements.append({typeName(type), provider->pixmap().size(), provider->movie(), m_clock.elapsed()});
        });
    }

    QList<Announcement> announcements() const
    {
        return m_announcements;
    }
    int count() const
    {
        return m_announcements.size();
    }

private:
    QElapsedTimer m_clock;
    QList<Announcement> m_announcements;
};
} // namespace

class TestAdverts final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void testRandomAdvert_data();
    void testRandomAdvert();
    void testChangeAdAnnouncesOneKind_data();
    void testChangeAdAnnouncesOneKind();
    void testBannerKeepsAnimation();
    void testNextAnimationDeletesPrevious();
    void testRotationIgnoresDirectCalls();
};

void TestAdverts::initTestCase()
{
    // The pictures the tests rely on are readable at all.
    QImage png;
    QVERIFY(png.loadFromData(QByteArray::fromBase64(pngBase64()), "PNG"));
    QByteArray gif = QByteArray::fromBase64(animatedGifBase64());
    QBuffer buffer(&gif);
    QMovie movie(&buffer);
    QVERIFY(movie.isValid());
    QCOMPARE(movie.frameCount(), 2);
}

void TestAdverts::init()
{
    AdvertProvider::setIntervalsForTest(quietMs, quietMs);
    AdvertProvider::createTestInstance();
}

void TestAdverts::cleanupTestCase()
{
    AdvertProvider::setIntervalsForTest(0, 0);
}

void TestAdverts::testRandomAdvert_data()
{
    QTest::addColumn<Schema>("schema");
    QTest::addColumn<bool>("indexed");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("advert");

    // The lookup indexes must change no result.
    const QList<std::tuple<const char*, Schema, bool>> variants{{"typed", Schema::Typed, false},
                                                                {"untyped", Schema::Untyped, false},
                                                                {"typed indexed", Schema::Typed, true},
                                                                {"untyped indexed", Schema::Untyped, true}};
    for (const auto& [variant, schema, indexed] : variants) {
        QTest::addRow("%s no adverts", variant) << schema << indexed << QStringList{} << QStringList{"", "", "", ""};
        QTest::addRow("%s no link or group", variant)
            << schema << indexed << QStringList{"INSERT INTO o VALUES (1, 'QUJD', 'banner')"}
            << QStringList{"", "", "QUJD", "banner"};
        QTest::addRow("%s link and group", variant)
            << schema << indexed
            << QStringList{"INSERT INTO g VALUES (100, 'Amlodipinum')", "INSERT INTO o VALUES (1, 'QUJD', 'banner')",
                           "INSERT INTO o_url VALUES (1, 'https://promocja.invalid/lato')",
                           "INSERT INTO gb VALUES (1, 100)"}
            << QStringList{"https://promocja.invalid/lato", "100", "QUJD", "banner"};
        QTest::addRow("%s group missing from g", variant)
            << schema << indexed
            << QStringList{"INSERT INTO o VALUES (1, 'QUJD', 'animated_banner')", "INSERT INTO gb VALUES (1, 555)"}
            << QStringList{"", "", "QUJD", "animated_banner"};
    }
}

void TestAdverts::testRandomAdvert()
{
    QFETCH(Schema, schema);
    QFETCH(bool, indexed);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, advert);
    TempProgramFolder folder(schema);
    for (const QString& row : rows) {
        QVERIFY2(folder.execute(row), qPrintable(folder.errorString()));
    }
    QVERIFY(!indexed || Database::createLookupIndexes(folder.drugDatabasePath()));

    const Advert found = Database::getRandomAdvert();

    QCOMPARE((QStringList{found.url(), found.gid(), QString::fromLatin1(found.data()), found.key()}), advert);
}

void TestAdverts::testChangeAdAnnouncesOneKind_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QSize>("pixmapSize");
    QTest::addColumn<bool>("playing");

    // The size of a null pixmap.
    const QSize none(0, 0);
    QTest::newRow("no adverts") << QByteArray() << QString() << "default" << none << false;
    QTest::newRow("banner") << pngBase64() << "banner"
                            << "banner" << QSize(3, 2) << false;
    QTest::newRow("banner that is no image") << QByteArray("bm90IGFuIGltYWdl") << "banner"
                                             << "banner" << none << false;
    QTest::newRow("banner without data") << QByteArray() << "banner"
                                         << "default" << none << false;
    QTest::newRow("animation") << animatedGifBase64() << "animated_banner"
                               << "animated" << none << true;
    QTest::newRow("mis-cased banner") << pngBase64() << "Banner"
                                      << "default" << none << false;
    QTest::newRow("mis-cased animation") << animatedGifBase64() << "animated_Banner"
                                         << "default" << none << false;
    QTest::newRow("banner with a blank") << pngBase64() << "banner "
                                         << "default" << none << false;
    QTest::newRow("unknown key") << pngBase64() << "video"
                                 << "default" << none << false;
}

void TestAdverts::testChangeAdAnnouncesOneKind()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, key);
    QFETCH(QString, type);
    QFETCH(QSize, pixmapSize);
    QFETCH(bool, playing);
    TempProgramFolder folder(Schema::Typed);
    if (!key.isNull()) {
        QVERIFY2(insertAdvert(folder, 1, data, key), qPrintable(folder.errorString()));
    }
    AdvertProvider* provider = AdvertProvider::instance();
    const Listener listener(provider);

    provider->changeAd();
    provider->changeAd();

    QCOMPARE(listener.count(), 2);
    for (const Announcement& announcement : listener.announcements()) {
        QCOMPARE(announcement.type, type);
        QCOMPARE(announcement.pixmapSize, pixmapSize);
    }
    QCOMPARE(listener.announcements().last().movie.data(), provider->movie());
    QCOMPARE(provider->advert().key(), key.isNull() ? QString() : key);
    QCOMPARE(provider->movie() && provider->movie()->state() == QMovie::Running, playing);
}

void TestAdverts::testBannerKeepsAnimation()
{
    TempProgramFolder folder(Schema::Typed);
    QVERIFY(insertAdvert(folder, 1, animatedGifBase64(), "animated_banner"));
    AdvertProvider* provider = AdvertProvider::instance();
    provider->changeAd();
    const QPointer<QMovie> animation = provider->movie();
    QVERIFY(animation);

    QVERIFY(folder.execute("UPDATE o SET xvalue = ?, xkey = 'banner'", {QString::fromLatin1(pngBase64())}));
    const Listener listener(provider);
    provider->changeAd();

    QCOMPARE(listener.count(), 1);
    QCOMPARE(listener.announcements().at(0).type, QStringLiteral("banner"));
    QCOMPARE(provider->pixmap().size(), QSize(3, 2));
    QCOMPARE(provider->movie(), animation.data());
    QCOMPARE(animation->state(), QMovie::Running);
}

void TestAdverts::testNextAnimationDeletesPrevious()
{
    TempProgramFolder folder(Schema::Typed);
    QVERIFY(insertAdvert(folder, 1, animatedGifBase64(), "animated_banner"));
    QVERIFY(insertAdvert(folder, 2, animatedGifBase64(), "animated_banner"));
    AdvertProvider* provider = AdvertProvider::instance();
    const Listener listener(provider);

    provider->changeAd();
    provider->changeAd();

    QCOMPARE(listener.count(), 2);
    const QList<Announcement> announcements = listener.announcements();
    // A page still holding the first movie learns it is gone instead of reading freed memory.
    QVERIFY(announcements.at(0).movie.isNull());
    QVERIFY(announcements.at(1).movie);
    QCOMPARE(announcements.at(1).movie.data(), provider->movie());
    QCOMPARE(provider->movie()->state(), QMovie::Running);
    QCOMPARE(provider->movie()->frameCount(), 2);
}

void TestAdverts::testRotationIgnoresDirectCalls()
{
    TempProgramFolder folder(Schema::Typed);
    QVERIFY(insertAdvert(folder, 1, animatedGifBase64(), "animated_banner"));
    AdvertProvider::setIntervalsForTest(100, 1000);
    AdvertProvider::createTestInstance();
    AdvertProvider* provider = AdvertProvider::instance();
    const Listener listener(provider);
    // A direct call between the first and the second timed change.
    QTimer::singleShot(600, provider, &AdvertProvider::changeAd);

    QTRY_COMPARE_WITH_TIMEOUT(listener.count(), 3, 10000);

    const QList<Announcement> announcements = listener.announcements();
    QVERIFY2(announcements.at(0).atMs >= 90 && announcements.at(0).atMs < 600,
             qPrintable(QString::number(announcements.at(0).atMs)));
    QVERIFY(announcements.at(1).atMs >= 590);
    // Restarted by the direct call, the rotation would come about 1600 ms after the provider was made.
    QVERIFY2(announcements.at(2).atMs >= 950 && announcements.at(2).atMs < 1500,
             qPrintable(QString::number(announcements.at(2).atMs)));
    for (int i = 0; i < announcements.size(); ++i) {
        QCOMPARE(announcements.at(i).type, QStringLiteral("animated"));
        QCOMPARE(announcements.at(i).movie.isNull(), i < announcements.size() - 1);
    }
    QCOMPARE(provider->movie()->state(), QMovie::Running);
}

HALLMUREK_REGISTER_TEST(TestAdverts);
#include "testadverts.moc"
