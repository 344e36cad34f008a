// A stand-in for the program that makes usage reports on a timer, through the program's own sender,
// posting worker, queue file and log, so that tests can kill it while reports are on their way.
// There is no window: the callers of the reports live in pages that do not need one here.

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTimer>

#include "app/logging.h"
#include "db/database.h"
#include "services/posttoapi.h"
#include "services/statisticssender.h"
#include "utils/appidentity.h"

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    AppIdentity::apply();
    initLog();
    qInstallMessageHandler(messageHandler);
    qInfo("*** App start ***");

    QCommandLineParser parser;
    const QCommandLineOption reports("reports", "Reports to make.", "count", "0");
    const QCommandLineOption every("every", "Milliseconds between two reports.", "ms", "20");
    const QCommandLineOption prefix("prefix", "Search phrase of the reports, before their number.", "text", "report");
    const QCommandLineOption queueInterval("queue-interval", "Milliseconds between queue passes.", "ms", "0");
    const QCommandLineOption probeTimeout("probe-timeout", "Milliseconds the probe waits for its answer.", "ms", "0");
    const QCommandLineOption postTimeout("post-timeout", "Milliseconds a post waits for its answer.", "ms", "0");
    const QCommandLineOption quitWhenSent("quit-when-sent", "Quit once every report has left the queue.");
    parser.addOptions({reports, every, prefix, queueInterval, probeTimeout, postTimeout, quitWhenSent});
    parser.process(application);

    Database::createStatisticsTable();
    PostToAPI::setTimeoutsForTest(parser.value(probeTimeout).toInt(), parser.value(postTimeout).toInt());
    StatisticsSender::setQueueIntervalForTest(parser.value(queueInterval).toInt());

    const int count = parser.value(reports).toInt();
    const QString phrase = parser.value(prefix);
    int made = 0;
    QTimer maker;
    maker.setInterval(parser.value(every).toInt());
    QObject::connect(&maker, &QTimer::timeout, [&] {
        if (made == count) {
            maker.stop();
            return;
        }
        StatisticsSender::sendSearch(QStringLiteral("%1-%2").arg(phrase).arg(made), QStringLiteral(" "),
                                     QStringLiteral("drug_list"));
        qInfo("Report made %d", made);
        ++made;
    });
    maker.start();

    QTimer idle;
    idle.setInterval(100);
    QObject::connect(&idle, &QTimer::timeout, [&] {
        if (made == count && StatisticsSender::instance()->postsInFlight() == 0 && Database::isStatisticsEmpty()) {
            QCoreApplication::quit();
        }
    });
    if (parser.isSet(quitWhenSent)) {
        idle.start();
    }
    return QCoreApplication::exec();
}
