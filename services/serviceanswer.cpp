#include "serviceanswer.h"

QByteArray ServiceAnswer::textBytes(const QByteArray& body)
{
    const int end = body.indexOf('\0');
    return end < 0 ? body : body.left(end);
}

QString ServiceAnswer::text(const QByteArray& body)
{
    return QString::fromUtf8(textBytes(body));
}
