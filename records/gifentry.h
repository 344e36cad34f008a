#pragma once

#include <QString>

// One decision of the pharmaceutical inspectorate about a drug version.
class GifEntry final
{
public:
    GifEntry(int id, int versionId, const QString& date, const QString& path, const QString& name, const QString& descr)
        : m_id(id)
        , m_versionId(versionId)
        , m_date(date)
        , m_path(path)
        , m_name(name)
        , m_descr(descr)
    {
    }

    int id() const
    {
        return m_id;
    }
    int versionId() const
    {
        return m_versionId;
    }
    QString date() const
    {
        return m_date;
    }
    // Where the decision's document lies; its download address is built from it.
    QString path() const
    {
        return m_path;
    }
    QString name() const
    {
        return m_name;
    }
    QString descr() const
    {
        return m_descr;
    }

private:
    int m_id = 0;
    int m_versionId = 0;
    QString m_date;
    QString m_path;
    QString m_name;
    QString m_descr;
};
