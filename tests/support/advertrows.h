#pragma once

#include <QString>
#include <Qt>

class QLabel;
class TempProgramFolder;

// Adverts in a test's drug database, and presses on the banner that shows them.
namespace AdvertRows
{
// One advert with id 1 ("banner" or "animated_banner" with a picture of that kind), so that the provider's
// random pick is that one. A null url or gid leaves that target out.
bool insert(TempProgramFolder& folder, const QString& key, const QString& url, const QString& gid);
// True when the press went no further than the label's event filter: a press the label and its parents get
// comes back ignored.
bool pressIsConsumed(QLabel* label, Qt::MouseButton button);
} // namespace AdvertRows
