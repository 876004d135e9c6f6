#pragma once

#include "FileContainer2.h"

#include <QByteArray>

// The packed container of a map's legend: texts and pictures. Adds reading an entry into
// a byte array.
class LegendeFileContainer : public FileContainer2
{
public:
    // Appends exactly the entry's bytes behind what `buffer` already holds. False while
    // closed or when the entry is missing.
    bool getFileBuffer(const QString &name, QByteArray *buffer);
};
