#include "pharmacyqueries.h"

#include <QSqlQuery>

#include "db/database.h"
#include "db/querysupport.h"
#include "db/sqlbinding.h"

using namespace QuerySupport;

QList<Pharmacy> Database::searchPharmacies(const QString& searchText, int limit)
{
    const QSqlDatabase db = drugDatabase();
    // SQLite would end the pattern at the NUL; no stored city or street holds one, so such a text matches nothing.
    if (db.isOpen() && searchText.contains(QChar())) {
        return {};
    }
    const QVariant pattern = SqlBinding::text(QLatin1Char('%') + searchText + QLatin1Char('%'));
    return allRecords<Pharmacy>(db,
                                QStringLiteral("SELECT id, name, street, zip, city, phone, email, www FROM pharmacy"
                                               " WHERE city LIKE ? OR street LIKE ? ORDER BY city LIMIT ?"),
                                {pattern, pattern, limit}, [](const QSqlQuery& query) {
                                    return Pharmacy(integer(query, 0), text(query, 1), text(query, 2), text(query, 3),
                                                    text(query, 4), text(query, 5), text(query, 6), text(query, 7));
                                });
}

QList<PharmacyOpenHoursType> Database::getOpenHoursTypes()
{
    return allRecords<PharmacyOpenHoursType>(
        drugDatabase(), QStringLiteral("SELECT name, name_pl FROM pharmacy_open_hours_type ORDER BY id"), {},
        [](const QSqlQuery& query) { return PharmacyOpenHoursType(text(query, 0), text(query, 1)); });
}

QList<PharmacyOpenHours> Database::getOpenHours(int pharmacyId)
{
    return allRecords<PharmacyOpenHours>(
        drugDatabase(),
        QStringLiteral("SELECT type_id, start_hour, end_hour FROM pharmacy_open_hours WHERE pharmacy_id = ?"),
        {pharmacyId},
        [](const QSqlQuery& query) { return PharmacyOpenHours(integer(query, 0), text(query, 1), text(query, 2)); });
}
