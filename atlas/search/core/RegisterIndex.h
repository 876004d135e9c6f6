#pragma once

#include <QString>

class QSqlDatabase;

// The search index of a place register: the search text, German phonetic key and metaphone
// key of every register row in a narrow table (the metaphone keys indexed), and a trigram
// index over the search texts and one over the German keys.
// A query then finds its rows there and reads the wide register rows, polygons and all,
// only for its hits. The generator writes the index into the register file; for a register
// without one the search builds the same tables in the connection's temporary database.
class RegisterIndex
{
public:
    // The tables of one register's index. `schema` is the database that holds them; the
    // names are unqualified, because an external-content trigram table names its content
    // table without one.
    struct Tables
    {
        QString schema;
        QString names;
        QString trigrams;
        QString keyTrigrams;
        QString info;

        QString qualified(const QString &table) const { return schema + QLatin1Char('.') + table; }
    };

    // Raised whenever the key function or the tables change: an index of another version
    // is not used.
    static int version() { return 2; }

    static QString registerTable() { return QStringLiteral("VelmoraDigital1Register"); }

    // The index as it is written into the register file of `database` ("main" or the alias
    // of an attached file).
    static Tables written(const QString &database);
    // The index built at opening, in "temp", for the register of `database`.
    static Tables prepared(const QString &database);

    // Writes the index of `database`'s register into `tables` on `connection`, replacing an
    // older one. metaphone() must be registered on the connection. False with a message when
    // a statement fails (SQLite without FTS5, say).
    static bool build(const QSqlDatabase &connection, const Tables &tables, const QString &database, QString *error);

    // Whether `database` holds a written index of this version that covers every row of its
    // register.
    static bool isWritten(const QSqlDatabase &connection, const QString &database);

    // A LIKE pattern can go through a trigram index only when it holds three letters in a
    // row between its wildcards.
    static bool trigramsApply(const QString &text);
};
