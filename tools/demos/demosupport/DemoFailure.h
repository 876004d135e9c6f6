#pragma once

#include <QString>

// How every demo ends on a failure: one line "<demo>: <message>" on the error output, and
// the exit code 1, so that a script running the demos sees which one failed and why.
//   const DemoFailure fail(QStringLiteral("wheel_demo"));
//   if (...) return fail(QStringLiteral("no thumbnails"));
class DemoFailure
{
public:
    explicit DemoFailure(const QString &demo) : m_demo(demo) {}

    int operator()(const QString &message) const;

private:
    QString m_demo;
};
