#include "databaseupdater.h"

DatabaseUpdater::DatabaseUpdater() = default;

DatabaseUpdater::~DatabaseUpdater() = default;

void DatabaseUpdater::check()
{
}

void DatabaseUpdater::download()
{
}

void DatabaseUpdater::replaceDatabase(QString)
{
}

void DatabaseUpdater::setLocalVersion(QString)
{
}

bool DatabaseUpdater::isUpdateAvailable() const
{
    return false;
}

bool DatabaseUpdater::isRefundUpdate() const
{
    return false;
}
