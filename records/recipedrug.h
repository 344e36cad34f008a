#pragma once

#include <QString>

// A drug that compounded recipes are made of, with the substances of all its recipes.
class RecipeDrug final
{
public:
    RecipeDrug() = default;
    RecipeDrug(int id, const QString& name, int groupId, const QString& synonym, const QString& substances, int conId)
        : m_id(id)
        , m_name(name)
        , m_groupId(groupId)
        , m_synonym(synonym)
        , m_substances(substances)
        , m_conId(conId)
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
    int groupId() const
    {
        return m_groupId;
    }
    QString synonym() const
    {
        return m_synonym;
    }
    // The substance names of every recipe of the drug, joined by "," in no fixed order.
    QString substances() const
    {
        return m_substances;
    }
    // The lowest ingredient-row id of the drug's recipes.
    int conId() const
    {
        return m_conId;
    }

private:
    int m_id = 0;
    QString m_name;
    int m_groupId = 0;
    QString m_synonym;
    QString m_substances;
    int m_conId = 0;
};
