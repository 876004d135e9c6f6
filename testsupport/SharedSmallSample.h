#pragma once

#include <QFileInfo>
#include <QString>

// The small sample product that a test run writes once for all the tests that read it (the
// CTest fixture velmora_small_sample), as VELMORA_SMALL_SAMPLE names it. Empty when a test
// program is run by hand, outside that run: the test then writes a sample of its own.
// `problem` says so when the run names a sample that was not written to its end.
inline QString sharedSmallSample(QString *problem)
{
    const QString shared = qEnvironmentVariable("VELMORA_SMALL_SAMPLE");
    if (!shared.isEmpty() && !QFileInfo(shared + QStringLiteral("/.complete")).isFile())
        *problem = QStringLiteral("The shared small sample is missing: ") + shared;
    return shared;
}
