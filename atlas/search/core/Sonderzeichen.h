#pragma once

#include <QString>

// Special characters of search texts: the German phonetic key of a text, and accented
// capitals turned into plain ones. No instances; the tables are built on first use.
class Sonderzeichen
{
public:
    Sonderzeichen() = delete;

    // The German key (first rules) of the text in Windows-1252; "" on any error, among them
    // a missing rule file. Characters outside Windows-1252 become the codec's "?".
    static QString phonetik(const QString &text);
    // Replaces the accented capitals of the table (case-sensitive); with single, "Ä", "Ö"
    // and "Ü" (and "Æ", "Ø", "Œ") become one letter instead of two.
    static QString replaceSonderzeichen(const QString &text, bool single);
    // "ß" to one "S", upper case, then the capitals with two-letter umlauts.
    static QString latinization(const QString &text);
};
