#include "substitutequeries.h"

#include <algorithm>

#include <QDebug>
#include <QSqlQuery>

#include "db/drugqueries.h"
#include "db/querysupport.h"
#include "db/sqlbinding.h"

using namespace QuerySupport;

namespace
{
struct Candidate
{
    QString vid;
    QString prices;
};

bool sharesScope(const QString& prices, const QStringList& scopeIds)
{
    const QStringList own = Database::scopeIdsOf(prices);
    return std::any_of(own.cbegin(), own.cend(), [&](const QString& id) { return scopeIds.contains(id); });
}
} // namespace

QStringList Database::scopeIdsOf(const QString& prices)
{
    const QStringList tokens = prices.split(QLatin1Char('|'), Qt::KeepEmptyParts);
    QStringList ids;
    for (int i = 2; i < tokens.size(); i += 4) {
        ids.append(tokens.at(i));
    }
    return ids;
}

QString Database::Sql::substitutes(int scopeCount)
{
    QStringList scopeTests;
    for (int i = 0; i < scopeCount; ++i) {
        scopeTests.append(QStringLiteral("v.prices LIKE ?"));
    }
    // The form test stays a subquery: joining postac_match would multiply the link rows that HAVING counts.
    return QStringLiteral("SELECT vm.vid, v.prices FROM vm"
                          " JOIN v ON vm.vid = v.vid"
                          " JOIN m ON vm.mid = m.id"
                          " WHERE m.name NOT LIKE 'Prep. złoż.'"
                          " AND vm.mid IN (SELECT own.mid FROM vm AS own WHERE own.vid = ?)"
                          " AND (v.kind = ? OR v.kind IN (SELECT related.postac FROM postac_match AS related"
                          " WHERE related.match_ix IN (SELECT own.match_ix FROM postac_match AS own"
                          " WHERE own.postac = ?)))"
                          " AND v.dose = ?"
                          " AND (") +
           (scopeTests.isEmpty() ? QStringLiteral("0") : scopeTests.join(QStringLiteral(" OR "))) +
           QStringLiteral(")"
                          " AND v.vid <> ?"
                          " GROUP BY vm.vid"
                          " HAVING COUNT(*) = (SELECT COUNT(*) FROM vm AS own WHERE own.vid = ?)");
}

QVariantList Database::Sql::substitutesValues(const Drug& drug)
{
    const QVariant vid = SqlBinding::id(drug.vid());
    QVariantList values{vid, SqlBinding::text(drug.kind()), SqlBinding::text(drug.kind()),
                        SqlBinding::text(drug.dose())};
    for (const QString& scopeId : scopeIdsOf(drug.prices())) {
        values.append(SqlBinding::text(QStringLiteral("%|%|") + scopeId + QStringLiteral("|%")));
    }
    values << vid << vid;
    return values;
}

QList<Drug> Database::getSubstitutes(const Drug& drug)
{
    const QString statement = Sql::substitutes(scopeIdsOf(drug.prices()).size());
    qDebug().noquote() << statement;
    const QList<Candidate> candidates =
        allRecords<Candidate>(drugDatabase(), statement, Sql::substitutesValues(drug), [](const QSqlQuery& query) {
            return Candidate{text(query, 0), text(query, 1)};
        });
    // The pattern also finds a scope id among the level and indication ids; only a real scope counts.
    const QStringList scopeIds = scopeIdsOf(drug.prices());
    QList<Drug> substitutes;
    for (const Candidate& candidate : candidates) {
        if (sharesScope(candidate.prices, scopeIds)) {
            substitutes.append(getDrug(candidate.vid));
        }
    }
    return substitutes;
}
