#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include "records/drug.h"

namespace Database
{
// Other versions holding every substance of the drug (more allowed; none for a drug with "Prep. złoż."), in a
// form of the same form group, with the same dose text and a refund scope of the drug's own. Unsorted.
QList<Drug> getSubstitutes(const Drug& drug);

// The refund-scope ids of a prices text: the third token of each group of four, duplicates kept; the last
// group counts even when it is cut short after its scope.
QStringList scopeIdsOf(const QString& prices);

namespace Sql
{
// The candidate versions (vid, prices) of a drug with that many scope ids; its values are substitutesValues().
// The statement matches a scope id anywhere from the third token on, so its candidates still have to be checked
// against their own scope ids.
QString substitutes(int scopeCount);
QVariantList substitutesValues(const Drug& drug);
} // namespace Sql
} // namespace Database
