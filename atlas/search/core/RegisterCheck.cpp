#include "RegisterCheck.h"

#include <QFile>

#include <sqlite3.h>

namespace RegisterCheck {

QString damage(const QString &file)
{
    sqlite3 *db = nullptr;
    const QByteArray path = QFile::encodeName(file);
    // Read only, and without creating a missing file: a register is only ever read.
    int code = sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    QString complaint;
    sqlite3_stmt *statement = nullptr;
    if (code == SQLITE_OK)
        code = sqlite3_prepare_v2(db, "PRAGMA quick_check(1)", -1, &statement, nullptr);
    if (code == SQLITE_OK) {
        code = sqlite3_step(statement);
        if (code == SQLITE_ROW) {
            const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(statement, 0));
            const QString answer = QString::fromUtf8(text ? text : "");
            if (answer != QLatin1String("ok"))
                complaint = answer.isEmpty() ? QStringLiteral("quick check failed") : answer;
            code = SQLITE_OK;
        }
    }
    if (code != SQLITE_OK && code != SQLITE_DONE)
        complaint = QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(code));
    sqlite3_finalize(statement);
    statement = nullptr;
    // SQLite takes an empty file (a copy that stopped before its first page) for a sound,
    // empty database; a register without a single table answers no search either.
    if (complaint.isEmpty()
        && sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master WHERE type = 'table'", -1, &statement,
                              nullptr)
               == SQLITE_OK
        && sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_int(statement, 0) == 0)
        complaint = QStringLiteral("the file holds no tables");
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return complaint;
}

} // namespace RegisterCheck
