#include "PhonetReduxDB.h"

#include "Database.h"
#include "RegisterHits.h"
#include "Sonderzeichen.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include <sqlite3.h>

#include <cstring>
#include <memory>
#include <utility>

namespace {

// A text column as SQLite holds it (UTF-8): one conversion, where the driver's way makes
// UTF-16 in SQLite, copies it into a QVariant and from there into the string.
QString textColumn(sqlite3_stmt *statement, int column)
{
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(statement, column));
    return text ? QString::fromUtf8(text, sqlite3_column_bytes(statement, column)) : QString();
}

bool bind(sqlite3_stmt *statement, const QVariantList &values)
{
    int index = 1;
    for (const QVariant &value : values) {
        const QByteArray text = value.toString().toUtf8();
        if (sqlite3_bind_text(statement, index++, text.constData(), text.size(), SQLITE_TRANSIENT) != SQLITE_OK)
            return false;
    }
    return true;
}

// Runs one query of the register on the connection's own handle and hands its rows on; a
// failing statement gives none. The rows of a short query can number tens of thousands:
// they are read straight from SQLite, not through a QVariant per column.
void collectNative(sqlite3 *db, const RegisterQuery &query, RegisterHits *hits)
{
    sqlite3_stmt *raw = nullptr;
    const QByteArray statementText = query.statement.toUtf8();
    const int prepared = sqlite3_prepare_v2(db, statementText.constData(), statementText.size(), &raw, nullptr);
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt *)> statement(raw, sqlite3_finalize);
    if (prepared != SQLITE_OK || !raw || !bind(raw, query.values))
        return;
    // Most rows lie on one of a few maps: a map id like the row before's is shared, not made.
    QByteArray lastIdBytes;
    QString lastId;
    while (sqlite3_step(raw) == SQLITE_ROW) {
        const auto *id = reinterpret_cast<const char *>(sqlite3_column_text(raw, 1));
        const int idSize = sqlite3_column_bytes(raw, 1);
        if (!id) {
            lastId = QString();
            lastIdBytes.clear();
        } else if (lastId.isNull() || lastIdBytes.size() != idSize || std::memcmp(lastIdBytes.constData(), id, std::size_t(idSize)) != 0) {
            lastIdBytes = QByteArray(id, idSize);
            lastId = QString::fromUtf8(id, idSize);
        }
        // The fields are filled by moving the new strings in: no reference counting per field.
        DBEntryExt row;
        row.registerId = lastId;
        row.signatureCode = sqlite3_column_int(raw, 2);
        row.displayName = textColumn(raw, 0);
        row.polygonText = textColumn(raw, 6);
        row.searchText = textColumn(raw, 3);
        hits->add(std::move(row));
    }
}

// Runs one query of the register and hands its rows on; a failing statement gives none.
void collect(const RegisterQuery &statement, RegisterHits *hits)
{
    if (auto *db = static_cast<sqlite3 *>(Database::nativeHandle(QSqlDatabase::database()))) {
        collectNative(db, statement, hits);
        return;
    }
    QSqlQuery query;
    query.setForwardOnly(true);
    if (!query.prepare(statement.statement))
        return;
    for (const QVariant &value : statement.values)
        query.addBindValue(value);
    if (!query.exec())
        return;
    while (query.next()) {
        hits->add(DBEntryExt(query.value(1).toString(), query.value(2).toInt(), query.value(0).toString(),
                             query.value(6).toString(), query.value(3).toString()));
    }
}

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
    const QString key = Sonderzeichen::phonetik(text);
    const QString typed = RegisterHits::typedForm(userText);
    RegisterHits hits(text);
    if (indexed()) {
        for (const RegisterQuery &query : indexedQueries(key, text, typed))
            collect(query, &hits);
    } else {
        collect(queryPhonetRedux(key, text, true, typed), &hits);
    }
    hits.store(userText, m_result);
    m_registerIds.clear();
}
