#include "singleinstance.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QWidget>

const QString SingleInstance::serverName = QStringLiteral("DorvaloHalmurekKey");

SingleInstance::SingleInstance(QObject* parent)
    : QObject(parent)
    , m_server(new QLocalServer(this))
{
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::onNewConnection);
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::isAnotherInstanceRunning()
{
    QLocalSocket socket;
    socket.connectToServer(serverName, QIODevice::ReadWrite);
    const bool connected = socket.waitForConnected(connectTimeoutMs);
    socket.abort();
    return connected;
}

bool SingleInstance::listen()
{
    // A crashed run can leave the name behind on platforms where it outlives the process.
    QLocalServer::removeServer(serverName);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    return m_server->listen(serverName);
}

void SingleInstance::onNewConnection()
{
    // The connection carries nothing; taking and closing it keeps the pending queue from filling.
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        socket->close();
        socket->deleteLater();
        emit activationRequested();
    }
}

void bringMainWindowToFront(QWidget* window)
{
    window->setWindowFlags(window->windowFlags() | Qt::WindowStaysOnTopHint);
    window->showNormal();
    window->setWindowFlags(window->windowFlags() & ~Qt::WindowStaysOnTopHint);
    window->showNormal();
    window->activateWindow();
}
