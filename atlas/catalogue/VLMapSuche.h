#pragma once

#include "DBEntry.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>

class VLMapManager;

// The search in the loaded catalogue, second base of the catalogue manager: maps by title
// (hit class 4), page text (5), theme (6) and keyword (7). It writes its hits into the
// search window's result table, which it does not own. A text matches when the query
// occurs anywhere in it, letter case ignored; nothing else is normalised, and hits keep
// the order in which they are found, duplicates included.
class VLMapSuche
{
public:
    using Hit = QPair<QString, DBEntry>;
    using ResultTable = QMap<int, QList<Hit>>;

    // The catalogue searched is the one of this object's manager.
    explicit VLMapSuche(const VLMapManager *catalogue);

    void setResult(ResultTable *result) { m_result = result; }
    ResultTable *result() const { return m_result; }

    // Runs the search of hit class `kind` (4 to 7) and stores its list under `kind`,
    // replacing an earlier one; other kinds and a missing result table change nothing.
    // `list` plays no part.
    void suche(int kind, const QString &text, const QStringList &list);

    QList<Hit> kartentitel(const QString &text) const;
    QList<Hit> seitentitel(const QString &text) const;
    QList<Hit> themen(const QString &text) const;
    QList<Hit> stichwort(const QString &text) const;
    // The (contents theme, sub-theme) pairs the text matches, sub-theme -1 for a whole
    // theme: each theme once, whole when its title matches, else by its first matching
    // sub-theme (counted from 1).
    QList<QPair<int, int>> themenListe(const QString &text) const;
    // The contents themes whose titles match, in number order.
    QList<int> hauptthemenListe(const QString &text) const;

protected:
    ResultTable *m_result = nullptr;

private:
    static bool matches(const QString &text, const QString &query);
    static Hit hit(const QString &mapId, const QString &text);

    const VLMapManager *m_catalogue;
};
