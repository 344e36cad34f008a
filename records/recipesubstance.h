#pragma once

#include <QString>

// One ingredient of a recipe: the substance with the amount and remarks the recipe gives for it.
class RecipeSubstance final
{
public:
    RecipeSubstance() = default;
    RecipeSubstance(int id, const QString& name, const QString& effect, const QString& amount,
                    const QString& additional, const QString& note)
        : m_id(id)
        , m_name(name)
        , m_effect(effect)
        , m_amount(amount)
        , m_additional(additional)
        , m_note(note)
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
    QString effect() const
    {
        return m_effect;
    }
    QString amount() const
    {
        return m_amount;
    }
    QString additional() const
    {
        return m_additional;
    }
    QString note() const
    {
        return m_note;
    }

private:
    int m_id = 0;
    QString m_name;
    QString m_effect;
    QString m_amount;
    QString m_additional;
    QString m_note;
};
