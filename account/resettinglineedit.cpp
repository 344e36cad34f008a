#include "resettinglineedit.h"

#include <QFocusEvent>

ResettingLineEdit::ResettingLineEdit(QWidget* parent)
    : QLineEdit(parent)
{
}

ResettingLineEdit::~ResettingLineEdit() = default;

void ResettingLineEdit::focusInEvent(QFocusEvent* event)
{
    // Cleared before the base class places the caret, so it lands at the start of the blank mask. An empty masked
    // field would still report a change when cleared, so one that holds nothing is left alone.
    if (!text().isEmpty()) {
        clear();
    }
    QLineEdit::focusInEvent(event);
}

void ResettingLineEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
}
