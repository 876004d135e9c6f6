#pragma once

#include <QMap>
#include <QSqlError>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <memory>

class QSqlDatabase;
class QSqlTableModel;
class QTableView;

// The program's one SQLite connection, on Qt's default connection name, with the SQL
// function metaphone() registered on every connection it opens. Every statement it runs
// carries its values as bound parameters or as identifiers it has checked.
class Database
{
public:
    Database();
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    enum OpenMode { ReadWrite, ReadOnly };
    // A read-only connection attaches its further files read-only too.
    bool openDB(const QString &file, OpenMode mode = ReadWrite);
    void closeDB();
    bool isOpen() const;

    void addMetaphone();
    void addSoundEx();
    // Registers metaphone() on another connection, such as the one a register is written
    // on; false when it is no SQLite connection or is not open.
    static bool addMetaphoneTo(const QSqlDatabase &connection);
    // The connection's sqlite3 handle, for reading many rows without a QVariant per value;
    // null when it is no SQLite connection or is not open.
    static void *nativeHandle(const QSqlDatabase &connection);

    QSqlError lastError() const;
    QStringList tables() const;
    bool dropTable(const QString &name);
    QMap<QString, QString> databaseList() const;
    bool attachDB(const QString &file, const QString &name);
    bool detachDB(const QString &name);

    // For looking into a table by hand; the caller owns what these return.
    QSqlTableModel *initializeModel(const QString &table);
    QTableView *createView(const QString &title, QSqlTableModel *model);

private:
    bool exec(const QString &statement, const QVariantList &values = {});

    std::unique_ptr<QSqlDatabase> m_db;
    QString m_connectionName;
};
