#include "RegisterHits.h"

#include "DBSuche2.h"
#include "SearchHitClass.h"

#include <QHash>

#include <utility>

namespace {

constexpr std::size_t kFirstSlots = 1024;
// A row that another of the same place replaced, in the class list of store().
constexpr quint8 kDropped = 0xff;

} // namespace

RegisterHits::RegisterHits(const QString &text)
    : m_text(text)
{
}

RegisterHits::~RegisterHits() = default;

// The outline is left out of the hash: rows alike in map, code and name but not in outline
// are rare, and hashing every hit's outline cost more than comparing those few.
std::uint32_t RegisterHits::hashOf(const DBEntryExt &row)
{
    std::uint32_t hash = qHash(row.displayName, uint(row.signatureCode)) ^ (qHash(row.registerId) * 31u);
    // Spread the bits: the table takes the low ones.
    hash ^= hash >> 16;
    hash *= 0x45d9f3bu;
    hash ^= hash >> 16;
    return hash;
}

bool RegisterHits::sameKey(const DBEntryExt &a, const DBEntryExt &b)
{
    return a.signatureCode == b.signatureCode && a.displayName == b.displayName && a.registerId == b.registerId
           && a.polygonText == b.polygonText;
}

void RegisterHits::grow()
{
    std::vector<Slot> old(std::max(kFirstSlots, m_slots.size() * 2));
    old.swap(m_slots);
    const std::size_t mask = m_slots.size() - 1;
    for (const Slot &slot : old) {
        if (slot.row < 0)
            continue;
        std::size_t at = slot.hash & mask;
        while (m_slots[at].row >= 0)
            at = (at + 1) & mask;
        m_slots[at] = slot;
    }
}

void RegisterHits::add(DBEntryExt row)
{
    if ((m_keys + 1) * 2 > m_slots.size())
        grow();
    const std::uint32_t hash = hashOf(row);
    const std::size_t mask = m_slots.size() - 1;
    const int index = int(m_rows.size());
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
        Slot &slot = m_slots[at];
        if (slot.row < 0) {
            slot = Slot{hash, index};
            ++m_keys;
            break;
        }
        if (slot.hash != hash || !sameKey(m_rows[std::size_t(slot.row)], row))
            continue;
        if (m_rows[std::size_t(slot.row)].searchText == m_text) {
            // The kept row stays, but this spelling may meet the typed query better: "GIESSEN"
            // is dropped for the query "GIESEN" (sharp s folded to s), yet the typed "Gießen"
            // reads "GIESSEN" in upper case.
            m_dropped.push_back({slot.row, std::move(row.searchText)});
            return;
        }
        m_replacedBy[std::size_t(slot.row)] = index;
        slot.row = index;
        break;
    }
    m_rows.push_back(std::move(row));
    m_replacedBy.push_back(-1);
}

QString RegisterHits::typedForm(const QString &userText)
{
    return DBSuche2::filterUtf8String(userText, eFilterPost).toUpper();
}

QString RegisterHits::registerForm(const QString &userText)
{
    QString text = userText;
    text.replace(QChar(0x00df), QStringLiteral("ss"));
    return DBSuche2::filterUtf8String(text, eFilterPre).toUpper();
}

int RegisterHits::classOf(const QString &searchText, const QString &typed, const QString &folded)
{
    const QString upper = searchText.toUpper();
    const int hitClass = classOfUpper(upper, typed);
    if (hitClass == HitExact || folded.isEmpty() || folded == typed)
        return hitClass;
    return qMin(hitClass, classOfUpper(upper, folded));
}

int RegisterHits::classOfUpper(const QString &upper, const QString &typed)
{
    if (upper == typed)
        return HitExact;
    if (upper.startsWith(typed))
        return HitBeginsWith;
    if (upper.contains(typed))
        return HitContains;
    return HitSimilar;
}

void RegisterHits::store(const QString &userText, ResultTable *result)
{
    const QString typed = typedForm(userText);
    // "São Paulo" as typed keeps its accent, but the register holds SAO PAULO: a name typed
    // as the map prints it meets its search text in the register's folding.
    const QString folded = registerForm(userText);
    // Each kept row's class first, so that every class list is allocated once at its size.
    std::vector<quint8> rowClass(m_rows.size(), quint8(kDropped));
    // The best class of the replaced rows of a place, handed on to the row that replaced
    // them; a replacing row always comes later in the list.
    std::vector<quint8> inherited(m_rows.size(), quint8(HitSimilar));
    // A dropped spelling hands its class to the row that stays (which is never replaced).
    for (const auto &dropped : m_dropped) {
        quint8 &kept = inherited[std::size_t(dropped.first)];
        kept = quint8(qMin(int(kept), classOf(dropped.second, typed, folded)));
    }
    int counts[4] = {};
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        int hitClass = classOf(m_rows[i].searchText, typed, folded);
        hitClass = qMin(hitClass, int(inherited[i]));
        if (m_replacedBy[i] >= 0) {
            quint8 &next = inherited[std::size_t(m_replacedBy[i])];
            next = quint8(qMin(int(next), hitClass));
            continue;
        }
        rowClass[i] = quint8(hitClass);
        ++counts[hitClass];
    }
    QList<QPair<QString, DBEntry>> classes[4];
    for (int hitClass = HitExact; hitClass <= HitSimilar; ++hitClass)
        classes[hitClass].reserve(counts[hitClass]);
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        if (rowClass[i] == kDropped)
            continue;
        // The list makes its own node of what it is given: an empty pair costs no string
        // copies, and the row's strings move into it.
        QList<QPair<QString, DBEntry>> &list = classes[rowClass[i]];
        list.append(QPair<QString, DBEntry>());
        QPair<QString, DBEntry> &hit = list.last();
        DBEntryExt &row = m_rows[i];
        hit.first = row.registerId;
        hit.second = std::move(static_cast<DBEntry &>(row));
    }
    m_rows.clear();
    m_replacedBy.clear();
    m_dropped.clear();
    m_slots.clear();
    m_keys = 0;
    for (int hitClass = HitExact; hitClass <= HitSimilar; ++hitClass)
        result->insert(hitClass, classes[hitClass]);
}
