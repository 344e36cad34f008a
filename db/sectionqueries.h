#pragma once

#include <QList>
#include <QString>

#include "records/drugcharacteristic.h"
#include "records/gifentry.h"
#include "records/warning.h"

namespace Database
{
// The description sections of the version's product group, in table order; a section with neither title nor text
// is left out.
QList<DrugCharacteristic> getCharacteristics(const QString& vid);
// The warnings whose ids the version's `warns` text lists, in the order the database yields them.
QList<Warning> getWarnings(const QString& vid);
// The inspectorate decisions about the version whose kind is known, newest first.
QList<GifEntry> getGifEntries(const QString& vid);

// The statements behind these queries, for whoever runs them outside the program (bench/). Values bind in the
// order of their "?" placeholders.
namespace Sql
{
// ? vid
extern const QString characteristics;
// ? vid
extern const QString warnsOfVersion;
// One "?" per warning id.
QString warnings(int idCount);
// ? vid
extern const QString gifEntries;
} // namespace Sql
} // namespace Database
