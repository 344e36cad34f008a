#pragma once

#include "records/advert.h"

class QEvent;
class QLabel;
class QWidget;

// The advert label that the drug page and the recipe page share: it shows what AdvertProvider has ready and
// follows a click to the advert's drug group or web address. The label's cursor is the click switch: the hand
// while the advert has a target, the arrow otherwise.
namespace AdvertBanner
{
// Shows the advert of that kind on the label, repaints the page at once and points the label at the advert's
// target. The built-in banner keeps the previous target but turns clicks off.
void show(QLabel* label, AdvertType type, QWidget* page);
// For the label's event filter: true when the event was a press on a clickable banner, which the banner takes
// whatever the button; only the left one follows the target, a group before an address.
bool handleEvent(QLabel* label, QEvent* event);
} // namespace AdvertBanner
