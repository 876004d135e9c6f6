#pragma once

#include "DBEntry.h"
#include "DBEntryExt.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>

#include <cstdint>
#include <utility>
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
    // text in upper case meets the typed query, folded and in upper case, or the query folded
    // as the register's search texts are: equal, beginning, inside, or only similar. A place
    // found under several search texts (a name with and without its umlaut, a sharp s as "S"
    // and as "SS") takes the best class of them,
    // whichever row of it came last and also when a row of it was dropped.
    // The hits move into result: store once.
    void store(const QString &userText, ResultTable *result);

    // The typed query as the classes compare with it: folded after the search, upper case.
    static QString typedForm(const QString &userText);
    // The typed query folded as the register writes its search texts (accents and
    // apostrophes off, umlauts kept), a sharp s read as "SS" as in the typed form; upper case.
    static QString registerForm(const QString &userText);

private:
    // A slot of the open-addressed table of kept rows: a short query finds tens of thousands
    // of rows, and a node per row made allocating and freeing them cost more than the rest.
    struct Slot
    {
        std::uint32_t hash = 0;
        int row = -1; // in m_rows; -1: empty
    };

    static std::uint32_t hashOf(const DBEntryExt &row);
    static bool sameKey(const DBEntryExt &a, const DBEntryExt &b);
    // The better class of the search text against the typed and the folded query.
    static int classOf(const QString &searchText, const QString &typed, const QString &folded);
    static int classOfUpper(const QString &upperSearchText, const QString &query);
    void grow();

    const QString m_text;
    std::vector<DBEntryExt> m_rows;
    std::vector<int> m_replacedBy; // the later row of the same place; -1: kept
    std::vector<std::pair<int, QString>> m_dropped; // the kept row and the dropped row's search text
    std::vector<Slot> m_slots; // a power of two in size, at most half full
    std::size_t m_keys = 0;
};
