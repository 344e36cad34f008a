#include "advertbanners.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>

#include "advertpictures.h"
#include "db/drugviewmodel.h"
#include "tempprogramfolder.h"

bool AdvertBanners::insert(TempProgramFolder& folder, const QString& key, const QString& url, const QString& gid)
{
    const QByteArray picture =
        key == QLatin1String("animated_banner") ? AdvertPictures::animatedGifBase64() : AdvertPictures::pngBase64();
    return folder.execute("INSERT INTO o (id, xvalue, xkey) VALUES (1, ?, ?)", {QString::fromLatin1(picture), key}) &&
           (url.isNull() || folder.execute("INSERT INTO o_url (oid, url) VALUES (1, ?)", {url})) &&
           (gid.isNull() || folder.execute("INSERT INTO gb (oid, gid) VALUES (1, ?)", {gid}));
}

bool AdvertBanners::pressIsConsumed(QLabel* label, Qt::MouseButton button)
{
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), button, button, Qt::NoModifier);
    QApplication::sendEvent(label, &press);
    return press.isAccepted();
}

QImage AdvertBanners::shownImage(const QLabel* label)
{
    return label->pixmap(Qt::ReturnByValue).toImage();
}

QString AdvertBanners::selectedVid()
{
    const Drug* drug = DrugViewModel::instance()->selectedDrug();
    return drug ? drug->vid() : QString();
}
