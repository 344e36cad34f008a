#include "advertrows.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>

#include "advertpictures.h"
#include "tempprogramfolder.h"

bool AdvertRows::insert(TempProgramFolder& folder, const QString& key, const QString& url, const QString& gid)
{
    const QByteArray picture =
        key == QLatin1String("animated_banner") ? AdvertPictures::animatedGifBase64() : AdvertPictures::pngBase64();
    return folder.execute("INSERT INTO o (id, xvalue, xkey) VALUES (1, ?, ?)", {QString::fromLatin1(picture), key}) &&
           (url.isNull() || folder.execute("INSERT INTO o_url (oid, url) VALUES (1, ?)", {url})) &&
           (gid.isNull() || folder.execute("INSERT INTO gb (oid, gid) VALUES (1, ?)", {gid}));
}

bool AdvertRows::pressIsConsumed(QLabel* label, Qt::MouseButton button)
{
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), button, button, Qt::NoModifier);
    QApplication::sendEvent(label, &press);
    return press.isAccepted();
}
