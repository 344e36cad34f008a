#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include "utils/qthttpget.h"

class QNetworkReply;

// A GET on a client of its own that ends exactly once: with the first `result` of its reply, or when its time
// runs out. A request that times out logs the warning "Timeout" and is aborted; the cancelled answer and any
// late or second `result` of an ended request are ignored.
class BoundedRequest final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BoundedRequest)

public:
    BoundedRequest();
    ~BoundedRequest() override;

    // A new request drops one still running, which then never ends.
    void get(const QString& url, int timeoutMs);
    bool isRunning() const;

signals:
    // The reply belongs to the client; read it inside the slot.
    void ended(QNetworkReply* reply);
    void timedOut();

private:
    void onResult(QNetworkReply* reply);
    void onTimeout();

    QtHttpGet m_http;
    QTimer m_timer;
    bool m_running = false;
};
