#pragma once

#include <QMutex>
#include <QStringList>
#include <QtGlobal>

// Records every message logged while it lives (from any thread), then restores the previous handler.
class LogCapture final
{
public:
    LogCapture();
    ~LogCapture();
    Q_DISABLE_COPY_MOVE(LogCapture)

    QStringList messages() const;
    QStringList messages(QtMsgType type) const;
    bool contains(const QString& message) const;
    int count(const QString& message) const;
    bool anyStartsWith(const QString& prefix) const;
    void clear();

private:
    static void handler(QtMsgType type, const QMessageLogContext& context, const QString& message);

    struct Entry
    {
        QtMsgType type;
        QString message;
    };

    mutable QMutex m_mutex;
    QList<Entry> m_entries;
    LogCapture* m_outer = nullptr;
    QtMessageHandler m_previous = nullptr;
};
