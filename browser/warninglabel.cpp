#include "warninglabel.h"

#include <QLabel>

#include "records/warning.h"

namespace
{
const QString labelStyle =
    QStringLiteral(";\n border: 0px solid transparent;\n\tbackground-color: white;\n\tcolor: #737373;\n");
constexpr int textPixelSize = 14;
} // namespace

int warningIconId(const Warning& warning)
{
    bool isNumber = false;
    const int id = warning.id().toInt(&isNumber, 10);
    return isNumber ? id : 0;
}

QLabel* makeWarningLabel(const QString& text, int width, Qt::Alignment alignment)
{
    auto* label = new QLabel;
    label->setAlignment(alignment);
    label->setStyleSheet(labelStyle);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setWordWrap(true);
    label->setFixedWidth(width);
    QFont font = label->font();
    font.setPixelSize(textPixelSize);
    label->setFont(font);
    label->adjustSize();
    const QSize taken = label->size();
    label->setMinimumSize(0, 0);
    label->setMaximumSize(taken);
    return label;
}
