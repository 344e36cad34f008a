#include "drugqueries.h"

#include <algorithm>
#include <limits>

#include <QDateTime>
#include <QDebug>
#include <QLocale>
#include <QSqlQuery>

#include "db/querysupport.h"
#include "db/sqlbinding.h"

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
QString Database::Sql::searchDrugs(int wordCount)
{
    const QString onName = repeated(QStringLiteral("(n.name LIKE ? OR n.name LIKE ?)"), wordCount,
                                    QStringLiteral(" AND "), QStringLiteral("1"));
    const QString anyCode =
        repeated(QStringLiteral("ve.ekd LIKE ?"), wordCount, QStringLiteral(" OR "), QStringLiteral("0"));
    const QString allOnName = repeated(QStringLiteral("(v.name LIKE ? OR v.name LIKE ?)"), wordCount,
                                       QStringLiteral(" AND "), QStringLiteral("1"));
    const QString eachOnNameOrCode = repeated(QStringLiteral("(v.name LIKE ? OR v.name LIKE ? OR ve.ekd LIKE ?)"),
                                              wordCount, QStringLiteral(" AND "), QStringLiteral("1"));
    // n is the same row as v, through its rowid; an index on the names lets the first part scan only the names.
    return QStringLiteral("SELECT ") + drugColumns +
           QStringLiteral(" FROM v AS n JOIN v ON v.rowid = n.rowid LEFT JOIN ve ON ve.vid = v.vid") + drugJoins +
           QStringLiteral(" WHERE ") + onName + QStringLiteral(" UNION ALL SELECT ") + drugColumns +
           QStringLiteral(" FROM ve JOIN v ON v.vid = ve.vid") + drugJoins + QStringLiteral(" WHERE (") + anyCode +
           QStringLiteral(") AND IFNULL(") + allOnName + QStringLiteral(", 0) = 0 AND ") + eachOnNameOrCode +
           QStringLiteral(" LIMIT ?");
}

QVariantList Database::Sql::searchDrugsValues(const QStringList& words, int limit)
{
    QVariantList values;
    for (const QString& word : words) {
        values << wordStartsName(word) << nameStartsWith(word);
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
    return allRecords<Drug>(drugDatabase(), Sql::searchDrugs(words.size()), Sql::searchDrugsValues(words, limit),
                            drugOf);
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
