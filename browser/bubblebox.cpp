#include "bubblebox.h"

BubbleBox::BubbleBox(QWidget* parent)
    : QWidget(parent)
{
}

BubbleBox::~BubbleBox() = default;

void BubbleBox::remove()
{
    hide();
}
