#include "druginfowidget.h"

DrugInfoWidget::DrugInfoWidget(QWidget* parent)
    : QWidget(parent)
{
}

DrugInfoWidget::~DrugInfoWidget() = default;

void DrugInfoWidget::openFirstGif()
{
}
