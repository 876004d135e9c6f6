/*
 * Prints through a temporary text stream, which flushes the line at the end of the statement.
 */
#include "DemoFailure.h"

#include <QTextStream>

int DemoFailure::operator()(const QString &message) const
{
    QTextStream(stderr) << m_demo << ": " << message << '\n';
    return 1;
}
