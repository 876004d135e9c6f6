/*
 * Prints a record to standard output, leaving out its line number and file name.
 */
#include "CRecord.h"

#include <iostream>

void CRecord::Show() const
{
    std::cout << mFields.size() << ' ';
    for (const std::string &field : mFields)
        std::cout << field << ' ';
    std::cout << "-" << '\n';
}
