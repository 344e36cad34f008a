#include "resettinglineedit.h"

#include <QFocusEvent>
#include <QSignalBlocker>

ResettingLineEdit::ResettingLineEdit(QWidget* parent)
    : QLineEdit(parent)
{
}

ResettingLineEdit::~ResettingLineEdit() = default;

void ResettingLineEdit::focusInEvent(QFocusEvent* event)
{
    // Cleared before the base class handles the event, so the caret starts at the beginning of the blank mask.
    // An empty masked field would still report a new text when cleared; nothing changed there, so nobody is told.
    const QSignalBlocker silence(text().isEmpty() ? this : nullptr);
    clear();
    QLineEdit::focusInEvent(event);
}

void ResettingLineEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
}
