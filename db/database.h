#pragma once

#include <QDebug>
#include <QString>

#include "records/refundindication.h"
#include "records/refundlevel.h"
#include "records/refundscope.h"

// Every query of the program, as free functions over the file-scope connection holder. Each one returns its
// empty result when the connection is not open (after "Database is closed") or when its statement fails.
namespace Database
{
// Closes the drug-database connection; the next query opens it again.
void close();
// Closes the drug-database connection and keeps it closed: until release(), every query logs "Database is
// closed" and answers empty, so that no query holds the file that is being replaced.
void hold();
void release();

RefundLevel getRefundLevel(const QString& id);
RefundScope getRefundScope(const QString& id);
RefundIndication getRefundIndication(const QString& id);

namespace Sql
{
// ? id
extern const QString refundLevel;
extern const QString refundScope;
extern const QString refundIndication;
} // namespace Sql

// For tests only: lets go of the holder's handle and unregisters the connections of both files, so that the
// next query registers them afresh in the program folder of that moment.
void unregisterConnectionsForTest();
} // namespace Database

void debugDatabaseClosed(QDebug& debug);

// The queries, by subject.
#include "db/advertqueries.h"
#include "db/drugqueries.h"
#include "db/lookupindexes.h"
#include "db/pharmacyqueries.h"
#include "db/recipequeries.h"
#include "db/sectionqueries.h"
#include "db/statisticsqueries.h"
#include "db/substitutequeries.h"
