#include "drugqueries.h"

#include <algorithm>
#include <limits>

#include <QDateTime>
#include <QDebug>
#include <QLocale>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

#include "db/querysupport.h"
#include "db/sqlbinding.h"
#include "db/trigramindex.h"

using namespace QuerySupport;

namespace
{
// Outer joins: a version without a group or a status row is still found.
const QString drugJoins = QStringLiteral(" LEFT JOIN g ON g.gid = v.gid LEFT JOIN xp ON xp.id = v.pid");

Drug drugOf(const QSqlQuery& query)
{
    return Drug(text(query, 0), text(query, 1), text(query, 2), text(query, 3), text(query, 4), text(query, 5),
                text(query, 6), text(query, 7), text(query, 8), text(query, 9), text(query, 10));
}

QString textOf(const QSqlQuery& query)
{
    return text(query, 0);
}

// The first row as a Drug; "0 rows" is logged when the statement ran and found nothing.
Drug firstDrugOrLog(const QString& statement, const QVariantList& values)
{
    const QSqlDatabase db = drugDatabase();
    if (!isUsable(db)) {
        return Drug();
    }
    QSqlQuery query(db);
    if (!execute(query, statement, values)) {
        return Drug();
    }
    if (!query.next()) {
        qDebug("0 rows");
        return Drug();
    }
    return drugOf(query);
}

QString repeated(const QString& term, int count, const QString& separator, const QString& none)
{
    if (count <= 0) {
        return none;
    }
    QStringList terms;
    for (int i = 0; i < count; ++i) {
        terms.append(term);
    }
    return terms.join(separator);
}

QVariant wordStartsName(const QString& word)
{
    return SqlBinding::text(QStringLiteral("% ") + word + QLatin1Char('%'));
}

QVariant nameStartsWith(const QString& word)
{
    return SqlBinding::text(word + QLatin1Char('%'));
}

QVariant codeContains(const QString& word)
{
    return SqlBinding::text(QLatin1Char('%') + word + QLatin1Char('%'));
}

// Each run as a phrase of the index's query language, in which only the double quote needs escaping.
QStringList trigramPhrases(const QStringList& runs)
{
    QStringList phrases;
    for (QString run : runs) {
        phrases.append(QLatin1Char('"') + run.replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"'));
    }
    return phrases;
}

bool holdsNul(const QStringList& words)
{
    return std::any_of(words.cbegin(), words.cend(), [](const QString& word) { return word.contains(QChar()); });
}

// False when the statement could not run; the rows read so far are kept.
bool readDrugs(const QSqlDatabase& db, const QString& statement, const QVariantList& values, QList<Drug>* drugs,
               QString* error)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!execute(query, statement, values)) {
        *error = query.lastError().text();
        return false;
    }
    while (query.next()) {
        drugs->append(drugOf(query));
    }
    if (query.lastError().isValid()) {
        *error = query.lastError().text();
        return false;
    }
    return true;
}
} // namespace

const QString Database::Sql::drugColumns =
    QStringLiteral("v.vid, v.name, xp.name, g.inn, v.kind, v.dose, v.box, v.company, v.prices, v.iid, g.gid");

const QString Database::Sql::drugByVid = QStringLiteral("SELECT ") + drugColumns + QStringLiteral(" FROM v") +
                                         drugJoins + QStringLiteral(" WHERE v.vid = ? LIMIT 1");

const QString Database::Sql::drugByEan = QStringLiteral("SELECT ") + drugColumns +
                                         QStringLiteral(" FROM ve LEFT JOIN v ON ve.vid = v.vid") + drugJoins +
                                         QStringLiteral(" WHERE ve.ekd LIKE ? LIMIT 1");

const QString Database::Sql::firstDrugOfGroup = QStringLiteral("SELECT ") + drugColumns + QStringLiteral(" FROM v") +
                                                drugJoins + QStringLiteral(" WHERE g.gid = ? ORDER BY v.vid LIMIT 1");

const QString Database::Sql::drugsOfGroup = QStringLiteral("SELECT ") + drugColumns + QStringLiteral(" FROM v") +
                                            drugJoins + QStringLiteral(" WHERE v.gid = ?");

const QString Database::Sql::indication = QStringLiteral("SELECT descr FROM i WHERE id = ? LIMIT 1");

const QString Database::Sql::leaflet = QStringLiteral("SELECT leaflet FROM v WHERE vid = ? LIMIT 1");

const QString Database::Sql::dataVersion = QStringLiteral("SELECT val FROM cfg WHERE key = 'data_version' LIMIT 1");

const QString Database::Sql::listDate = QStringLiteral("SELECT val FROM cfg WHERE key = 'list_date' LIMIT 1");

// A row of versions joined with their codes qualifies when every word holds on the name or on that row's code.
// Tested row by row over the join, the names are matched once per code; so the names are tested on the versions
// alone (first part: every word holds on the name, so every code row of the version qualifies), and the codes on
// the codes alone (second part: only code rows matching some word, of versions that the first part left out).
// Both parts together give exactly the rows of the join. LIKE already ignores the case of A-Z and only of A-Z,
// as upper() would.
//
// The order is the tables' own on every file, indexed or not: the first part in the order of the versions, the
// second in the order of the codes. Each part reads its table as the outer loop (a left join or CROSS JOIN keeps
// it there), either whole and NOT INDEXED, or through its trigram index, which yields rows in rowid order too.
// The first part reads no column of the codes, so the order of a version's code rows does not show.
QString Database::Sql::searchDrugs(const QStringList& words, bool trigrams)
{
    const int wordCount = words.size();
    const QString onName = repeated(QStringLiteral("(v.name LIKE ? OR v.name LIKE ?)"), wordCount,
                                    QStringLiteral(" AND "), QStringLiteral("1"));
    const QString anyCode =
        repeated(QStringLiteral("ve.ekd LIKE ?"), wordCount, QStringLiteral(" OR "), QStringLiteral("0"));
    const QString eachOnNameOrCode = repeated(QStringLiteral("(v.name LIKE ? OR v.name LIKE ? OR ve.ekd LIKE ?)"),
                                              wordCount, QStringLiteral(" AND "), QStringLiteral("1"));
    const bool namesThroughIndex = trigrams && !nameTrigramQuery(words).isEmpty();
    const QString versions = namesThroughIndex
                                 ? QStringLiteral("hallmurek_v_name_trigram AS nt CROSS JOIN v ON v.rowid = nt.rowid")
                                 : QStringLiteral("v NOT INDEXED");
    const QString nameMatch =
        namesThroughIndex ? QStringLiteral("nt.hallmurek_v_name_trigram MATCH ? AND ") : QString();
    const bool codesThroughIndex = trigrams && !codeTrigramQuery(words).isEmpty();
    const QString codes = codesThroughIndex
                              ? QStringLiteral("hallmurek_ve_ekd_trigram AS ct CROSS JOIN ve ON ve.rowid = ct.rowid")
                              : QStringLiteral("ve NOT INDEXED");
    const QString codeMatch =
        codesThroughIndex ? QStringLiteral("ct.hallmurek_ve_ekd_trigram MATCH ? AND ") : QString();
    return QStringLiteral("SELECT ") + drugColumns + QStringLiteral(" FROM ") + versions +
           QStringLiteral(" LEFT JOIN ve ON ve.vid = v.vid") + drugJoins + QStringLiteral(" WHERE ") + nameMatch +
           onName + QStringLiteral(" UNION ALL SELECT ") + drugColumns + QStringLiteral(" FROM ") + codes +
           QStringLiteral(" CROSS JOIN v ON v.vid = ve.vid") + drugJoins + QStringLiteral(" WHERE ") + codeMatch +
           QStringLiteral("(") + anyCode + QStringLiteral(") AND IFNULL(") + onName + QStringLiteral(", 0) = 0 AND ") +
           eachOnNameOrCode + QStringLiteral(" LIMIT ?");
}

QVariantList Database::Sql::searchDrugsValues(const QStringList& words, int limit, bool trigrams)
{
    QVariantList values;
    const QString nameQuery = nameTrigramQuery(words);
    if (trigrams && !nameQuery.isEmpty()) {
        values << SqlBinding::text(nameQuery);
    }
    for (const QString& word : words) {
        values << wordStartsName(word) << nameStartsWith(word);
    }
    const QString codeQuery = codeTrigramQuery(words);
    if (trigrams && !codeQuery.isEmpty()) {
        values << SqlBinding::text(codeQuery);
    }
    for (const QString& word : words) {
        values << codeContains(word);
    }
    for (const QString& word : words) {
        values << wordStartsName(word) << nameStartsWith(word);
    }
    for (const QString& word : words) {
        values << wordStartsName(word) << nameStartsWith(word) << codeContains(word);
    }
    // SQLite reads a negative limit as none at all.
    values << std::max(limit, 0);
    return values;
}

QStringList Database::Sql::literalRuns(const QString& word)
{
    static const QRegularExpression wildcards(QStringLiteral("[%_]"));
    QStringList runs;
    for (const QString& run : word.split(wildcards, Qt::SkipEmptyParts)) {
        // The index holds runs of three characters, counted as SQLite counts them: whole code points.
        if (run.toUcs4().size() >= 3) {
            runs.append(run);
        }
    }
    return runs;
}

QStringList Database::Sql::wordTrigramQueries(const QStringList& words)
{
    QStringList queries;
    for (const QString& word : words) {
        const QStringList runs = literalRuns(word);
        if (!runs.isEmpty()) {
            queries.append(trigramPhrases(runs).join(QStringLiteral(" AND ")));
        }
    }
    return queries;
}

// Every run of the words that have one must lie in the name: a word that begins the name or a word of it lies
// inside the name, and so does each of its runs.
QString Database::Sql::nameTrigramQuery(const QStringList& words)
{
    return wordTrigramQueries(words).join(QStringLiteral(" AND "));
}

// A row of the second part holds on its code some word that its name does not hold. That may be any word, so
// the index can narrow the codes only when every word has a run: some word's runs all lie in the code. (With a
// word too short for it, the codes are read in turn; most hold such a word, so the limit comes soon.)
QString Database::Sql::codeTrigramQuery(const QStringList& words)
{
    const QStringList queries = wordTrigramQueries(words);
    if (queries.isEmpty() || queries.size() != words.size()) {
        return QString();
    }
    return QLatin1Char('(') + queries.join(QStringLiteral(") OR (")) + QLatin1Char(')');
}

Drug Database::getDrug(const QString& vid)
{
    return firstRecord<Drug>(drugDatabase(), Sql::drugByVid, {SqlBinding::id(vid)}, drugOf);
}

Drug Database::getDrugByEan(const QString& ean)
{
    return firstDrugOrLog(Sql::drugByEan, {SqlBinding::text(ean)});
}

Drug Database::getFirstDrugOfGroup(const QString& gid)
{
    return firstDrugOrLog(Sql::firstDrugOfGroup, {SqlBinding::id(gid)});
}

QList<Drug> Database::getDrugsOfGroup(const QString& gid)
{
    return allRecords<Drug>(drugDatabase(), Sql::drugsOfGroup, {SqlBinding::id(gid)}, drugOf);
}

QList<Drug> Database::searchDrugs(const QStringList& words, int limit)
{
    const QSqlDatabase db = drugDatabase();
    if (!isUsable(db)) {
        return {};
    }
    // SQLite would end the pattern at the NUL; no stored name or code holds one, so such a word matches nothing.
    if (holdsNul(words)) {
        return {};
    }
    QList<Drug> drugs;
    QString error;
    if (TrigramIndex::isUsable(db)) {
        if (readDrugs(db, Sql::searchDrugs(words, true), Sql::searchDrugsValues(words, limit, true), &drugs, &error)) {
            return drugs;
        }
        TrigramIndex::setUnusable(db, error);
        drugs.clear();
    }
    readDrugs(db, Sql::searchDrugs(words, false), Sql::searchDrugsValues(words, limit, false), &drugs, &error);
    return drugs;
}

QString Database::getIndication(const QString& iid)
{
    // Asked for first, so that "-1" too opens a closed database.
    const QSqlDatabase db = drugDatabase();
    if (iid == QLatin1String("-1")) {
        return QString();
    }
    return firstRecord<QString>(db, Sql::indication, {SqlBinding::id(iid)}, textOf);
}

QString Database::getLeafletPath(const QString& vid)
{
    QString path = firstRecord<QString>(drugDatabase(), Sql::leaflet, {SqlBinding::id(vid)}, textOf);
    if (path.size() > 6) {
        path[6] = QLatin1Char('/');
    } else if (path.size() == 6) {
        path.append(QLatin1Char('/'));
    }
    return path;
}

QString Database::getDataVersion()
{
    return firstRecord<QString>(drugDatabase(), Sql::dataVersion, {}, textOf);
}

QString Database::getListDate()
{
    return firstRecord<QString>(drugDatabase(), Sql::listDate, {}, textOf);
}

QString Database::getDataVersionDate()
{
    bool isNumber = false;
    quint64 seconds = getDataVersion().toULongLong(&isNumber);
    if (!isNumber) {
        seconds = 0;
    }
    // Beyond this the milliseconds of the time would overflow; no date can be shown for it.
    constexpr quint64 latest = std::numeric_limits<qint64>::max() / 1000;
    if (seconds > latest) {
        return QString();
    }
    const QDateTime time = QDateTime::fromSecsSinceEpoch(static_cast<qint64>(seconds), Qt::LocalTime);
    return QLocale::c().toString(time, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}
