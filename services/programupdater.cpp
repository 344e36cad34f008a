#include "programupdater.h"

ProgramUpdater::ProgramUpdater() = default;

ProgramUpdater::~ProgramUpdater() = default;

void ProgramUpdater::checkVersion()
{
}

void ProgramUpdater::downloadUpdate()
{
}
