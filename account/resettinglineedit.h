#pragma once

#include <QLineEdit>

class QFocusEvent;

// A field that starts empty each time it gains the focus, so that a postal-code part is always typed whole
// instead of being edited in place.
class ResettingLineEdit final : public QLineEdit
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ResettingLineEdit)

public:
    explicit ResettingLineEdit(QWidget* parent = nullptr);
    ~ResettingLineEdit() override;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};
