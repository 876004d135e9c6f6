#pragma once

#include "RegisterIndex.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantList>

// The statement of the register query with the values it binds: the statement's text never
// depends on a value, so nothing the user types or the content brings can change it.
struct RegisterQuery
{
    QString statement;
    QVariantList values;
};

// Builds the register query and applies the query replacement table "pre_map" of the
// register database (on the default connection).
class PhonetRedux
{
public:
    static QString registerTable() { return QStringLiteral("VelmoraDigital1Register"); }
    static QString partAlias() { return QStringLiteral("part"); }

    // Replaces, row by row in the table's order, each occurrence of pre_map_in (letter case
    // ignored) by pre_map_out, each row on the result of the one before. Without the table
    // the text stays.
    void preMap(QString *text) const;

    // The row-by-row query for a text (folded, upper case, pre-mapped). The metaphone form
    // matches the metaphone key of the text, key (the German phonetic key) anywhere in the
    // row's key when key is not empty, or the text anywhere in the search text; the phonetic
    // form matches key or the text anywhere. With the base-product flag
    // the "part" database's rows come first. "%" and "_" in the text stay LIKE wildcards.
    // `typed` is the query as the hit classes read it (post-folded, upper case); where it
    // differs from text, rows that hold it are read as well: "Straße" is searched as STRASE,
    // yet a name's spelling with STRASSE holds the typed word and is a better hit.
    RegisterQuery queryPhonetRedux(const QString &key, const QString &text, bool metaphoneForm,
                                   const QString &typed = QString()) const;

    void setRegisterIds(const QStringList &ids) { m_registerIds = ids; }
    QStringList registerIds() const { return m_registerIds; }
    void setBaseProduct(bool base) { m_baseProduct = base; }
    bool baseProduct() const { return m_baseProduct; }
    // The search index of each database's register ("main", and "part" with a base
    // product); empty when the register is searched row by row.
    void setIndex(const QMap<QString, RegisterIndex::Tables> &index) { m_index = index; }
    // Whether every register that a search reads has its index.
    bool indexed() const;
    // The queries of the indexed search, one per database in the order of the row-by-row
    // statement ("part" first): each finds its candidate rows through the index, reads
    // each candidate's register row once and returns the rows that the statement of the
    // metaphone form with the same key, text and typed query would, in the order it would.
    QList<RegisterQuery> indexedQueries(const QString &key, const QString &text, const QString &typed = QString()) const;

protected:
    // Whether the typed query is looked for beside the text.
    static bool readsTyped(const QString &text, const QString &typed);

    QStringList m_registerIds;
    bool m_baseProduct = false;
    QMap<QString, RegisterIndex::Tables> m_index;
};
