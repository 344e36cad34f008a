#include "sectionqueries.h"

#include <QSqlQuery>
#include <QStringList>
#include <QVariantList>

#include "db/querysupport.h"
#include "db/sqlbinding.h"

using namespace QuerySupport;

// The sections of the version's group straight from z, rather than through a join: on a file without the lookup
// indexes SQLite would build an index for the join, and yield the sections in its order (by caption) instead of
// the table's. A version that is missing or has no group matches no section.
const QString Database::Sql::characteristics =
    QStringLiteral("SELECT caption, value FROM z WHERE gid = (SELECT gid FROM v WHERE vid = ?) ORDER BY rowid");

const QString Database::Sql::warnsOfVersion = QStringLiteral("SELECT warns FROM v WHERE vid = ? LIMIT 1");

// `name` and `descr` stay unqualified: each is a column of only one of the two tables.
const QString Database::Sql::gifEntries = QStringLiteral("SELECT vg.id, version_id, date, path, name, descr FROM vg"
                                                         " INNER JOIN gk ON vg.kind_id = gk.id"
                                                         " WHERE vg.version_id = ? ORDER BY vg.date DESC");

QString Database::Sql::warnings(int idCount)
{
    QStringList placeholders;
    for (int i = 0; i < idCount; ++i) {
        placeholders.append(QStringLiteral("?"));
    }
    return QStringLiteral("SELECT w.id, w.parent_id, w.name, w.descr, food.wid FROM w"
                          " LEFT JOIN food ON w.id = food.wid WHERE w.id IN (%1)")
        .arg(placeholders.join(QStringLiteral(", ")));
}

QList<DrugCharacteristic> Database::getCharacteristics(const QString& vid)
{
    const QList<DrugCharacteristic> rows = allRecords<DrugCharacteristic>(
        drugDatabase(), Sql::characteristics, {SqlBinding::id(vid)},
        [](const QSqlQuery& query) { return DrugCharacteristic(text(query, 0), text(query, 1)); });
    QList<DrugCharacteristic> sections;
    for (const DrugCharacteristic& section : rows) {
        // A section without title and text shows nothing.
        if (!section.caption().isEmpty() || !section.value().isEmpty()) {
            sections.append(section);
        }
    }
    return sections;
}

QList<Warning> Database::getWarnings(const QString& vid)
{
    const QSqlDatabase db = drugDatabase();
    const QString warns = firstRecord<QString>(db, Sql::warnsOfVersion, {SqlBinding::id(vid)},
                                               [](const QSqlQuery& query) { return text(query, 0); });
    QVariantList ids;
    const QStringList parts = warns.split(QLatin1Char(','));
    for (const QString& part : parts) {
        const QString id = part.trimmed();
        if (!id.isEmpty()) {
            ids.append(SqlBinding::id(id));
        }
    }
    if (ids.isEmpty()) {
        return {};
    }
    return allRecords<Warning>(db, Sql::warnings(ids.size()), ids, [](const QSqlQuery& query) {
        // A joined food row is what makes a warning one about food.
        return Warning(text(query, 0), text(query, 1), text(query, 2), text(query, 3), !query.isNull(4));
    });
}

QList<GifEntry> Database::getGifEntries(const QString& vid)
{
    return allRecords<GifEntry>(drugDatabase(), Sql::gifEntries, {SqlBinding::id(vid)}, [](const QSqlQuery& query) {
        return GifEntry(integer(query, 0), integer(query, 1), text(query, 2), text(query, 3), text(query, 4),
                        text(query, 5));
    });
}
