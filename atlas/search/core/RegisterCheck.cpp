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
    sqlite3_close(db);
    return complaint;
}

} // namespace RegisterCheck
