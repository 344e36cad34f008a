#pragma once

#include <QString>

// One compounded recipe of a recipe drug.
class DrugRecipe final
{
public:
    DrugRecipe() = default;
    DrugRecipe(int id, const QString& drugName, const QString& name, const QString& realization, const QString& use,
               const QString& comments)
        : m_id(id)
        , m_drugName(drugName)
        , m_name(name)
        , m_realization(realization)
        , m_use(use)
        , m_comments(comments)
    {
    }

    int id() const
    {
        return m_id;
    }
    QString drugName() const
    {
        return m_drugName;
    }
    QString name() const
    {
        return m_name;
    }
    QString realization() const
    {
        return m_realization;
    }
    QString use() const
    {
        return m_use;
    }
    QString comments() const
    {
        return m_comments;
    }

private:
    int m_id = 0;
    QString m_drugName;
    QString m_name;
    QString m_realization;
    QString m_use;
    QString m_comments;
};
