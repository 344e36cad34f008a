#include "drugbuilder.h"

DrugBuilder::DrugBuilder(const QString& vid)
    : m_vid(vid)
    , m_name(QStringLiteral("Lek ") + vid)
{
}

DrugBuilder& DrugBuilder::name(const QString& name)
{
    m_name = name;
    return *this;
}

DrugBuilder& DrugBuilder::inn(const QString& inn)
{
    m_inn = inn;
    return *this;
}

DrugBuilder& DrugBuilder::box(const QString& box)
{
    m_box = box;
    return *this;
}

DrugBuilder& DrugBuilder::dose(const QString& dose)
{
    m_dose = dose;
    return *this;
}

DrugBuilder& DrugBuilder::kind(const QString& kind)
{
    m_kind = kind;
    return *this;
}

DrugBuilder& DrugBuilder::gid(const QString& gid)
{
    m_gid = gid;
    return *this;
}

Drug DrugBuilder::build() const
{
    return Drug(m_vid, m_name, QStringLiteral("Rp"), m_inn, m_kind, m_dose, m_box, QStringLiteral("Farmex Wola"),
                QString(), QStringLiteral("-1"), m_gid);
}
