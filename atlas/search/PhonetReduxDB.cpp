#include "PhonetReduxDB.h"

#include "DBEntryExt.h"
#include "DBSuche2.h"
#include "SearchHitClass.h"
#include "Sonderzeichen.h"

#include <QHash>
#include <QSqlQuery>
#include <QVariant>

#include <vector>

namespace {

// The four hit fields that make two rows one hit.
struct HitKey
{
    QString registerId;
    int signatureCode;
    QString displayName;
    QString polygonText;

    bool operator==(const HitKey &other) const
    {
        return signatureCode == other.signatureCode && registerId == other.registerId
               && displayName == other.displayName && polygonText == other.polygonText;
    }
};

uint qHash(const HitKey &key, uint seed = 0)
{
    return ::qHash(key.registerId, seed) ^ ::qHash(key.signatureCode, seed) ^ ::qHash(key.displayName, seed)
           ^ ::qHash(key.polygonText, seed);
}

// The rows of one search, each hit once. A row equal to a kept one either is dropped (the
// kept one's search text is the query itself) or replaces it at the end of the list. A
// hash finds the kept one, so a search over many rows stays linear.
class HitList
{
public:
    explicit HitList(const QString &text) : m_text(text) {}

    void add(DBEntryExt row)
    {
        const HitKey key{row.registerId, row.signatureCode, row.displayName, row.polygonText};
        const auto found = m_index.find(key);
        if (found != m_index.end()) {
            const DBEntryExt &kept = *m_rows[std::size_t(found.value())];
            if (kept.searchText == m_text)
                return;
            m_rows[std::size_t(found.value())].reset();
            found.value() = int(m_rows.size());
        } else {
            m_index.insert(key, int(m_rows.size()));
        }
        m_rows.push_back(std::make_unique<DBEntryExt>(std::move(row)));
    }

    template<class Visit>
    void forEach(Visit visit) const
    {
        for (const auto &row : m_rows) {
            if (row)
                visit(*row);
        }
    }

private:
    const QString m_text;
    std::vector<std::unique_ptr<DBEntryExt>> m_rows; // null where a row moved to the end
    QHash<HitKey, int> m_index;
};

} // namespace

void PhonetReduxDB::sucheMitBypass(QString text, const QString &userText)
{
    preMap(&text);
    sucheDirekt(text, userText);
}

void PhonetReduxDB::sucheDirekt(const QString &text, const QString &userText)
{
    if (!m_result)
        return;
    const RegisterQuery statement = queryPhonetRedux(Sonderzeichen::phonetik(text), text, true);
    HitList hits(text);
    QSqlQuery query;
    query.setForwardOnly(true);
    if (query.prepare(statement.statement)) {
        for (const QVariant &value : statement.values)
            query.addBindValue(value);
        if (query.exec()) {
            while (query.next()) {
                hits.add(DBEntryExt(query.value(1).toString(), query.value(2).toInt(), query.value(0).toString(),
                                    query.value(6).toString(), query.value(3).toString()));
            }
        }
    }

    const QString typed = DBSuche2::filterUtf8String(userText, eFilterPost).toUpper();
    QList<QPair<QString, DBEntry>> classes[4];
    hits.forEach([&](const DBEntryExt &row) {
        const QString searchText = row.searchText.toUpper();
        int hitClass = HitSimilar;
        if (searchText == typed)
            hitClass = HitExact;
        else if (searchText.startsWith(typed))
            hitClass = HitBeginsWith;
        else if (searchText.contains(typed))
            hitClass = HitContains;
        classes[hitClass].append(qMakePair(row.registerId, DBEntry(row)));
    });
    for (int hitClass = HitExact; hitClass <= HitSimilar; ++hitClass)
        m_result->insert(hitClass, classes[hitClass]);
    m_registerIds.clear();
}
