#include "selecteddrugswidget.h"

#include <QPushButton>
#include <QResizeEvent>

namespace
{
// Room kept free to the right of the button and below it; the bottom room leaves the advert banner visible.
constexpr int rightRoom = 20;
constexpr int bottomRoom = 85;
} // namespace

SelectedDrugsWidget::SelectedDrugsWidget(QWidget* parent)
    : QWidget(parent)
{
}

SelectedDrugsWidget::~SelectedDrugsWidget() = default;

void SelectedDrugsWidget::resizeEvent(QResizeEvent* event)
{
    if (auto* button = findChild<QPushButton*>(QStringLiteral("clearDrugs"))) {
        const QSize pane = event->size();
        const QSize outer = button->frameSize();
        button->move(pane.width() - rightRoom - outer.width(), pane.height() - bottomRoom - outer.height());
    }
    QWidget::resizeEvent(event);
}
