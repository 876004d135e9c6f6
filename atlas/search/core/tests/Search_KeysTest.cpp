// Soundex and double metaphone keys, computed in the program and by the SQL functions on a
// connection, against hand-made cases and the committed table of a reference implementation.
#include "CDoubleMetaphone.h"
#include "Database.h"
#include "NMetaphoneSql.h"
#include "NSoundExSql.h"

#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <QVariant>

#include <gtest/gtest.h>

namespace {

class SqlKeys : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(db.openDB(dir.filePath(QStringLiteral("keys.db"))));
        // Without this call, soundex() would be SQLite's own function or none at all.
        db.addSoundEx();
    }

    // The expression becomes part of the statement, while the value is bound to its "?". The
    // checks are EXPECT because the fatal ASSERT macros work only in functions returning void.
    QVariant select(const QString &expression, const QVariant &value)
    {
        QSqlQuery query;
        EXPECT_TRUE(query.prepare(QStringLiteral("SELECT %1").arg(expression)));
        query.addBindValue(value);
        EXPECT_TRUE(query.exec());
        EXPECT_TRUE(query.next());
        return query.value(0);
    }

    // Declared before the database, so it is destroyed after it: the file is closed before its
    // folder is removed.
    QTemporaryDir dir;
    Database db;
};

} // namespace

TEST_F(SqlKeys, SoundexInTheProgramAndInSql)
{
    struct Case {
        const char *text;
        const char *key;
    };
    // "Ashcraft" gives A226 because "h" separates "s" and "c", so both 2s count. Umlauts do not
    // separate as vowels do: in "Pöppel" the later "p"s merge with the first letter (P400), in
    // "Poppel" the "o" keeps them apart (P140). Blanks and umlauts at the front are skipped, so "
    // Ärger" starts with R.
    const Case cases[] = {
        {"Robert", "R163"}, {"Tymczak", "T522"}, {"Pfister", "P236"}, {"Lloyd", "L300"},
        {"Ashcraft", "A226"}, {"Müller", "M460"}, {"  Ärger", "R260"}, {"Pöppel", "P400"},
        {"Poppel", "P140"},   {"", "Z000"},      {"123", "Z000"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(NSoundExSql::getSoundExUTF8(c.text), c.key) << c.text;
        EXPECT_EQ(select(QStringLiteral("soundex(?)"), QString::fromUtf8(c.text)).toString(), QString(c.key)) << c.text;
    }
    // A QVariant with a type but no value is bound as SQL NULL; it gets the same key as a text
    // without letters.
    EXPECT_EQ(select(QStringLiteral("soundex(?)"), QVariant(QVariant::String)).toString(), QStringLiteral("Z000"));
    EXPECT_EQ(select(QStringLiteral("typeof(soundex(?))"), QStringLiteral("Robert")).toString(), QStringLiteral("text"));
    EXPECT_EQ(select(QStringLiteral("length(soundex(?))"), QStringLiteral("Robert")).toInt(), 4);
}

TEST_F(SqlKeys, MetaphoneFramingOfEmptyNullAndLongWords)
{
    EXPECT_EQ(NMetaphoneSql::getMetaphoneUTF8("Smith"), "SM0");
    EXPECT_EQ(NMetaphoneSql::getMetaphoneUTF8("Thomas"), "TMS");
    EXPECT_EQ(NMetaphoneSql::getMetaphoneUTF8(""), "");
    EXPECT_EQ(select(QStringLiteral("metaphone(?)"), QStringLiteral("Smith")).toString(), QStringLiteral("SM0"));
    // This string is empty but not null, so it is bound as an empty text and not as NULL.
    EXPECT_EQ(select(QStringLiteral("metaphone(?)"), QString(QLatin1String(""))).toString(), QString());
    const QVariant null = select(QStringLiteral("metaphone(?)"), QVariant(QVariant::String));
    // A null and an empty QString compare equal, so comparing texts could not show whether SQL
    // NULL came back. Hence isNull() and typeof().
    EXPECT_FALSE(null.isNull());
    EXPECT_EQ(select(QStringLiteral("typeof(metaphone(?))"), QVariant(QVariant::String)).toString(), QStringLiteral("text"));

    // Forty letters that each give one key character: the key stops at 32.
    const std::string word = "BDFKLMNPRT" "BDFKLMNPRT" "BDFKLMNPRT" "BDFKLMNPRT";
    // B and D give P and T, the other letters themselves. Three blocks of ten and the first two
    // keys of the fourth make 32.
    const std::string key = CDoubleMetaphone::DoubleMetaphone(word);
    EXPECT_EQ(key, std::string("PTFKLMNPRT" "PTFKLMNPRT" "PTFKLMNPRT" "PT"));
    EXPECT_EQ(key.size(), CDoubleMetaphone::maxKeyLength);
    std::vector<std::string> keys;
    // With a list given, the primary key comes first and the alternative second.
    CDoubleMetaphone::DoubleMetaphone("Schmidt", &keys);
    EXPECT_EQ(keys, (std::vector<std::string>{"XMT", "SMT"}));
}

// SQLite computes all four columns before the row is read. If the functions returned a shared
// buffer, a later call would overwrite the result of an earlier one.
TEST_F(SqlKeys, TwoCallsInOneRowKeepTheirOwnResults)
{
    QSqlQuery query;
    ASSERT_TRUE(query.exec(QStringLiteral(
        "SELECT metaphone('Smith'), metaphone('Thomas'), soundex('Robert'), soundex('Lloyd')")));
    ASSERT_TRUE(query.next());
    EXPECT_EQ(query.value(0).toString(), QStringLiteral("SM0"));
    EXPECT_EQ(query.value(1).toString(), QStringLiteral("TMS"));
    EXPECT_EQ(query.value(2).toString(), QStringLiteral("R163"));
    EXPECT_EQ(query.value(3).toString(), QStringLiteral("L300"));
}

TEST_F(SqlKeys, UmlautsAndSharpSAreSkippedByteByByte)
{
    // Checked by hand: the umlauts stay after folding and give nothing, "ß" folds to "s".
    struct Case {
        const char *text;
        const char *key;
    };
    // "Müller" and "Mueller" agree because vowels inside a word give nothing either. At the front
    // there is a difference: a plain vowel would give "A", but "Ärger" starts with R.
    const Case cases[] = {
        {"Müller", "MLR"}, {"Mueller", "MLR"}, {"Köln", "KLN"}, {"Straße", "STRS"},
        {"Görlitz", "KRLTS"}, {"Düsseldorf", "TSLTRF"}, {"Ärger", "RKR"}, {"Fürth", "FR0"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(NMetaphoneSql::getMetaphoneUTF8(c.text), c.key) << c.text;
        EXPECT_EQ(select(QStringLiteral("metaphone(?)"), QString::fromUtf8(c.text)).toString(), QString(c.key)) << c.text;
    }
}

TEST_F(SqlKeys, PrimaryKeysMatchTheReferenceTable)
{
    QFile file(QStringLiteral(VELMORA_TEST_DATA "/metaphone_oracle.tsv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    QTextStream in(&file);
    // QTextStream in Qt 5 otherwise decodes by the system's locale, and words with umlauts could
    // be read wrongly.
    in.setCodec("UTF-8");
    int rows = 0;
    while (!in.atEnd()) {
        const QStringList fields = in.readLine().split(QLatin1Char('\t'));
        // Fatal, because the lines below read both fields.
        ASSERT_EQ(fields.size(), 2);
        const std::string word = fields[0].toStdString();
        EXPECT_EQ(NMetaphoneSql::getMetaphoneUTF8(word), fields[1].toStdString()) << word;
        EXPECT_EQ(select(QStringLiteral("metaphone(?)"), fields[0]).toString(), fields[1]) << word;
        ++rows;
    }
    // An empty or cut table would otherwise pass, since the loop would compare little or nothing.
    EXPECT_GT(rows, 250);
}
