#include "drugbasewidget.h"

DrugBaseWidget::DrugBaseWidget(QWidget* parent)
    : QWidget(parent)
{
}

DrugBaseWidget::~DrugBaseWidget() = default;

void DrugBaseWidget::selectTab(QString)
{
}

bool DrugBaseWidget::showFirstDrug()
{
    return false;
}

bool DrugBaseWidget::hasSection(const QString&) const
{
    return false;
}

bool DrugBaseWidget::openSection(const QString&)
{
    return false;
}

void DrugBaseWidget::onGifClicked(QString)
{
}
