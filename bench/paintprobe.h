#pragma once

#include <functional>

#include <QElapsedTimer>
#include <QObject>

class QWidget;

// Times a span that ends when a window has finished a repaint in which a given widget painted while it showed
// what is awaited. The span starts at start(), or when a given timer fires. It watches the whole application,
// since a window's repaint arrives at the widget or at its native window, which may not exist yet when armed.
class PaintProbe final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PaintProbe)

public:
    PaintProbe(QWidget* window, QWidget* content, std::function<bool()> showsAwaited);
    ~PaintProbe() override;

    // Forgets the last span; the next one starts at the timer's next firing, if one is given.
    void arm(QObject* startTimer = nullptr);
    void start();
    bool isDone() const;
    // From the start to the end of the repaint.
    double seconds() const;

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void painted();

private:
    bool isWindow(QObject* object) const;

    QWidget* m_window;
    QWidget* m_content;
    std::function<bool()> m_showsAwaited;
    QObject* m_startTimer = nullptr;
    QElapsedTimer m_clock;
    qint64 m_spanNs = -1;
    bool m_contentPainted = false;
    bool m_inRepaint = false;
};

// Runs the event loop until the probe's span has ended or `timeoutMs` passed; false on the time-out.
bool waitForPaint(PaintProbe& probe, int timeoutMs);
