// The German phonetic key: the frame of phonet (arguments, lengths, languages, the rule
// file), each feature of the rule patterns on a table of its own, and the real tables
// against the committed keys of the reference implementation.
#include "PhonetRuleFile.h"
#include "Sonderzeichen.h"

#include <QFile>
#include <QTextStream>

#include <gtest/gtest.h>

namespace {

class PhonetTest : public ::testing::Test
{
protected:
    void use(std::initializer_list<PhonetTestTable> tables) { PhonetRules::useFile(writePhonetRules(dir, tables)); }
    // A table that keeps every letter.
    void useEmptyTables() { use({{1, {}}, {2, {}}}); }

    QTemporaryDir dir;
};

} // namespace

TEST_F(PhonetTest, EmptyTextCaseAndTheUpperCaseTable)
{
    useEmptyTables();
    EXPECT_EQ(Sonderzeichen::phonetik(QString()), QString());
    EXPECT_EQ(phonetKey("", 2), QByteArray());
    EXPECT_EQ(Sonderzeichen::phonetik(QStringLiteral("Müller")), Sonderzeichen::phonetik(QStringLiteral("MÜLLER")));
    EXPECT_EQ(Sonderzeichen::phonetik(QStringLiteral("Müller")), QStringLiteral("MÜLER"));
    // "ß" stays itself, "ÿ" becomes "Ÿ"; all 34 accented letters have their capitals.
    EXPECT_EQ(Sonderzeichen::phonetik(QStringLiteral("straße ÿ")), QStringLiteral("STRAßE Ÿ"));
    EXPECT_EQ(Sonderzeichen::phonetik(QStringLiteral("àáâãåäæçðèéêëìíîïñòóôõöøœšßþùúûüýÿ")),
              QStringLiteral("ÀÁÂÃÅÄÆÇÐÈÉÊËÌÍÎÏÑÒÓÔÕÖØŒŠßÞÙÚÛÜÝŸ"));
    // Outside Windows-1252 the codec's replacement character goes into the rules.
    EXPECT_EQ(Sonderzeichen::phonetik(QStringLiteral("a\u4E2Db")), QStringLiteral("A?B"));
}

TEST_F(PhonetTest, Lengths)
{
    use({{2, {"A\t=ABC\t=ABC"}}});
    EXPECT_EQ(Sonderzeichen::phonetik(QString(100, QLatin1Char('a'))).size(), 255);
    EXPECT_EQ(phonetKey("AAAA", 2, 1), QByteArray());
    EXPECT_EQ(phonetKey("AAAA", 2, 0), QByteArray("error -1"));
    EXPECT_EQ(phonet("AAAA", nullptr, 10, 2), -1);
    EXPECT_EQ(phonetKey("AAAA", 2, 5), QByteArray("ABCA"));
    // Up to 50 bytes the working copy is fixed, beyond it comes from the heap.
    EXPECT_EQ(phonetKey(QByteArray(50, 'A'), 2), QByteArray("ABC").repeated(50));
    EXPECT_EQ(phonetKey(QByteArray(51, 'A'), 2), QByteArray("ABC").repeated(51));
    // A source longer than the entry copy is cut at 263 bytes.
    useEmptyTables();
    EXPECT_EQ(phonetKey(QByteArray("XY").repeated(300), 2), QByteArray("XY").repeated(132).left(263));
}

TEST_F(PhonetTest, LanguagesAndRuleFiles)
{
    use({{1, {"A\t=L\t=M"}}, {2, {"A\t=G\t=S"}}});
    EXPECT_EQ(phonetKey("A", 1), QByteArray("L"));
    EXPECT_EQ(phonetKey("A", 2), QByteArray("G"));
    EXPECT_EQ(phonetKey("A", 2 | 1024), QByteArray("S"));
    EXPECT_EQ(phonetKey("A", 1 | 1024), QByteArray("M"));
    EXPECT_EQ(phonetKey("A", 7), QByteArray("L"));
    EXPECT_EQ(phonetKey("A", 2), QByteArray("G"));
    EXPECT_EQ(phonetKey("A", 0), QByteArray("G"));

    use({{2, {"A\t=G\t=S"}}});
    EXPECT_EQ(phonetKey("A", 1), QByteArray("error -2"));
    EXPECT_EQ(phonetKey("A", 2), QByteArray("G"));

    PhonetRules::useFile(dir.filePath(QStringLiteral("no-such-file.txt")));
    EXPECT_EQ(phonetKey("A", 2), QByteArray("error -3"));
    EXPECT_EQ(Sonderzeichen::phonetik(QStringLiteral("Anna")), QString());

    // A cut-off file (no end marker) is no rule file either.
    QFile cut(dir.filePath(QStringLiteral("cut.txt")));
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    cut.write("table 2\nA\t=G\t=S\n");
    cut.close();
    PhonetRules::useFile(cut.fileName());
    EXPECT_EQ(phonetKey("A", 2), QByteArray("error -3"));
}

TEST_F(PhonetTest, PatternFeatures)
{
    struct Case {
        const char *feature;
        std::initializer_list<const char *> rules;
        const char *src;
        int mode;
        const char *key;
    };
    const Case cases[] = {
        {"plain replacement", {"SCH\t=S\t=S"}, "SCHULE", 2, "SULE"},
        {"alternative group", {"B(AE)\t=P\t=P"}, "BAXBEXBI", 2, "PXPXBI"},
        {"without '-' both letters go", {"AB\t=X\t=X", "B\t=Y\t=Y"}, "AB", 2, "X"},
        {"'-' leaves a letter for the next rule", {"AB-\t=X\t=X", "B\t=Y\t=Y"}, "AB", 2, "XY"},
        {"without '<' the replacement is final", {"AE\t=E\t=E", "E\t=I\t=I"}, "AE", 2, "E"},
        {"'<' writes the replacement back", {"AE<\t=E\t=E", "E\t=I\t=I"}, "AE", 2, "I"},
        {"'^' at a word's start", {"EN^\t=X\t=X"}, "ENTE", 2, "XTE"},
        {"'^' not inside a word", {"EN^\t=X\t=X"}, "RENTE", 2, "RENTE"},
        {"'$' at a word's end", {"EN$\t=N\t=N"}, "RENTEN", 2, "RENTN"},
        {"'$' not on a whole word", {"EN$\t=N\t=N"}, "EN", 2, "EN"},
        {"'$' before a blank", {"EN$\t=N\t=N"}, "TEN TEN", 2, "TN TN"},
        {"a further-reaching rule wins", {"AB\t=X\t=X", "BC\t=Y\t=Y"}, "ABC", 2, "AY"},
        {"unless its priority is lower", {"AB\t=X\t=X", "BC1\t=Y\t=Y"}, "ABC", 2, "XC"},
        {"no first-rules replacement", {"A\t!\t=S"}, "A", 2, "A"},
        {"second rules", {"A\t!\t=S"}, "A", 2 | 1024, "S"},
        {"double letters once", {}, "AABBA", 2, "ABA"},
    };
    for (const Case &c : cases) {
        use({{2, c.rules}});
        EXPECT_EQ(phonetKey(c.src, c.mode), QByteArray(c.key)) << c.feature;
    }
}

TEST(Sonderzeichen, ReplacesAccentedCapitals)
{
    EXPECT_EQ(Sonderzeichen::replaceSonderzeichen(QStringLiteral("ÀÉÎÕÜ"), false), QStringLiteral("AEIOUE"));
    EXPECT_EQ(Sonderzeichen::replaceSonderzeichen(QStringLiteral("ÀÉÎÕÜ"), true), QStringLiteral("AEIOU"));
    EXPECT_EQ(Sonderzeichen::replaceSonderzeichen(QStringLiteral("ÄÖÆØŒİŸ"), false), QStringLiteral("AEOEAEOEOEIY"));
    EXPECT_EQ(Sonderzeichen::replaceSonderzeichen(QStringLiteral("äé"), false), QStringLiteral("äé"));
    EXPECT_EQ(Sonderzeichen::replaceSonderzeichen(QStringLiteral("ßÞ"), false), QStringLiteral("ßÞ"));
    EXPECT_EQ(Sonderzeichen::latinization(QStringLiteral("Straße")), QStringLiteral("STRASE"));
    EXPECT_EQ(Sonderzeichen::latinization(QStringLiteral("Ärger")), QStringLiteral("AERGER"));
}

TEST_F(PhonetTest, KeysOfTheReferenceTables)
{
    const QString rules = QStringLiteral(VELMORA_SOURCE_DIR "/.cache/phonet/phonet-rules.txt");
    if (!QFile::exists(rules))
        GTEST_SKIP() << "no rule file " << rules.toStdString() << ": run scripts/bootstrap";
    PhonetRules::useFile(rules);
    QFile file(QStringLiteral(VELMORA_TEST_DATA "/phonet_oracle.tsv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    QTextStream in(&file);
    in.setCodec("UTF-8");
    int rows = 0;
    while (!in.atEnd()) {
        const QStringList fields = in.readLine().split(QLatin1Char('\t'));
        ASSERT_EQ(fields.size(), 2);
        EXPECT_EQ(Sonderzeichen::phonetik(fields[0]), fields[1]) << fields[0].toStdString();
        ++rows;
    }
    EXPECT_GT(rows, 200);
    // Checked by hand: the German table turns a hyphen into a blank, so a double name keys
    // like its two words. (The reference port never reaches the rules of separators.)
    EXPECT_EQ(Sonderzeichen::phonetik(QStringLiteral("Schweigen-Rechtenbach")), QStringLiteral("SHWEIGN RECHTNBACH"));
    EXPECT_EQ(Sonderzeichen::phonetik(QStringLiteral("Königsbach-Stein")), QStringLiteral("KÖNIXBACH STEIN"));
}
