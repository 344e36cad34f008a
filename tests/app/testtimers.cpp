#include <functional>

#include <QAbstractEventDispatcher>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>
#include <QtTest>

#include "app/singleinstance.h"
#include "db/advertprovider.h"
#include "services/posttoapi.h"
#include "services/statisticssender.h"
#include "support/testregistry.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using Reading = std::function<int()>;
Q_DECLARE_METATYPE(Reading)

namespace
{
// Intervals of the single-shot timers that `start` leaves behind, read from the event dispatcher.
QList<int> singleShotsStartedBy(const std::function<void()>& start)
{
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    const QObjectList before = dispatcher->children();
    start();
    QList<int> intervals;
    for (QObject* child : dispatcher->children()) {
        if (before.contains(child)) {
            continue;
        }
        for (const QAbstractEventDispatcher::TimerInfo& timer : dispatcher->registeredTimers(child)) {
            intervals.append(timer.interval);
        }
    }
    return intervals;
}

// How long the start-up test waits for a first instance that never lets it in: a rendezvous whose
// queue of pending connections is full.
int singleInstanceWait()
{
    const QByteArray path = QFile::encodeName(QDir::tempPath() + "/" + SingleInstance::serverName);
    ::unlink(path.constData());
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    qstrncpy(address.sun_path, path.constData(), sizeof(address.sun_path));
    const int server = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const int queued = ::socket(AF_UNIX, SOCK_STREAM, 0);
    int elapsed = -1;
    if (::bind(server, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 && ::listen(server, 0) == 0 &&
        ::connect(queued, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0) {
        QElapsedTimer timer;
        timer.start();
        const bool connected = SingleInstance::isAnotherInstanceRunning();
        elapsed = connected ? -1 : int(timer.elapsed());
    }
    ::close(queued);
    ::close(server);
    ::unlink(path.constData());
    return elapsed;
}
} // namespace

class TestTimers final : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        StatisticsSender::resetForTest();
    }

    void testIntervalsAsDesigned_data()
    {
        QTest::addColumn<Reading>("reading");
        QTest::addColumn<int>("ms");
        QTest::addColumn<int>("slack"); // for the one that is measured by the clock

        QTest::newRow("usage queue") << Reading([] {
            QTimer* timer = StatisticsSender::instance()->findChild<QTimer*>();
            return timer && timer->isActive() && !timer->isSingleShot() ? timer->interval() : -1;
        }) << 60000 << 0;
        QTest::newRow("first advert") << Reading([] {
            const QList<int> started = singleShotsStartedBy([] { AdvertProvider::createTestInstance(); });
            return started.size() == 1 ? started.first() : -1;
        }) << 5000 << 0;
        QTest::newRow("advert rotation") << Reading([] {
            AdvertProvider::createTestInstance();
            QTimer* timer = AdvertProvider::instance()->findChild<QTimer*>();
            return timer && timer->isActive() && !timer->isSingleShot() ? timer->interval() : -1;
        }) << 300000 << 0;
        QTest::newRow("connection probe") << Reading([] { return PostToAPI::probeTimeout(); }) << 5000 << 0;
        QTest::newRow("usage post") << Reading([] { return PostToAPI::postTimeout(); }) << 15000 << 0;
        QTest::newRow("single-instance wait") << Reading(singleInstanceWait) << 1000 << 1500;
    }

    void testIntervalsAsDesigned()
    {
        QFETCH(Reading, reading);
        QFETCH(int, ms);
        QFETCH(int, slack);

        const int read = reading();

        QVERIFY2(read >= ms && read <= ms + slack, qPrintable(QString::number(read)));
    }
};

HALLMUREK_REGISTER_TEST(TestTimers);
#include "testtimers.moc"
