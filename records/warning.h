#pragma once

#include <QString>

// One warning of a drug version; some of them concern food.
class Warning final
{
public:
    Warning(const QString& id, const QString& parentId, const QString& name, const QString& descr, bool food)
        : m_id(id)
        , m_parentId(parentId)
        , m_name(name)
        , m_descr(descr)
        , m_food(food)
    {
    }

    QString id() const
    {
        return m_id;
    }
    QString parentId() const
    {
        return m_parentId;
    }
    QString name() const
    {
        return m_name;
    }
    QString descr() const
    {
        return m_descr;
    }
    bool isFood() const
    {
        return m_food;
    }

private:
    QString m_id;
    QString m_parentId;
    QString m_name;
    QString m_descr;
    bool m_food = false;
};
