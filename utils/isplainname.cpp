#include "isplainname.h"

bool isPlainName(const QString& name)
{
    if (name.isEmpty() || name.startsWith(QLatin1Char('-'))) {
        return false;
    }
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        const bool plain =
            (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '_' || u == '-';
        if (!plain) {
            return false;
        }
    }
    return true;
}
