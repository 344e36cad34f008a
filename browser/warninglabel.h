#pragma once

#include <Qt>

class QLabel;
class QString;
class Warning;

// The icon id of a warning's section: its id as a decimal number, 0 (no icon) when it is none.
int warningIconId(const Warning& warning);

// The text of a warning inside its section: the description as plain text (it comes from the database), word
// wrapped at a fixed width and no larger than the size it takes there.
QLabel* makeWarningLabel(const QString& text, int width, Qt::Alignment alignment);
