#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QtGlobal>

// A message handler for dialog tests: a warning from QObject::connect means a broken
// signature text, so it fails the test.
inline void FailOnConnectWarnings(QtMsgType, const QMessageLogContext &, const QString &message)
{
    if (message.contains(QLatin1String("QObject::connect")))
        ADD_FAILURE() << message.toStdString();
}
