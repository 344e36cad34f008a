#include "logcapture.h"

#include <algorithm>
#include <atomic>

namespace
{
std::atomic<LogCapture*> g_current{nullptr};
}

LogCapture::LogCapture()
    : m_outer(g_current.load())
{
    // Nested captures all record; only the outermost one holds the handler it replaced.
    if (m_outer) {
        m_previous = m_outer->m_previous;
    } else {
        m_previous = qInstallMessageHandler(&LogCapture::handler);
    }
    g_current.store(this);
}

LogCapture::~LogCapture()
{
    g_current.store(m_outer);
    if (!m_outer) {
        qInstallMessageHandler(m_previous);
    }
}

void LogCapture::handler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    LogCapture* capture = g_current.load();
    if (!capture) {
        return;
    }
    for (LogCapture* c = capture; c; c = c->m_outer) {
        QMutexLocker locker(&c->m_mutex);
        c->m_entries.append({type, message});
    }
    // Test failures and warnings stay visible in the test output.
    if (type != QtDebugMsg && type != QtInfoMsg && capture->m_previous) {
        capture->m_previous(type, context, message);
    }
}

QStringList LogCapture::messages() const
{
    QMutexLocker locker(&m_mutex);
    QStringList result;
    for (const Entry& entry : m_entries) {
        result.append(entry.message);
    }
    return result;
}

QStringList LogCapture::messages(QtMsgType type) const
{
    QMutexLocker locker(&m_mutex);
    QStringList result;
    for (const Entry& entry : m_entries) {
        if (entry.type == type) {
            result.append(entry.message);
        }
    }
    return result;
}

bool LogCapture::contains(const QString& message) const
{
    return count(message) > 0;
}

int LogCapture::count(const QString& message) const
{
    return messages().count(message);
}

bool LogCapture::anyStartsWith(const QString& prefix) const
{
    const QStringList all = messages();
    return std::any_of(all.cbegin(), all.cend(), [&](const QString& m) { return m.startsWith(prefix); });
}

void LogCapture::clear()
{
    QMutexLocker locker(&m_mutex);
    m_entries.clear();
}
