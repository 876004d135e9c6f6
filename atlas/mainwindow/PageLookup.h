#pragma once

#include <QString>
#include <QStringList>

// What the top bar's search line makes of its text: a whole number is a page of the
// printed atlas, anything else a search term. A page is looked up among the atlas page
// ids by the number as typed, padded in front to at least three digits.
class PageLookup
{
public:
    // Whether the text is a whole number in the int range (base 10).
    static bool isPageNumber(const QString &text);
    // The text as typed with "00" in front for values up to 9 and "0" for 10 to 99;
    // empty when the text is no page number.
    static QString padded(const QString &text);
    // The first page id (in the given order) whose rest, every occurrence of the atlas id
    // removed, contains the padded number: the atlas id followed by that rest. Empty when
    // no page matches or the text is no page number.
    static QString find(const QStringList &pageIds, const QString &atlasId, const QString &text);
};
