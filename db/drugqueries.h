#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include "records/drug.h"

// Drugs by version, pack code, group or typed words, and the facts stored beside them.
namespace Database
{
// The empty Drug when no version has that id.
Drug getDrug(const QString& vid);
// The code is the whole LIKE pattern: "%" and "_" inside it keep their wildcard meaning. The empty Drug, and
// "0 rows" in the log, when no code matches; a code whose version is missing gives a Drug with empty fields.
Drug getDrugByEan(const QString& ean);
// The version with the lowest vid; the empty Drug, and "0 rows" in the log, when the group has none.
Drug getFirstDrugOfGroup(const QString& gid);
QList<Drug> getDrugsOfGroup(const QString& gid);
// Every word must begin the name or a word of it (A-Z in any case), or lie inside one of the version's codes.
// One row per matching code, so a version may come twice; at most `limit` rows, in no particular order.
QList<Drug> searchDrugs(const QStringList& words, int limit);
// Empty for "-1", which stands for no indication.
QString getIndication(const QString& iid);
// The leaflet below the leaflet host: its seventh character becomes "/" (six characters get one appended).
QString getLeafletPath(const QString& vid);
// A Unix time in decimal, as the database service wrote it; empty when missing.
QString getDataVersion();
// "yyyy-MM-dd"; empty when missing.
QString getListDate();
// The data version as local "yyyy-MM-dd HH:mm:ss"; the epoch when there is none.
QString getDataVersionDate();

// The statements behind these queries, for whoever runs them outside the program (bench/). Values bind in the
// order of their "?" placeholders.
namespace Sql
{
// The eleven columns every Drug is read from, in the order of the Drug constructor.
extern const QString drugColumns;
// ? vid
extern const QString drugByVid;
// ? code pattern
extern const QString drugByEan;
// ? gid
extern const QString firstDrugOfGroup;
// ? gid
extern const QString drugsOfGroup;
// ? iid
extern const QString indication;
// ? vid
extern const QString leaflet;
extern const QString dataVersion;
extern const QString listDate;

// The search for that many words; its values are searchDrugsValues().
QString searchDrugs(int wordCount);
QVariantList searchDrugsValues(const QStringList& words, int limit);
} // namespace Sql
} // namespace Database
