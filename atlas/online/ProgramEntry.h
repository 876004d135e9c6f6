#pragma once

#include <QLatin1String>

// The "program" extra of the answers that stands for this program on this system; the
// entries of other systems are ignored.
inline QLatin1String programEntryId()
{
    return QLatin1String("linux");
}
