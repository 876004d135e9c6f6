#pragma once

// A place register file written by a test, as the product's register database holds it.
#include "Database.h"
#include "RegisterIndex.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <gtest/gtest.h>

struct Row
{
    QString name;
    QString registerId;
    int code;
    QString searchText;
    QString polygon;
    QString germanKey = QStringLiteral(""); // a null one is written as NULL
};

using PreMap = QList<QPair<QString, QString>>;

// A register file with both tables (pre_map only when rows are given, or forced), written on
// a connection of its own beside the engine's.
inline void writeRegister(const QString &path, const QList<Row> &rows, const PreMap &preMap = {}, bool withPreMap = false,
                   bool withRegister = true)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile::remove(path);
    const QString connection = QStringLiteral("register-writer");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        // One transaction: committed row by row, a register of thousands of places waits for
        // the disk thousands of times.
        ASSERT_TRUE(db.transaction());
        QSqlQuery query(db);
        if (withRegister) {
            ASSERT_TRUE(query.exec(QStringLiteral("CREATE TABLE VelmoraDigital1Register (anzeigename TEXT, registerid TEXT, "
                                                  "signaturenCode INTEGER, sucheingabe TEXT, id INTEGER PRIMARY KEY, "
                                                  "sucheingabe_phon TEXT, polygon TEXT)")));
            ASSERT_TRUE(query.prepare(QStringLiteral("INSERT INTO VelmoraDigital1Register (anzeigename, registerid, "
                                                     "signaturenCode, sucheingabe, sucheingabe_phon, polygon) "
                                                     "VALUES (?, ?, ?, ?, ?, ?)")));
            for (const Row &row : rows) {
                query.addBindValue(row.name);
                query.addBindValue(row.registerId);
                query.addBindValue(row.code);
                query.addBindValue(row.searchText);
                query.addBindValue(row.germanKey);
                query.addBindValue(row.polygon);
                ASSERT_TRUE(query.exec());
            }
        }
        if (withPreMap || !preMap.isEmpty()) {
            ASSERT_TRUE(query.exec(QStringLiteral("CREATE TABLE pre_map (pre_map_in TEXT, pre_map_out TEXT)")));
            ASSERT_TRUE(query.prepare(QStringLiteral("INSERT INTO pre_map VALUES (?, ?)")));
            for (const auto &pair : preMap) {
                query.addBindValue(pair.first);
                query.addBindValue(pair.second);
                ASSERT_TRUE(query.exec());
            }
        }
        query.finish();
        ASSERT_TRUE(db.commit());
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
}


// Writes the search index into a register file, as the generator does.
inline void writeRegisterIndex(const QString &path)
{
    const QString connection = QStringLiteral("register-index-writer");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        ASSERT_TRUE(Database::addMetaphoneTo(db));
        QString error;
        ASSERT_TRUE(RegisterIndex::build(db, RegisterIndex::written(QStringLiteral("main")), QStringLiteral("main"), &error))
            << error.toStdString();
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
}
