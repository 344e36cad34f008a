#include "paintprobe.h"

#include <utility>

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>
#include <QWindow>

PaintProbe::PaintProbe(QWidget* window, QWidget* content, std::function<bool()> showsAwaited)
    : m_window(window)
    , m_content(content)
    , m_showsAwaited(std::move(showsAwaited))
{
    QCoreApplication::instance()->installEventFilter(this);
}

PaintProbe::~PaintProbe() = default;

void PaintProbe::arm(QObject* startTimer)
{
    m_startTimer = startTimer;
    m_clock.invalidate();
    m_spanNs = -1;
    m_contentPainted = false;
}

void PaintProbe::start()
{
    qInfo("probe: start");
    m_clock.start();
}

bool PaintProbe::isDone() const
{
    return m_spanNs >= 0;
}

double PaintProbe::seconds() const
{
    return static_cast<double>(m_spanNs) / 1e9;
}

bool PaintProbe::isWindow(QObject* object) const
{
    return object == m_window || (m_window->windowHandle() && object == m_window->windowHandle());
}

bool PaintProbe::eventFilter(QObject* watched, QEvent* event)
{
    if (isDone()) {
        return false;
    }
    if (watched == m_startTimer && event->type() == QEvent::Timer && !m_clock.isValid()) {
        start();
        return false;
    }
    if (!m_clock.isValid()) {
        return false;
    }
    if (watched == m_content && event->type() == QEvent::Paint && m_showsAwaited()) {
        m_contentPainted = true;
        qInfo("probe: content painting");
        return false;
    }
    // A repaint of the whole window (flush included) runs inside one of these; it is run here to see its end.
    const bool repaint = event->type() == QEvent::UpdateRequest || event->type() == QEvent::Expose;
    if (!repaint || m_inRepaint || !isWindow(watched)) {
        return false;
    }
    m_inRepaint = true;
    qInfo("probe: repaint of the window");
    watched->event(event);
    m_inRepaint = false;
    if (m_contentPainted) {
        m_spanNs = m_clock.nsecsElapsed();
        qInfo("probe: painted");
        emit painted();
    }
    return true;
}

bool waitForPaint(PaintProbe& probe, int timeoutMs)
{
    if (probe.isDone()) {
        return true;
    }
    QEventLoop loop;
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(&probe, &PaintProbe::painted, &loop, &QEventLoop::quit);
    QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
    timeout.start(timeoutMs);
    loop.exec();
    return probe.isDone();
}
