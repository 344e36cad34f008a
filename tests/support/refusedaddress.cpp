#include "refusedaddress.h"

#include <QHostAddress>
#include <QTcpServer>

QString refusedUrl()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost);
    const quint16 port = server.serverPort();
    server.close();
    return QStringLiteral("http://127.0.0.1:%1").arg(port);
}
