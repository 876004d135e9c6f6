#pragma once

#include <QString>

// Reads a position typed as "latitude, longitude", in decimal degrees or in degrees,
// minutes and seconds ("33°52'S, 151°12'O").
class CPositionInput
{
public:
    // Exactly one comma; blanks around each part are ignored. False, the outputs
    // untouched, for any other number of parts. Ranges are not checked.
    static bool ParseGradeingabe(const QString &text, bool decimal, double *latitude, double *longitude);
    // One part in degrees: a leading minus and every S, W, s or w flip the sign; the runs of
    // digits, point and minus are degrees, minutes, seconds and further sixtieths.
    static double ParseGrad(const QString &text);
    // A decimal number from the start of the text after leading blanks; 0 when there is none.
    static double ReadDecimal(const std::string &text);
};
