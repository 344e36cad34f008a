#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QString>

// The kind of banner the advert provider has ready.
enum class AdvertType
{
    // A static picture, read from AdvertProvider::pixmap.
    Banner = 0,
    // A playing animation, read from AdvertProvider::movie.
    AnimatedBanner = 1,
    // No usable advert: the pages show their built-in banner.
    DefaultBanner = 2
};

Q_DECLARE_METATYPE(AdvertType)

// One advert of the drug database with what a click on it opens.
class Advert final
{
public:
    Advert() = default;
    Advert(const QString& url, const QString& gid, const QByteArray& data, const QString& key)
        : m_url(url)
        , m_gid(gid)
        , m_data(data)
        , m_key(key)
    {
    }

    // The web address a click opens; may be empty.
    QString url() const
    {
        return m_url;
    }
    // The product group whose first drug a click opens; may be empty.
    QString gid() const
    {
        return m_gid;
    }
    // The picture as base64 text.
    QByteArray data() const
    {
        return m_data;
    }
    // "banner" for a static picture, "animated_banner" for an animation.
    QString key() const
    {
        return m_key;
    }

private:
    QString m_url;
    QString m_gid;
    QByteArray m_data;
    QString m_key;
};
