#include "packageline.h"

#include <QLabel>
#include <QString>

#include "records/drug.h"

namespace
{
QString withSeparator(const QString& text, bool textFollows)
{
    return !text.isEmpty() && textFollows ? text + QStringLiteral(" |") : text;
}
} // namespace

void PackageLine::fill(const Drug& drug, QLabel* box, QLabel* dose, QLabel* form)
{
    form->setText(drug.kind());
    dose->setText(withSeparator(drug.dose(), !drug.kind().isEmpty()));
    box->setText(withSeparator(drug.box(), !drug.dose().isEmpty() || !drug.kind().isEmpty()));
}
