#pragma once

#include <QElapsedTimer>

#include <functional>
#include <memory>

// The clock of the start screen's splash: started on the first splash frame, read on every
// frame. Tests put a clock of their own in its place to step through the 2000 ms.
class CStartClock
{
public:
    virtual ~CStartClock() = default;
    virtual qint64 ElapsedMs() const = 0;

    using Factory = std::function<std::unique_ptr<CStartClock>()>;
    // A clock over QElapsedTimer, started when made.
    static std::unique_ptr<CStartClock> System();
};

class CSystemStartClock : public CStartClock
{
public:
    CSystemStartClock() { mTimer.start(); }
    qint64 ElapsedMs() const override { return mTimer.elapsed(); }

private:
    QElapsedTimer mTimer;
};

inline std::unique_ptr<CStartClock> CStartClock::System()
{
    return std::make_unique<CSystemStartClock>();
}
