#include "advertqueries.h"

#include <QSqlQuery>

#include "db/querysupport.h"

using namespace QuerySupport;

const QString Database::Sql::randomAdvert = QStringLiteral("SELECT o_url.url, g.gid, o.xvalue, o.xkey FROM o"
                                                           " LEFT JOIN o_url ON o.id = o_url.oid"
                                                           " LEFT JOIN gb ON o.id = gb.oid"
                                                           " LEFT JOIN g ON gb.gid = g.gid"
                                                           " ORDER BY RANDOM() LIMIT 1");

Advert Database::getRandomAdvert()
{
    return firstRecord<Advert>(drugDatabase(), Sql::randomAdvert, {}, [](const QSqlQuery& query) {
        return Advert(text(query, 0), text(query, 1), query.value(2).toByteArray(), text(query, 3));
    });
}
