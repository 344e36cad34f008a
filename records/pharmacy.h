#pragma once

#include <QString>

// A pharmacy of the directory carried by the drug database.
class Pharmacy final
{
public:
    Pharmacy(int id, const QString& name, const QString& street, const QString& zip, const QString& city,
             const QString& phone, const QString& email, const QString& www)
        : m_id(id)
        , m_name(name)
        , m_street(street)
        , m_zip(zip)
        , m_city(city)
        , m_phone(phone)
        , m_email(email)
        , m_www(www)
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
    QString street() const
    {
        return m_street;
    }
    QString zip() const
    {
        return m_zip;
    }
    QString city() const
    {
        return m_city;
    }
    // May hold several numbers.
    QString phone() const
    {
        return m_phone;
    }
    QString email() const
    {
        return m_email;
    }
    QString www() const
    {
        return m_www;
    }

private:
    int m_id = 0;
    QString m_name;
    QString m_street;
    QString m_zip;
    QString m_city;
    QString m_phone;
    QString m_email;
    QString m_www;
};
