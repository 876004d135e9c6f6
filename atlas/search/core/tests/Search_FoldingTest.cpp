// The two folding stages, character by character, and the sizes of the maps they use.
#include "CFilterStringUtf8.h"

#include <QString>

#include <gtest/gtest.h>

namespace {

// The stage is a plain number, so that the table of cases can also hold 2, for which the filter
// returns an empty text.
std::string fold(const QString &text, int stage)
{
    return CFilterStringUtf8::filter(text.toStdString(), EFilterStage(stage));
}

std::string utf8(const QString &text)
{
    return text.toStdString();
}

} // namespace

// The first stage keeps the German umlauts and brings "Æ", "Ø" and "Œ" to them, while other
// accented letters lose their marks and "ß" becomes one "s". The second leaves accents alone. Both
// turn special blanks, dashes and ligatures into plain characters.
TEST(CFilterStringUtf8, FoldsEachCharacterAsItsStageSays)
{
    struct Case {
        QString in;
        int stage;
        QString out;
    };
    // The second stage unifies five apostrophe-like characters to this one, where the first drops
    // them. arg() fills every "%1" of the expected text at once.
    const QString rightQuote(QChar(0x2019));
    // Some letters pass the first stage unchanged, such as "Þ" and U+0132. The last two cases lie
    // outside the 16-bit range and take two QChars each, but have to come through as one
    // character.
    const Case cases[] = {
        {QStringLiteral("ÄÖÜäöü"), eFilterPre, QStringLiteral("ÄÖÜäöü")},
        {QStringLiteral("Æ"), eFilterPre, QStringLiteral("Ä")},
        {QStringLiteral("Øœ"), eFilterPre, QStringLiteral("Öö")},
        {QStringLiteral("Œ"), eFilterPre, QStringLiteral("Ö")},
        {QStringLiteral("Straße"), eFilterPre, QStringLiteral("Strase")},
        {QStringLiteral("é"), eFilterPre, QStringLiteral("e")},
        {QString(QChar(0x01FA)), eFilterPre, QStringLiteral("A")},
        {QStringLiteral("ǖ"), eFilterPre, QStringLiteral("u")},
        {QStringLiteral("ýÿ"), eFilterPre, QStringLiteral("yy")},
        {QStringLiteral("źž"), eFilterPre, QStringLiteral("zz")},
        {QString(QChar(0x01FE)), eFilterPre, QStringLiteral("O")},
        {QString(QChar(0x01E2)), eFilterPre, QString(QChar(0x01E2))},
        {QString(QChar(0x01EE)), eFilterPre, QString(QChar(0x01EE))},
        {QStringLiteral("Þ"), eFilterPre, QStringLiteral("Þ")},
        {QString(QChar(0x0132)), eFilterPre, QString(QChar(0x0132))},
        {QString(QChar(0x04D9)), eFilterPre, QStringLiteral("a")},
        {QString(QChar(0x01C5)), eFilterPre, QStringLiteral("d")},
        {QStringLiteral("Ç Ñ"), eFilterPre, QStringLiteral("C N")},
        {QStringLiteral("O'a`b\u00B4c\u2018d\u2019e\u02BF"), eFilterPre, QStringLiteral("Oabcde")},
        {QStringLiteral("O'a`b\u00B4c\u2018d\u2019"), eFilterPost, QString("O%1a%1b%1c%1d%1").arg(rightQuote)},
        {QStringLiteral("é"), eFilterPost, QStringLiteral("é")},
        {QStringLiteral("a\u00A0b\u2014c\uFB03"), eFilterPre, QStringLiteral("a b-cffi")},
        {QStringLiteral("a\u00A0b\u2014c\uFB03"), eFilterPost, QStringLiteral("a b-cffi")},
        {QStringLiteral("a\u202Fb\u2010c"), eFilterPre, QStringLiteral("a b-c")},
        {QStringLiteral("Köln"), 2, QString()},
        {QString(), eFilterPre, QString()},
        {QString(), eFilterPost, QString()},
        {QString::fromUcs4(U"x\U0001F600y"), eFilterPre, QString::fromUcs4(U"x\U0001F600y")},
        {QString::fromUcs4(U"x\U0001F600y"), eFilterPost, QString::fromUcs4(U"x\U0001F600y")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(fold(c.in, c.stage), utf8(c.out)) << c.in.toStdString() << " stage " << c.stage;
}

// The byte F6 is "ö" in Latin-1 but no valid UTF-8 here, and the final C3 lacks its second byte;
// each becomes U+FFFD. The C3 and A9 in the middle join to "é", which is still folded to "e", so a
// bad byte does not stop the folding after it.
TEST(CFilterStringUtf8, BytesThatAreNotUtf8AreReplacedAndFoldedOn)
{
    const std::string broken = std::string("K\xF6ln \xC3") + "\xA9t\xC3";
    const std::string folded = CFilterStringUtf8::filter(broken, eFilterPre);
    EXPECT_EQ(QString::fromStdString(folded), QStringLiteral("K\uFFFDln et\uFFFD"));
}

// Exact counts, so an entry lost from or added to a map is noticed even if no case above uses it.
// A deliberate change of a map needs its number changed here.
TEST(CFilterStringUtf8, MapSizes)
{
    // The sizes are read directly from the maps, with no filter() call before them in this test.
    CFilterStringUtf8::initMaps();
    EXPECT_EQ(CFilterStringUtf8::utfmapCodeLatinPre().size(), 394u);
    EXPECT_EQ(CFilterStringUtf8::utfmapCodePre().size(), 20u);
    EXPECT_EQ(CFilterStringUtf8::utfmapStringPre().size(), 13u);
    EXPECT_EQ(CFilterStringUtf8::utfmapCodePost().size(), 24u);
    EXPECT_EQ(CFilterStringUtf8::utfmapStringPost().size(), 7u);
}
