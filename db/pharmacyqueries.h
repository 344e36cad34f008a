#pragma once

#include <QList>
#include <QString>

#include "records/pharmacy.h"
#include "records/pharmacyopenhours.h"
#include "records/pharmacyopenhourstype.h"

namespace Database
{
// The pharmacies whose city or street contains `searchText` (case ignored for A to Z only; "%" and "_" are LIKE
// wildcards), ordered by city, at most `limit` of them. A text holding a NUL character matches nothing.
QList<Pharmacy> searchPharmacies(const QString& searchText, int limit);
// Every kind of day, ordered by id.
QList<PharmacyOpenHoursType> getOpenHoursTypes();
// The opening hours of a pharmacy, in no fixed order.
QList<PharmacyOpenHours> getOpenHours(int pharmacyId);
} // namespace Database
