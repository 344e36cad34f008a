#pragma once

#include <QString>

// The identity under which settings are stored and the version is read.
namespace AppIdentity
{
inline const char* const organizationName = "Dorvalo";
inline const char* const organizationDomain = "hallmurek.invalid";
inline const char* const applicationName = "Hallmurek";
inline const char* const applicationVersion = "1.6.5.0";

void apply();
} // namespace AppIdentity
