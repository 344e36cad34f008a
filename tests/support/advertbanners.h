#pragma once

#include <QImage>
#include <QString>
#include <Qt>

class QLabel;
class TempProgramFolder;

// Adverts in a test's drug database, and presses on the banner that shows them.
namespace AdvertBanners
{
// One advert with id 1 ("banner" or "animated_banner" with a picture of that kind), so that the provider's
// random pick is that one. A null url or gid leaves that target out.
bool insert(TempProgramFolder& folder, const QString& key, const QString& url, const QString& gid);
// True when the press went no further than the label's event filter: a press the label and its parents get
// comes back ignored.
bool pressIsConsumed(QLabel* label, Qt::MouseButton button);
// The still picture the label shows.
QImage shownImage(const QLabel* label);
// The drug a banner click opened: the selected one's vid, empty when none is selected.
QString selectedVid();
} // namespace AdvertBanners
