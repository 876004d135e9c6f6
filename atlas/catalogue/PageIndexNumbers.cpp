/*
 * Finds the first indexed map of each page in one pass, then answers for a double page by
 * comparing its two halves.
 */
#include "PageIndexNumbers.h"

#include "MapInfoExt.h"

#include <QStringList>

namespace {

// The second field of an id "<atlas>_<page>_…"; empty when there is none.
QString pageField(const QString &id)
{
    return id.section(QLatin1Char('_'), 1, 1);
}

} // namespace

PageIndexNumbers::PageIndexNumbers(const QMap<QString, MapInfoExt *> &maps)
{
    int position = 0;
    for (auto it = maps.cbegin(); it != maps.cend(); ++it, ++position) {
        if (!it.value() || it.value()->verzeichnisId < 0)
            continue;
        const QString page = pageField(it.key());
        // QMap iterates in key order, so the first map kept for a page has the smallest id; later
        // ones must not replace it.
        if (!page.isEmpty() && !m_firstOfPage.contains(page))
            m_firstOfPage.insert(page, {position, it.value()->verzeichnisId});
    }
}

int PageIndexNumbers::of(const QString &pageId) const
{
    const QStringList parts = pageId.split(QLatin1Char('_'));
    if (parts.size() != 3)
        return -1;
    const auto left = m_firstOfPage.constFind(parts.at(1));
    const auto right = m_firstOfPage.constFind(parts.at(2));
    if (left == m_firstOfPage.cend() && right == m_firstOfPage.cend())
        return -1;
    // With the left page's map at position 7 and the right one's at 4, the right number is taken.
    if (right == m_firstOfPage.cend() || (left != m_firstOfPage.cend() && left->position < right->position))
        return left->indexNumber;
    return right->indexNumber;
}
