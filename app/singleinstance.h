#pragma once

#include <QObject>
#include <QString>

class QLocalServer;
class QWidget;

// One running program at a time: a second start connects to the first one's local server,
// which is all it takes to ask that first instance to come forward.
class SingleInstance final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SingleInstance)

public:
    static const QString serverName;
    static constexpr int connectTimeoutMs = 1000;

    explicit SingleInstance(QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when another instance accepted our connection.
    static bool isAnotherInstanceRunning();

    // Only for an instance that found no other one: any name still there is stale.
    bool listen();

signals:
    void activationRequested();

private:
    void onNewConnection();

    QLocalServer* m_server = nullptr;
};

// Shows the window in its normal state above every other window and activates it.
void bringMainWindowToFront(QWidget* window);
