#include "advertprovider.h"

#include <QBuffer>
#include <QMovie>

#include "db/advertqueries.h"

namespace
{
AdvertProvider* s_instance = nullptr;
int s_firstChangeMs = AdvertProvider::firstChangeMs;
int s_rotationMs = AdvertProvider::rotationMs;
} // namespace

AdvertProvider::AdvertProvider()
{
    qRegisterMetaType<AdvertType>();
    m_rotationTimer.setInterval(s_rotationMs);
    connect(&m_rotationTimer, &QTimer::timeout, this, &AdvertProvider::changeAd);
    m_rotationTimer.start();
    QTimer::singleShot(s_firstChangeMs, this, &AdvertProvider::changeAd);
}

AdvertProvider::~AdvertProvider()
{
    if (s_instance == this) {
        s_instance = nullptr;
    }
}

AdvertProvider* AdvertProvider::instance()
{
    if (!s_instance) {
        s_instance = new AdvertProvider;
    }
    return s_instance;
}

void AdvertProvider::createTestInstance()
{
    delete s_instance;
    s_instance = new AdvertProvider;
}

void AdvertProvider::setIntervalsForTest(int firstMs, int periodMs)
{
    s_firstChangeMs = firstMs > 0 ? firstMs : firstChangeMs;
    s_rotationMs = periodMs > 0 ? periodMs : rotationMs;
}

Advert AdvertProvider::advert() const
{
    return m_advert;
}

QMovie* AdvertProvider::movie() const
{
    return m_movie.get();
}

QPixmap AdvertProvider::pixmap() const
{
    return m_pixmap;
}

void AdvertProvider::changeAd()
{
    m_advert = Database::getRandomAdvert();
    const QByteArray data = m_advert.data();
    if (data.isEmpty()) {
        emit newAdd(AdvertType::DefaultBanner);
        return;
    }
    if (m_advert.key() == QLatin1String("banner")) {
        // A static banner leaves the current animation alone.
        m_pixmap = QPixmap();
        m_pixmap.loadFromData(QByteArray::fromBase64(data));
        emit newAdd(AdvertType::Banner);
        return;
    }
    if (m_advert.key() == QLatin1String("animated_banner")) {
        showAnimation(QByteArray::fromBase64(data));
        emit newAdd(AdvertType::AnimatedBanner);
        return;
    }
    emit newAdd(AdvertType::DefaultBanner);
}

void AdvertProvider::showAnimation(const QByteArray& picture)
{
    // The movie reads the buffer and the buffer the bytes, so they go in that order.
    m_movie.reset();
    m_buffer.reset();
    m_bytes.reset();
    m_bytes = std::make_unique<QByteArray>(picture);
    m_buffer = std::make_unique<QBuffer>(m_bytes.get());
    m_movie = std::make_unique<QMovie>(m_buffer.get());
    m_movie->start();
}
