#pragma once

#include <memory>

#include <QByteArray>
#include <QObject>
#include <QPixmap>
#include <QTimer>

#include "records/advert.h"

class QBuffer;
class QMovie;

// Picks a random advert from the drug database, decodes its picture and announces which kind of banner is
// ready: on a fixed rotation and whenever another part of the program asks. GUI thread only.
class AdvertProvider final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AdvertProvider)

public:
    static constexpr int firstChangeMs = 5000;
    static constexpr int rotationMs = 300000;

    ~AdvertProvider() override;

    // Created without a parent on the first call, with its timers running; never deleted.
    static AdvertProvider* instance();
    // Replaces the process-wide provider with a fresh one, made with the intervals of that moment; tests only.
    static void createTestInstance();
    // Shortens the intervals of providers made from now on; tests only. Non-positive values restore the
    // built-in ones.
    static void setIntervalsForTest(int firstMs, int periodMs);

    Advert advert() const;
    // Owned by the provider and deleted when the next animated advert replaces it; none before the first.
    QMovie* movie() const;
    QPixmap pixmap() const;

public slots:
    // Exactly one newAdd per call. Never postpones the next timed change.
    void changeAd();

signals:
    void newAdd(AdvertType type);

private:
    AdvertProvider();

    void showAnimation(const QByteArray& picture);

    QTimer m_rotationTimer{this};
    Advert m_advert;
    // Declared so that they die in the order the movie needs: movie, then the buffer it reads, then the bytes.
    std::unique_ptr<QByteArray> m_bytes;
    std::unique_ptr<QBuffer> m_buffer;
    std::unique_ptr<QMovie> m_movie;
    QPixmap m_pixmap;
};
