#include "RegisterHits.h"

#include "DBSuche2.h"
#include "SearchHitClass.h"

bool RegisterHits::Key::operator==(const Key &other) const
{
    return signatureCode == other.signatureCode && registerId == other.registerId && displayName == other.displayName
           && polygonText == other.polygonText;
}

uint qHash(const RegisterHits::Key &key, uint seed)
{
    return qHash(key.registerId, seed) ^ qHash(key.signatureCode, seed) ^ qHash(key.displayName, seed)
           ^ qHash(key.polygonText, seed);
}

RegisterHits::RegisterHits(const QString &text)
    : m_text(text)
{
}

RegisterHits::~RegisterHits() = default;

void RegisterHits::add(DBEntryExt row)
{
    // A hash finds the kept row, so a search over many rows stays linear.
    const Key key{row.registerId, row.signatureCode, row.displayName, row.polygonText};
    const auto found = m_index.find(key);
    if (found != m_index.end()) {
        const std::size_t kept = std::size_t(found.value());
        if (m_rows[kept].searchText == m_text)
            return;
        m_moved[kept] = true;
        found.value() = int(m_rows.size());
    } else {
        m_index.insert(key, int(m_rows.size()));
    }
    m_rows.push_back(std::move(row));
    m_moved.push_back(false);
}

void RegisterHits::store(const QString &userText, ResultTable *result) const
{
    const QString typed = DBSuche2::filterUtf8String(userText, eFilterPost).toUpper();
    QList<QPair<QString, DBEntry>> classes[4];
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        if (m_moved[i])
            continue;
        const DBEntryExt &row = m_rows[i];
        const QString searchText = row.searchText.toUpper();
        int hitClass = HitSimilar;
        if (searchText == typed)
            hitClass = HitExact;
        else if (searchText.startsWith(typed))
            hitClass = HitBeginsWith;
        else if (searchText.contains(typed))
            hitClass = HitContains;
        classes[hitClass].append(qMakePair(row.registerId, DBEntry(row)));
    }
    for (int hitClass = HitExact; hitClass <= HitSimilar; ++hitClass)
        result->insert(hitClass, classes[hitClass]);
}
