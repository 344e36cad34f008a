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
// One row per matching code, so a version may come twice; at most `limit` rows. The versions whose name holds
// every word come first, in table order; then the codes that hold what the name lacks, in the order of the codes.
// No words give the first `limit` rows of the versions joined with their codes, in table order. A word holding a
// NUL character matches nothing.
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

// The search for these words, through the trigram indexes or without them; its values are searchDrugsValues().
// Both ways give the same rows in the same order.
QString searchDrugs(const QStringList& words, bool trigrams);
QVariantList searchDrugsValues(const QStringList& words, int limit, bool trigrams);
// The runs of at least three characters between the wildcards of a word: the parts the trigram index can find.
QStringList literalRuns(const QString& word);
// What the trigram indexes are asked: for each word that has runs, for the names, and for the codes; empty when
// they cannot narrow the search.
QStringList wordTrigramQueries(const QStringList& words);
QString nameTrigramQuery(const QStringList& words);
QString codeTrigramQuery(const QStringList& words);
} // namespace Sql
} // namespace Database
