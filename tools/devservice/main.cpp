// The development service: the program's online services on 127.0.0.1, so that every path of the start-up
// checks and the updaters can be run by hand. See --help.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTextStream>

#include "devservice.h"
#include "sampledatabase.h"

namespace
{
constexpr qint64 oneDaySeconds = 86400;

// The program's own version with its third number raised by one.
QString newerVersion(const QString& version)
{
    QStringList parts = version.split(QLatin1Char('.'));
    while (parts.size() < 4) {
        parts.append(QStringLiteral("0"));
    }
    parts[2] = QString::number(parts.at(2).toUInt() + 1);
    return parts.join(QLatin1Char('.'));
}

int fail(const QString& message)
{
    QTextStream(stderr) << "devservice: " << message << '\n';
    return 1;
}

QSet<QString> endpointsOf(const QStringList& values, QString* unknown)
{
    QSet<QString> names;
    for (const QString& value : values) {
        for (const QString& name : value.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            if (!DevServiceOptions::endpointNames.contains(name)) {
                *unknown = name;
            }
            names.insert(name);
        }
    }
    return names;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("devservice"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("The Hallmurek services on 127.0.0.1 for trying the program by hand. By default everything "
                       "is current; the options announce newer versions or make endpoints misbehave. Endpoints: ") +
        DevServiceOptions::endpointNames.join(QStringLiteral(", ")) + QLatin1Char('.'));
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("Port to listen on (0: a free one)."),
                                        QStringLiteral("port"), QStringLiteral("0"));
    const QCommandLineOption dataOption(QStringLiteral("data"),
                                        QStringLiteral("Folder of the sample database's SQL files."),
                                        QStringLiteral("folder"), QStringLiteral(HALLMUREK_DATA_DIR));
    const QCommandLineOption settingsOption(
        QStringLiteral("settings"),
        QStringLiteral("Write the program's settings for this service (addresses, DSN, public key) into this file."),
        QStringLiteral("file"));
    const QCommandLineOption newerProgramOption(QStringLiteral("newer-program"),
                                                QStringLiteral("Announce a newer program and serve its installer."));
    const QCommandLineOption newerDataOption(
        QStringLiteral("newer-data"),
        QStringLiteral("Announce and serve a database one day newer, with the products of newer.sql."));
    const QCommandLineOption newerRefundOption(QStringLiteral("newer-refund"),
                                               QStringLiteral("Announce and serve a refund list one day later."));
    const QCommandLineOption failOption(QStringLiteral("fail"),
                                        QStringLiteral("Answer these endpoints with status 500 (comma-separated)."),
                                        QStringLiteral("endpoints"));
    const QCommandLineOption silentOption(QStringLiteral("silent"),
                                          QStringLiteral("Never answer these endpoints (comma-separated)."),
                                          QStringLiteral("endpoints"));
    parser.addOptions({portOption, dataOption, settingsOption, newerProgramOption, newerDataOption, newerRefundOption,
                       failOption, silentOption});
    parser.process(app);

    DevServiceOptions options;
    bool portRead = false;
    const uint port = parser.value(portOption).toUInt(&portRead);
    if (!portRead || port > 65535) {
        return fail(QStringLiteral("not a port: ") + parser.value(portOption));
    }
    options.port = static_cast<quint16>(port);
    options.dataFolder = parser.value(dataOption);
    options.settingsFile = parser.value(settingsOption);
    options.newerProgram = parser.isSet(newerProgramOption);
    options.newerData = parser.isSet(newerDataOption);
    options.newerRefund = parser.isSet(newerRefundOption);
    QString unknown;
    options.failing = endpointsOf(parser.values(failOption), &unknown);
    options.silent = endpointsOf(parser.values(silentOption), &unknown);
    if (!unknown.isEmpty()) {
        return fail(QStringLiteral("no such endpoint: ") + unknown);
    }

    QTemporaryDir work;
    SampleDatabase database(work.path());
    if (!work.isValid() || !database.build(options.dataFolder, options.newerData)) {
        return fail(QStringLiteral("the sample database cannot be built: ") + database.errorString());
    }
    DevService::Announced announced;
    announced.programVersion =
        options.newerProgram ? newerVersion(QStringLiteral(HALLMUREK_VERSION)) : QStringLiteral(HALLMUREK_VERSION);
    announced.dataVersion = database.dataVersion() + (options.newerData ? oneDaySeconds : 0);
    announced.listDate = database.listDate().addDays(options.newerRefund ? 1 : 0);
    if (!database.setVersions(announced.dataVersion, announced.listDate)) {
        return fail(database.errorString());
    }
    announced.databaseArchive = database.archive();
    if (announced.databaseArchive.isEmpty()) {
        return fail(QStringLiteral("the sample database cannot be zipped: ") + database.errorString());
    }

    DevService service(options, announced);
    if (!service.isListening()) {
        return fail(QStringLiteral("cannot listen on 127.0.0.1:") + QString::number(options.port));
    }
    if (!options.settingsFile.isEmpty() && !service.writeSettings(options.settingsFile)) {
        return fail(QStringLiteral("cannot write the settings to ") + options.settingsFile);
    }
    // The first line is what scripts and tests wait for: everything is ready once it is out.
    QTextStream out(stdout);
    out << "Hallmurek devservice: " << service.baseUrl() << '\n'
        << "Installer public key: " << service.publicKeyBase64() << '\n'
        << "Sentry DSN: " << service.sentryDsn() << '\n'
        << "Program version " << announced.programVersion << ", data version " << announced.dataVersion
        << ", refund list " << announced.listDate.toString(Qt::ISODate) << ", installer " << service.installerName()
        << '\n';
    if (!options.failing.isEmpty() || !options.silent.isEmpty()) {
        out << "Failing: " << QStringList(options.failing.values()).join(QLatin1Char(','))
            << "; silent: " << QStringList(options.silent.values()).join(QLatin1Char(',')) << '\n';
    }
    out.flush();
    return app.exec();
}
