#pragma once

#include "DBEntry.h"
#include "DBEntryExt.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>

#include <vector>

// The register rows of one search made into hits: each place once, then sorted into the
// register hit classes 0-3 by how its search text meets the query.
class RegisterHits
{
public:
    using ResultTable = QMap<int, QList<QPair<QString, DBEntry>>>;

    // text: the query as the register was searched with it (folded, upper case, pre-mapped).
    explicit RegisterHits(const QString &text);
    ~RegisterHits();
    RegisterHits(const RegisterHits &) = delete;
    RegisterHits &operator=(const RegisterHits &) = delete;

    // One row, in the order the register returns them. A row equal to a kept one (the
    // first four fields) is dropped when the kept one's search text is the query itself;
    // otherwise it replaces the kept one at the end of the list.
    void add(DBEntryExt row);

    // Stores the classes 0-3 (empty lists included) into result, each hit where its search
    // text in upper case meets the typed query, folded and in upper case: equal, beginning,
    // inside, or only similar.
    void store(const QString &userText, ResultTable *result) const;

private:
    struct Key
    {
        QString registerId;
        int signatureCode;
        QString displayName;
        QString polygonText;
        bool operator==(const Key &other) const;
    };
    friend uint qHash(const Key &key, uint seed);

    const QString m_text;
    std::vector<DBEntryExt> m_rows;
    std::vector<bool> m_moved; // the row went to the end of the list
    QHash<Key, int> m_index;
};
