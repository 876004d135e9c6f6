/*
 * Manages one SQLite connection through Qt and runs small administrative statements on it. openDB
 * sets up the connection and registers metaphone() through the native sqlite3 handle. Attaching,
 * detaching and dropping go through exec, which refuses to work on a closed connection.
 * m_connectionName is kept beside m_db so that closeDB can still remove the connection by name
 * once m_db is gone.
 */
#include "Database.h"

#include "NMetaphoneSql.h"
#include "NSoundExSql.h"

#include <QObject>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlTableModel>
#include <QTableView>
#include <QVariant>

#include <sqlite3.h>

Database::Database() = default;

Database::~Database()
{
    closeDB();
}

bool Database::openDB(const QString &file, OpenMode mode)
{
    if (m_db && m_db->isOpen())
        closeDB();
    if (!m_db) {
        m_db = std::make_unique<QSqlDatabase>(QSqlDatabase::addDatabase(QStringLiteral("QSQLITE")));
        m_connectionName = m_db->connectionName();
    }
    m_db->setDatabaseName(file);
    m_db->setConnectOptions(mode == ReadOnly ? QStringLiteral("QSQLITE_OPEN_READONLY") : QString());
    // After a failed open m_db stays, so lastError can give the reason and the next openDB reuses
    // the connection.
    if (!m_db->open())
        return false;
    addMetaphone();
    return true;
}

void Database::closeDB()
{
    if (!m_db || !m_db->isOpen())
        return;
    m_db->close();
    // This QSqlDatabase copy must be gone before removeDatabase, which otherwise finds the
    // connection still in use.
    m_db.reset();
    QSqlDatabase::removeDatabase(m_connectionName);
}

bool Database::isOpen() const
{
    return m_db && m_db->isOpen();
}

void *Database::nativeHandle(const QSqlDatabase &connection)
{
    if (!connection.isOpen())
        return nullptr;
    const QVariant handle = connection.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    // data() points at the pointer stored in the QVariant, hence the extra dereference. The driver
    // owns the handle, which ends with the connection.
    return *static_cast<sqlite3 *const *>(handle.data());
}

void Database::addMetaphone()
{
    if (m_db)
        addMetaphoneTo(*m_db);
}

bool Database::addMetaphoneTo(const QSqlDatabase &connection)
{
    auto *db = static_cast<sqlite3 *>(nativeHandle(connection));
    if (!db)
        return false;
    // Does nothing once the library is set up, so repeating it for each connection is cheap.
    sqlite3_initialize();
    return funcCreateMetaphone(db) == SQLITE_OK;
}

void Database::addSoundEx()
{
    if (auto *db = static_cast<sqlite3 *>(m_db ? nativeHandle(*m_db) : nullptr)) {
        sqlite3_initialize();
        funcCreateSoundEx(db);
    }
}

QSqlError Database::lastError() const
{
    return m_db ? m_db->lastError() : QSqlError();
}

QStringList Database::tables() const
{
    return isOpen() ? m_db->tables(QSql::Tables) : QStringList();
}

bool Database::exec(const QString &statement, const QVariantList &values)
{
    if (!isOpen())
        return false;
    QSqlQuery query(*m_db);
    if (!query.prepare(statement))
        return false;
    for (const QVariant &value : values)
        query.addBindValue(value);
    return query.exec();
}

bool Database::dropTable(const QString &name)
{
    if (!isOpen())
        return false;
    // Only names the database itself lists are put into the statement, quoted.
    const QStringList existing = tables();
    // The list was read before the first drop and serves both calls. The comparison respects case.
    const auto drop = [&](const QString &table) {
        if (!existing.contains(table))
            return false;
        const QString quoted = m_db->driver()->escapeIdentifier(table, QSqlDriver::TableName);
        return exec(QStringLiteral("DROP TABLE %1").arg(quoted));
    };
    // The result tells only about the table with the mod prefix; whether name itself was dropped
    // is not reported.
    drop(name);
    return drop(QStringLiteral("mod") + name);
}

QMap<QString, QString> Database::databaseList() const
{
    QMap<QString, QString> list;
    if (!isOpen())
        return list;
    QSqlQuery query(*m_db);
    if (!query.exec(QStringLiteral("PRAGMA database_list")))
        return list;
    // "temp" holds the connection's temporary tables, not a database file.
    while (query.next()) {
        const QString name = query.value(1).toString();
        if (name != QLatin1String("temp"))
            list.insert(name, query.value(2).toString());
    }
    return list;
}

bool Database::attachDB(const QString &file, const QString &name)
{
    // ATTACH takes expressions, so both the file and the schema name can be bound.
    return exec(QStringLiteral("ATTACH DATABASE ? AS ?"), {file, name});
}

bool Database::detachDB(const QString &name)
{
    return exec(QStringLiteral("DETACH DATABASE ?"), {name});
}

QSqlTableModel *Database::initializeModel(const QString &table)
{
    // The model keeps its own copy of the connection and has to be deleted before closeDB.
    auto *model = new QSqlTableModel(nullptr, m_db ? *m_db : QSqlDatabase::database());
    model->setTable(table);
    // Edits stay in the model until submitAll.
    model->setEditStrategy(QSqlTableModel::OnManualSubmit);
    model->select();
    const char *headers[] = {QT_TRANSLATE_NOOP("QObject", "ID"), QT_TRANSLATE_NOOP("QObject", "Register"),
                             QT_TRANSLATE_NOOP("QObject", "Name"), QT_TRANSLATE_NOOP("QObject", "XPos"),
                             QT_TRANSLATE_NOOP("QObject", "YPos")};
    for (int column = 0; column < 5; ++column)
        model->setHeaderData(column, Qt::Horizontal, QObject::tr(headers[column]));
    return model;
}

QTableView *Database::createView(const QString &title, QSqlTableModel *model)
{
    auto *view = new QTableView;
    // setModel does not pass ownership, so view and model are deleted separately.
    view->setModel(model);
    view->setWindowTitle(title);
    return view;
}
