// A stand-in for the program that downloads a new drug database and puts it in place through the program's own
// updater, connection and log, exactly as the main window does after a check, so that tests can kill it on
// the way. There is no window: the prompts do not take part in the replacement.

#include <QCoreApplication>

#include "app/logging.h"
#include "db/database.h"
#include "db/databaseconnection.h"
#include "db/databaseupdater.h"
#include "utils/appidentity.h"

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    AppIdentity::apply();
    initLog();
    qInstallMessageHandler(messageHandler);
    qInfo("*** App start ***");

    DatabaseUpdater updater;
    updater.setLocalVersion(Database::getDataVersion());
    QObject::connect(&updater, &DatabaseUpdater::downloaded, &updater, [&updater] {
        Database::close();
        updater.replaceDatabase(DatabaseConnection::filePath(DatabaseConnection::drugDatabaseName()));
    });
    QObject::connect(&updater, &DatabaseUpdater::replaced, &application, [] {
        qInfo().noquote() << "Replaced, data version" << Database::getDataVersion();
        QCoreApplication::exit(0);
    });
    QObject::connect(&updater, &DatabaseUpdater::error, &application, [] { QCoreApplication::exit(1); });
    updater.download();
    return QCoreApplication::exec();
}
