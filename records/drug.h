#pragma once

#include <QList>
#include <QString>

#include "records/price.h"

// One medicinal product version as the whole program passes it around.
class Drug final
{
public:
    Drug() = default;
    // Builds the prices from the prices text: complete groups of four "|"-separated tokens, in text order.
    Drug(const QString& vid, const QString& name, const QString& status, const QString& inn, const QString& kind,
         const QString& dose, const QString& box, const QString& company, const QString& prices, const QString& iid,
         const QString& gid);

    QString vid() const;
    QString name() const;
    QString status() const;
    QString inn() const;
    QString kind() const;
    QString dose() const;
    QString box() const;
    QString company() const;
    QList<Price> refunds() const;
    QString prices() const;
    QString iid() const;
    QString gid() const;

private:
    QString m_vid;
    QString m_name;
    QString m_status;
    QString m_inn;
    QString m_kind;
    QString m_dose;
    QString m_box;
    QString m_company;
    QList<Price> m_refunds;
    QString m_prices;
    QString m_iid;
    QString m_gid;
};
