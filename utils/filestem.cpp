#include "utils/filestem.h"

#include <QByteArray>

namespace
{
bool keptAsIs(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}
} // namespace

QString fileStem(const QString& name)
{
    static const char hexDigits[] = "0123456789ABCDEF";
    const QByteArray bytes = name.toUtf8();
    QByteArray stem;
    stem.reserve(bytes.size() * 3);
    for (const char c : bytes) {
        if (keptAsIs(c)) {
            stem.append(c);
            continue;
        }
        // "_" itself is written out too: that is what keeps two different names from sharing a stem.
        const auto byte = static_cast<unsigned char>(c);
        stem.append('_');
        stem.append(hexDigits[byte >> 4]);
        stem.append(hexDigits[byte & 0x0F]);
    }
    return QString::fromLatin1(stem);
}
