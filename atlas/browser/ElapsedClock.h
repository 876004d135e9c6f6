#pragma once

#include <QElapsedTimer>

#include <limits>

// Milliseconds since the last mark. The cover flow tells a click from a drag by the time
// between press and release; tests hand the scene a clock of their own that they advance
// by hand, so that no test has to wait for real time to pass.
class ElapsedClock
{
public:
    virtual ~ElapsedClock() = default;

    virtual void restart() { m_timer.start(); }
    // Before the first mark: as if an endless time had passed.
    virtual qint64 elapsed() const
    {
        return m_timer.isValid() ? m_timer.elapsed() : std::numeric_limits<qint64>::max();
    }

private:
    QElapsedTimer m_timer;
};
