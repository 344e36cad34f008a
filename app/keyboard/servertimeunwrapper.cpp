#include "servertimeunwrapper.h"

qint64 ServerTimeUnwrapper::unwrap(quint32 time)
{
    if (!m_started) {
        m_started = true;
        m_latest = time;
        return m_latest;
    }
    // The step from the latest time, taken modulo 2^32 as the shorter way round: forward across a
    // wrap, or a little back for an event read out of order.
    const auto step = qint32(time - quint32(m_latest));
    const qint64 value = m_latest + step;
    if (value > m_latest) {
        m_latest = value;
    }
    return value;
}
