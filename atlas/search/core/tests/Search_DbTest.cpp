// The connection wrapper: opening, reopening, attaching and detaching files, its lists and
// errors in each state, and names from outside that must not turn into SQL.
#include "Database.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>

#include <gtest/gtest.h>

namespace {

// Each test gets a folder of its own, so equal file names such as "a.db" in several tests never
// meet. The helpers name no connection and therefore run on Qt's default one, which is the
// connection Database opens.
class DatabaseTest : public ::testing::Test
{
protected:
    // A fatal failure here keeps the test body from running without a folder.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    QString path(const QString &name) const { return dir.filePath(name); }

    static bool run(const QString &statement)
    {
        QSqlQuery query;
        return query.exec(statement);
    }

    // The marker "<failed>" keeps a failed statement, such as one calling an unregistered
    // function, apart from an empty key.
    static QString metaphone(const QString &text)
    {
        QSqlQuery query;
        query.prepare(QStringLiteral("SELECT metaphone(?)"));
        query.addBindValue(text);
        if (!query.exec() || !query.next())
            return QStringLiteral("<failed>");
        return query.value(0).toString();
    }

    // Removed with its files when the fixture goes, which is after the Database local to the test
    // body has been destroyed.
    QTemporaryDir dir;
};

} // namespace

// SQLite functions belong to one open connection, so metaphone() has to be registered again for
// the second file. The key of "Smith" shows that it was; the "0" in it is the digit that double
// metaphone writes for "th".
TEST_F(DatabaseTest, ReopeningKeepsTheDefaultConnectionAndItsFunction)
{
    Database db;
    ASSERT_TRUE(db.openDB(path(QStringLiteral("a.db"))));
    ASSERT_TRUE(db.openDB(path(QStringLiteral("b.db"))));
    EXPECT_TRUE(db.isOpen());
    EXPECT_EQ(QSqlDatabase::connectionNames(), QStringList{QString::fromLatin1(QSqlDatabase::defaultConnection)});
    EXPECT_EQ(metaphone(QStringLiteral("Smith")), QStringLiteral("SM0"));
    EXPECT_EQ(db.databaseList().value(QStringLiteral("main")), path(QStringLiteral("b.db")));
}

TEST_F(DatabaseTest, AttachAndDetach)
{
    Database db;
    ASSERT_TRUE(db.openDB(path(QStringLiteral("main.db"))));
    EXPECT_EQ(db.databaseList().keys(), QStringList{QStringLiteral("main")});
    ASSERT_TRUE(db.attachDB(path(QStringLiteral("part.db")), QStringLiteral("part")));
    EXPECT_EQ(db.databaseList().keys(), (QStringList{QStringLiteral("main"), QStringLiteral("part")}));
    EXPECT_EQ(db.databaseList().value(QStringLiteral("part")), path(QStringLiteral("part.db")));
    // An alias can be in use only once. The refused call must also leave the first file attached
    // under it, which the next line checks.
    EXPECT_FALSE(db.attachDB(path(QStringLiteral("other.db")), QStringLiteral("part")));
    EXPECT_EQ(db.databaseList().value(QStringLiteral("part")), path(QStringLiteral("part.db")));
    EXPECT_FALSE(db.detachDB(QStringLiteral("unknown")));
    EXPECT_TRUE(db.detachDB(QStringLiteral("part")));
    EXPECT_EQ(db.databaseList().keys(), QStringList{QStringLiteral("main")});
    // Temporary tables are no database file of the list.
    QSqlQuery query;
    // SQLite keeps temporary tables in a database of its own named "temp", which shows up among
    // the connection's databases once it is used; the list has to leave it out.
    ASSERT_TRUE(query.exec(QStringLiteral("CREATE TEMP TABLE scratch (x)")));
    EXPECT_EQ(db.databaseList().keys(), QStringList{QStringLiteral("main")});
}

// Goes through never opened, closed, failed to open and opened again with one object. The lists
// are empty in each state without an open file, but only the failed opening leaves an error
// behind.
TEST_F(DatabaseTest, ClosedAndFailedStates)
{
    Database db;
    EXPECT_FALSE(db.isOpen());
    EXPECT_TRUE(db.tables().isEmpty());
    EXPECT_TRUE(db.databaseList().isEmpty());
    EXPECT_EQ(db.lastError().type(), QSqlError::NoError);
    EXPECT_TRUE(db.lastError().text().trimmed().isEmpty());

    ASSERT_TRUE(db.openDB(path(QStringLiteral("a.db"))));
    db.closeDB();
    EXPECT_FALSE(db.isOpen());
    EXPECT_TRUE(db.tables().isEmpty());
    EXPECT_TRUE(db.databaseList().isEmpty());
    EXPECT_EQ(db.lastError().type(), QSqlError::NoError);
    // Closing also removes the connection's name from Qt's list, not just the file handle.
    EXPECT_TRUE(QSqlDatabase::connectionNames().isEmpty());
    EXPECT_FALSE(db.attachDB(path(QStringLiteral("b.db")), QStringLiteral("part")));

    // A file in a folder that does not exist cannot be opened.
    const QString unreachable = path(QStringLiteral("missing/folder/x.db"));
    // SQLite creates a missing file but no missing folder, so this fails whatever the rights on
    // the temporary folder.
    EXPECT_FALSE(db.openDB(unreachable));
    EXPECT_FALSE(db.isOpen());
    EXPECT_TRUE(db.tables().isEmpty());
    EXPECT_TRUE(db.databaseList().isEmpty());
    // The error has to outlast the failed opening, so that a caller can still show it.
    EXPECT_NE(db.lastError().type(), QSqlError::NoError);
    // The closed connection object is used again.
    ASSERT_TRUE(db.openDB(path(QStringLiteral("a.db"))));
    EXPECT_EQ(QSqlDatabase::connectionNames().size(), 1);
    EXPECT_EQ(metaphone(QStringLiteral("Thomas")), QStringLiteral("TMS"));
}

TEST_F(DatabaseTest, SoundexOnlyOnRequest)
{
    // Debian's SQLite brings a soundex() of its own, which gives '?000' for a text without
    // letters; the program's ('Z000') replaces it only when asked.
    const auto soundex = [] {
        QSqlQuery query;
        if (!query.exec(QStringLiteral("SELECT soundex('123')")) || !query.next())
            return QStringLiteral("<failed>");
        return query.value(0).toString();
    };
    Database db;
    ASSERT_TRUE(db.openDB(path(QStringLiteral("a.db"))));
    EXPECT_NE(soundex(), QStringLiteral("Z000"));
    db.addSoundEx();
    EXPECT_EQ(soundex(), QStringLiteral("Z000"));
    // Even reopening the same file gives a new connection, on which the replacement is gone until
    // addSoundEx() is called again.
    ASSERT_TRUE(db.openDB(path(QStringLiteral("a.db"))));
    EXPECT_NE(soundex(), QStringLiteral("Z000"));
}

// The companion of a table is the one named "mod" plus its name. Dropping "t", which has none,
// removes "t" and still returns false; dropping "u" removes "modu" as well and returns true. The
// result therefore does not tell whether the table itself is gone.
TEST_F(DatabaseTest, DropTableAndItsCompanion)
{
    Database db;
    ASSERT_TRUE(db.openDB(path(QStringLiteral("a.db"))));
    ASSERT_TRUE(run(QStringLiteral("CREATE TABLE t (x)")));
    ASSERT_TRUE(run(QStringLiteral("CREATE TABLE u (x)")));
    ASSERT_TRUE(run(QStringLiteral("CREATE TABLE modu (x)")));
    EXPECT_FALSE(db.dropTable(QStringLiteral("t")));
    EXPECT_FALSE(db.tables().contains(QStringLiteral("t")));
    EXPECT_TRUE(db.dropTable(QStringLiteral("u")));
    EXPECT_TRUE(db.tables().isEmpty());
}

// Paths, aliases and table names that contain quotes, semicolons and whole statements must be
// taken as plain names. Tables "t" and "u" are the witnesses: both have to be there at the end.
TEST_F(DatabaseTest, HostileNamesRunNothingButTheirOwnStatement)
{
    Database db;
    ASSERT_TRUE(db.openDB(path(QStringLiteral("a.db"))));
    ASSERT_TRUE(run(QStringLiteral("CREATE TABLE t (x)")));
    ASSERT_TRUE(run(QStringLiteral("CREATE TABLE u (x)")));

    const QString oddFile = path(QStringLiteral("o\"dd; DROP TABLE t; x.db"));
    EXPECT_TRUE(db.attachDB(oddFile, QStringLiteral("odd")));
    EXPECT_EQ(db.databaseList().value(QStringLiteral("odd")), oddFile);
    // The file exists under exactly this name, so the quote and the semicolons reached SQLite as
    // part of the path.
    EXPECT_TRUE(QFileInfo::exists(oddFile));
    EXPECT_TRUE(db.attachDB(path(QStringLiteral("b.db")), QStringLiteral("x; DROP TABLE t")));
    EXPECT_TRUE(db.databaseList().contains(QStringLiteral("x; DROP TABLE t")));
    EXPECT_TRUE(db.detachDB(QStringLiteral("x; DROP TABLE t")));

    // Taken as one name, this is a table that does not exist, hence false. Neither the "t" at its
    // front nor the "u" in its tail may be dropped.
    EXPECT_FALSE(db.dropTable(QStringLiteral("t; DROP TABLE u")));
    EXPECT_EQ(db.tables(), (QStringList{QStringLiteral("t"), QStringLiteral("u")}));
}
