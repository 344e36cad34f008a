#include "advertbanner.h"

#include <QDebug>
#include <QLabel>
#include <QMouseEvent>
#include <QMovie>
#include <QPixmap>

#include "db/advertprovider.h"
#include "db/drugqueries.h"
#include "db/drugviewmodel.h"
#include "utils/openweburl.h"

namespace
{
void openTarget(const QLabel* label)
{
    const QString gid = label->property("gid").toString();
    const QString url = label->property("url").toString();
    if (!gid.isEmpty()) {
        // A drug group wins over a link, even when the group has no drug.
        const Drug drug = Database::getFirstDrugOfGroup(gid);
        if (drug.gid().isEmpty()) {
            qDebug().noquote() << gid + QStringLiteral(" not found");
            return;
        }
        DrugViewModel::instance()->addDrug(drug);
    } else if (!url.isEmpty()) {
        openWebUrl(url);
    }
}
} // namespace

void AdvertBanner::show(QLabel* label, AdvertType type, QWidget* page)
{
    qDebug() << "Changing ad";
    label->clear();
    AdvertProvider* provider = AdvertProvider::instance();
    switch (type) {
    case AdvertType::DefaultBanner:
        // The previous target stays on the label; the arrow tells the click handler to ignore it.
        label->setPixmap(QPixmap(QStringLiteral(":/icons/banner_dorvalo")));
        label->setCursor(Qt::ArrowCursor);
        return;
    case AdvertType::Banner:
        label->setPixmap(provider->pixmap());
        break;
    case AdvertType::AnimatedBanner:
        // The provider owns the movie and deletes it when the next animation replaces it; the label forgets a
        // deleted movie by itself, so nothing else may keep it.
        label->setMovie(provider->movie());
        if (label->movie()) {
            label->movie()->start();
        }
        break;
    }
    page->repaint();
    const Advert advert = provider->advert();
    const QString url = advert.url();
    const QString gid = advert.gid();
    label->setCursor(url.isEmpty() && gid.isEmpty() ? Qt::ArrowCursor : Qt::PointingHandCursor);
    label->setProperty("gid", gid);
    label->setProperty("url", url);
}

bool AdvertBanner::handleEvent(QLabel* label, QEvent* event)
{
    if (event->type() != QEvent::MouseButtonPress || label->cursor().shape() == Qt::ArrowCursor) {
        return false;
    }
    if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        openTarget(label);
    }
    return true;
}
