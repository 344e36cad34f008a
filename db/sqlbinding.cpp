#include "sqlbinding.h"

namespace
{
bool isWholeNumber(const QString& text)
{
    const int firstDigit = text.startsWith(QLatin1Char('-')) ? 1 : 0;
    if (text.size() == firstDigit) {
        return false;
    }
    for (int i = firstDigit; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            return false;
        }
    }
    return true;
}
} // namespace

QVariant SqlBinding::id(const QString& id)
{
    if (isWholeNumber(id)) {
        bool fits = false;
        const qlonglong number = id.toLongLong(&fits);
        if (fits) {
            return QVariant(number);
        }
    }
    return text(id);
}

QVariant SqlBinding::text(const QString& text)
{
    return QVariant(text.isNull() ? QString(QLatin1String("")) : text);
}
