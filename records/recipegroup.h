#pragma once

#include <QString>

// A group of recipe drugs (a row of table `rec_group`).
class RecipeGroup final
{
public:
    RecipeGroup() = default;
    RecipeGroup(int id, const QString& name)
        : m_id(id)
        , m_name(name)
    {
    }

    int id() const
    {
        return m_id;
    }
    QString name() const
    {
        return m_name;
    }

private:
    int m_id = 0;
    QString m_name;
};
