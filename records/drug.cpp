#include "drug.h"

#include <QStringList>

namespace
{
QList<Price> pricesOf(const QString& prices)
{
    QList<Price> result;
    // Empty parts are kept: an empty token is a value of its own and must not shift the groups after it.
    const QStringList tokens = prices.split(QLatin1Char('|'), Qt::KeepEmptyParts);
    for (int i = 0; i + 3 < tokens.size(); i += 4) {
        result.append(Price(tokens.at(i), tokens.at(i + 1), tokens.at(i + 2), tokens.at(i + 3)));
    }
    return result;
}
} // namespace

Drug::Drug(const QString& vid, const QString& name, const QString& status, const QString& inn, const QString& kind,
           const QString& dose, const QString& box, const QString& company, const QString& prices, const QString& iid,
           const QString& gid)
    : m_vid(vid)
    , m_name(name)
    , m_status(status)
    , m_inn(inn)
    , m_kind(kind)
    , m_dose(dose)
    , m_box(box)
    , m_company(company)
    , m_refunds(pricesOf(prices))
    , m_prices(prices)
    , m_iid(iid)
    , m_gid(gid)
{
}

QString Drug::vid() const
{
    return m_vid;
}

QString Drug::name() const
{
    return m_name;
}

QString Drug::status() const
{
    return m_status;
}

QString Drug::inn() const
{
    return m_inn;
}

QString Drug::kind() const
{
    return m_kind;
}

QString Drug::dose() const
{
    return m_dose;
}

QString Drug::box() const
{
    return m_box;
}

QString Drug::company() const
{
    return m_company;
}

QList<Price> Drug::refunds() const
{
    return m_refunds;
}

QString Drug::prices() const
{
    return m_prices;
}

QString Drug::iid() const
{
    return m_iid;
}

QString Drug::gid() const
{
    return m_gid;
}
