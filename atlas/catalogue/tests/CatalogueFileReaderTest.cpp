// The catalogue file reader reads in one streaming pass and leaves files that pass would
// read differently to the document model; either way its records must be those the
// document model gives. Each case compares both over a catalogue whose texts and codes
// sit where the two readings part: white space, carriage returns, CDATA, nested elements,
// character references and names.
#include "CatalogueFileReader.h"

#include <gtest/gtest.h>

#include <QDomDocument>

namespace {

using Entry = CatalogueEntryElements;

// Flattens an entry into "name=value" lines, so that two readings can be compared as string lists
// and a mismatch shows the field it sits in. Empty fields give a line as well, which keeps the
// lines of both sides aligned.
QStringList described(const Entry &entry)
{
    QStringList lines;
    // Running up to FieldCount brings a newly added field into the comparison without a change
    // here.
    for (int f = 0; f < Entry::FieldCount; ++f)
        lines << QString::fromLatin1(Entry::fieldName(f)) + QLatin1Char('=') + entry.fields[f];
    lines << QStringLiteral("types=") + entry.kartentypen.join(QLatin1Char('|'));
    lines << QStringLiteral("keywords=") + entry.stichworte.join(QLatin1Char('|'));
    for (const Entry::BlendGroup &group : entry.groups)
        lines << QStringLiteral("group=%1|%2|%3").arg(group.anzahl, group.typ, group.position);
    for (const Entry::Coded &theme : entry.themes)
        lines << QStringLiteral("theme=%1|%2").arg(theme.code, theme.text);
    for (const Entry::Coded &theme : entry.subThemes)
        lines << QStringLiteral("subtheme=%1|%2").arg(theme.code, theme.text);
    return lines;
}

// What the document model reads of the bytes; empty when it takes them for no catalogue.
QStringList byDocument(const QByteArray &bytes)
{
    QDomDocument document;
    // The empty list can stand for "no catalogue" because an accepted one yields at least the
    // impressum and basis lines, even when both texts are empty.
    if (!document.setContent(bytes, true) || document.documentElement().tagName() != QLatin1String("hrz"))
        return {};
    const QDomElement root = document.documentElement();
    QStringList lines{QStringLiteral("impressum=") + root.firstChildElement(QStringLiteral("impressum")).text(),
                      QStringLiteral("basis=") + root.firstChildElement(QStringLiteral("basis")).text()};
    // Only direct children of the root are entries. A karte inside another element, as in the
    // NestedElements case, is not described.
    for (QDomElement e = root.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        if (e.tagName() == QLatin1String("karte") || e.tagName() == QLatin1String("bild"))
            lines << described(CatalogueFileReader::fromElement(e));
    }
    return lines;
}

// Builds its lines in the same order and form as byDocument(), with the same empty list for
// refused bytes, so that the two results compare directly.
QStringList byReader(const QByteArray &bytes)
{
    CatalogueFileReader reader;
    if (!reader.read(bytes))
        return {};
    QStringList lines{QStringLiteral("impressum=") + reader.impressum(), QStringLiteral("basis=") + reader.basis()};
    for (const Entry &entry : reader.entries())
        lines << described(entry);
    return lines;
}

struct ReadCase
{
    // Becomes the last part of the test's name, so it must be unique among the cases and made of
    // letters, digits or underscores.
    const char *name;
    // Raw bytes placed between the header elements and the closing root tag; they may be damaged
    // on purpose.
    QByteArray entries;
    // Whether the document model accepts the result. Without this flag a case refused by both
    // readers would pass unnoticed, since two empty lists are equal.
    bool catalogue;
};

class CatalogueFileReading : public testing::TestWithParam<ReadCase>
{
};

TEST_P(CatalogueFileReading, GivesTheRecordsOfTheDocumentModel)
{
    // The line break inside the impressum text puts a multi-line header text into each case as
    // well.
    const QByteArray bytes = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<hrz>\n <impressum>Verlag\n Stadt</impressum>\n"
                             " <basis>570300</basis>\n"
        + GetParam().entries + "\n</hrz>\n";
    const QStringList expected = byDocument(bytes);
    // Checks the reference itself first: the case must be accepted or refused by the document
    // model as its author intended.
    EXPECT_EQ(!expected.isEmpty(), GetParam().catalogue);
    EXPECT_EQ(byReader(bytes), expected);
}

// Each case aims at one place where a streaming pass could part from the document model. In CutOff
// the karte element is left open, so the closing root tag does not fit and the whole text is
// refused. In ControlCharacterInName the literal is split before "code" because the hex escape
// would otherwise swallow the letter c as another digit.
INSTANTIATE_TEST_SUITE_P(Cases, CatalogueFileReading, testing::Values(
    ReadCase{"Plain", "<karte><V1DIGI_ID>570310_010_01_01</V1DIGI_ID><titel>Welt &amp; <i>mehr</i></titel>"
                      "<seite>10</seite><ThemaTKS code=\"1.0.0\">Erde</ThemaTKS>"
                      "<UnterthemaTKS code=\"1.1.0\">Staaten</UnterthemaTKS><stichwort>A</stichwort>"
                      "<ueberblendgruppe><anzahl>2</anzahl><typ>vertikal</typ><position>1</position></ueberblendgruppe>"
                      "</karte><bild><seite>-2</seite><titel>Bild</titel></bild>", true},
    // Runs of blanks alone are dropped, in the wide sense of white space; CDATA stays.
    ReadCase{"WhiteSpaceRuns", "<karte><titel> <b>x</b> y </titel><untertitel>\xc2\xa0</untertitel>"
                               "<hauptthema>&#32;</hauptthema><unterthema> <![CDATA[ ]]> x</unterthema>"
                               "<stichwort>\xe2\x80\x83<!--c-->a</stichwort></karte>", true},
    ReadCase{"CarriageReturns", "<karte>\r\n<titel>eins\r\nzwei</titel>\r\n<seite>3</seite>\r\n</karte>", true},
    ReadCase{"CarriageReturnsBetweenElementsOnly", "<karte>\r\n<titel>eins</titel>\r\n<seite>3</seite>\r\n</karte>",
             true},
    ReadCase{"BreaksInCodes", "<karte><ThemaTKS code=\"5.\t0.0\">T</ThemaTKS>"
                              "<UnterthemaTKS code=\"5.2\n.0\">U</UnterthemaTKS></karte>", true},
    ReadCase{"NestedElements", "<karte><titel><stichwort>in</stichwort>out</titel>"
                               "<stichwort><stichwort>a</stichwort>b</stichwort>"
                               "<ueberblendgruppe><ueberblendgruppe><anzahl>5</anzahl></ueberblendgruppe>"
                               "<anzahl>4</anzahl><anzahl>3</anzahl></ueberblendgruppe>"
                               "<x><titel>deep</titel><ThemaTKS code=\"2.0.0\">tief</ThemaTKS></x></karte>"
                               "<other><karte><titel>no entry</titel></karte></other>", true},
    ReadCase{"FirstDirectFieldCounts", "<karte><seite/><seite>4</seite><x:titel xmlns:x=\"u\">p</x:titel>"
                                       "<titel>t</titel></karte>", true},
    ReadCase{"CharacterReferences", "<karte><titel>&#150;&#x10000;&#65;</titel></karte>", true},
    // Damage the document model has always let through.
    ReadCase{"UndeclaredEntity", "<karte><titel>&nbsp;a</titel></karte>", true},
    ReadCase{"BrokenEncoding", "<karte><titel>\xc3 a</titel></karte>", true},
    ReadCase{"ControlCharacter", "<karte><titel>a\x01</titel></karte>", true},
    ReadCase{"RepeatedAttribute", "<karte><ThemaTKS code=\"1.0.0\" code=\"2.0.0\">T</ThemaTKS></karte>", true},
    ReadCase{"ControlCharacterInName", "<karte><ThemaTKS \xc2\x85" "code=\"1.0.0\">T</ThemaTKS></karte>", false},
    ReadCase{"CutOff", "<karte><titel>a</titel>", false}),
    [](const testing::TestParamInfo<ReadCase> &info) { return std::string(info.param.name); });

// These inputs are whole documents, since they vary what the parameterised cases keep fixed: the
// root's name, the document type, text that is no XML, no bytes and a second root element.
TEST(CatalogueFileReading, OtherRootsAndDocumentTypesAsTheDocumentModel)
{
    for (const QByteArray &bytes :
         {QByteArray("<HRZ><basis>1</basis></HRZ>"), QByteArray("no xml at all <"), QByteArray(),
          QByteArray("<!DOCTYPE hrz [<!ENTITY e \" x \">]><hrz><karte><titel>a&e;</titel></karte></hrz>"),
          QByteArray("<hrz/><hrz/>")}) {
        // Only agreement is asked for here. For a root spelled HRZ both lists must be empty,
        // because the reference compares the root's name with letter case.
        EXPECT_EQ(byReader(bytes), byDocument(bytes)) << bytes.constData();
    }
}

} // namespace
