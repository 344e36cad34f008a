#pragma once

#include <QString>

#include "records/drug.h"

// A drug record for widget tests, without prices, so building it asks the database nothing.
class DrugBuilder final
{
public:
    explicit DrugBuilder(const QString& vid);

    DrugBuilder& name(const QString& name);
    DrugBuilder& inn(const QString& inn);
    DrugBuilder& box(const QString& box);
    DrugBuilder& dose(const QString& dose);
    DrugBuilder& kind(const QString& kind);
    DrugBuilder& gid(const QString& gid);

    Drug build() const;

private:
    QString m_vid;
    QString m_name;
    QString m_inn = QStringLiteral("Substantia");
    QString m_box = QStringLiteral("30 szt.");
    QString m_dose = QStringLiteral("5 mg");
    QString m_kind = QStringLiteral("tabletki");
    QString m_gid = QStringLiteral("100");
};
