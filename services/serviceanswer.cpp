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

QString ServiceAnswer::forLog(const QString& answer)
{
    QString line;
    line.reserve(qMin(answer.size(), logLimit) + 8);
    for (const QChar c : answer) {
        if (line.size() >= logLimit) {
            line += QStringLiteral(" [...]");
            break;
        }
        const ushort code = c.unicode();
        if (code == '\n') {
            line += QStringLiteral("\\n");
        } else if (code == '\r') {
            line += QStringLiteral("\\r");
        } else if (code == '\t') {
            line += QStringLiteral("\\t");
        } else if (code < 0x20 || code == 0x7f || code == 0x2028 || code == 0x2029) {
            line += QStringLiteral("\\u%1").arg(code, 4, 16, QLatin1Char('0'));
        } else {
            line += c;
        }
    }
    return line;
}
