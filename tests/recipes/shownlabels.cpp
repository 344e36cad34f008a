#include "shownlabels.h"

#include <QLabel>

namespace ShownLabels
{
QString hidden()
{
    return QStringLiteral("<hidden>");
}

QString text(const QWidget* top, const QLabel* label)
{
    if (label == nullptr) {
        return QStringLiteral("<missing>");
    }
    return label->isVisibleTo(top) ? label->text() : hidden();
}

QString text(const QWidget* top, const char* name)
{
    return text(top, top->findChild<QLabel*>(QString::fromLatin1(name)));
}
} // namespace ShownLabels
