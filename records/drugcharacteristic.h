#pragma once

#include <QString>

// One titled description section of a product group's characteristics.
class DrugCharacteristic final
{
public:
    DrugCharacteristic(const QString& caption, const QString& value)
        : m_caption(caption)
        , m_value(value)
    {
    }

    // The title by which shortcuts and the scanned-drug pop-up find the section.
    QString caption() const
    {
        return m_caption;
    }
    QString value() const
    {
        return m_value;
    }

private:
    QString m_caption;
    QString m_value;
};
