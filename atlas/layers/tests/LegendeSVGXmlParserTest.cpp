// The text rule of every legend text, and the legend reader of SVG files.
#include "LegendeSVGXmlParser.h"

#include <gtest/gtest.h>

#include <QDomDocument>
#include <QFile>
#include <QTemporaryDir>

#include <ostream>

namespace {

struct TextCase
{
    const char *name;
    const char *text;   // UTF-8
    const char *clean;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of TextCase. A failing case is then reported by its name instead of a dump of its pointers.
void PrintTo(const TextCase &c, std::ostream *os)
{
    *os << c.name;
}

class CleanText : public testing::TestWithParam<TextCase>
{
};

TEST_P(CleanText, AppliesTheStepsInOrder)
{
    const TextCase &c = GetParam();
    // Both sides are compared as UTF-8 bytes, so a sign such as the raised two has to match in
    // both of its bytes.
    EXPECT_EQ(LegendeSVGXmlParser::cleanText(QString::fromUtf8(c.text)).toStdString(), std::string(c.clean));
}

// Literals are split after some hex escapes, as in "S\xC3\xBC" "dhang", because an escape swallows
// every hex digit that follows and the d would become part of it. In the last case the marker has
// to be replaced after the white space step, or its line feed would be collapsed to a blank. The
// tab there leaves a blank before the first comma, so the comma does not follow a lower-case
// letter and gets no blank after it, while "Ost,West" does.
INSTANTIATE_TEST_SUITE_P(
    Cases, CleanText,
    testing::ValuesIn(std::vector<TextCase>{
        {"BlankBeforeBracketAfterLowerCase", "Wald(Laubwald)", "Wald (Laubwald)"},
        {"BracketAfterBlankUnchanged", "Wald (Laubwald)", "Wald (Laubwald)"},
        {"BracketAfterCapitalUnchanged", "A(", "A("},
        {"BracketAfterSharpSUnchanged", "\xC3\x9F(", "\xC3\x9F("},
        {"UndAfterHyphen", "Nord-und S\xC3\xBC" "dhang", "Nord- und S\xC3\xBC" "dhang"},
        {"UndAfterHyphenAndBlankUnchanged", "Nord- und S\xC3\xBC" "dhang", "Nord- und S\xC3\xBC" "dhang"},
        {"BlankAfterCommaBeforeCapital", "Acker,Wiese", "Acker, Wiese"},
        {"CommaBeforeLowerCaseUnchanged", "Acker,wiese", "Acker,wiese"},
        {"CommaAfterCapitalUnchanged", "A,B", "A,B"},
        {"SquareKilometres", "Fl\xC3\xA4" "che in km2", "Fl\xC3\xA4" "che in km\xC2\xB2"},
        {"CubicMetres", "Abfluss in m3/s", "Abfluss in m\xC2\xB3/s"},
        {"UnitRuleHasNoWordBoundaries", "Atom2", "Atom\xC2\xB2"},
        {"LineBreakMarkerKeepsItsLineFeed", "\xC3\xBC" "ber[Zeilenumbruch]1000 m", "\xC3\xBC" "ber\n1000 m"},
        {"WhiteSpaceCollapsedAndTrimmed", "  Laub- \t und  \n Nadelwald \t", "Laub- und Nadelwald"},
        {"GraphicPlaceholderLeavesUncollapsedBlank", "Bild [Grafik einbinden] hier", "Bild   hier"},
        {"UnderscoredGraphicPlaceholder", "A[Grafik_einbinden]B", "A B"},
        {"EstimatesSign", "1 cm [entspricht] 10 km", "1 cm \xE2\x89\x99 10 km"},
        // Every step on one text: the unit and bracket rules see the text after the
        // white space rule, the markers come last.
        {"AllStepsTogether", " Gebiet(m2)\t,Nord-und[Zeilenumbruch]Ost,West ",
         "Gebiet (m\xC2\xB2) ,Nord- und\nOst, West"},
    }),
    [](const testing::TestParamInfo<TextCase> &info) { return info.param.name; });

class SvgLegend : public testing::Test
{
protected:
    QString write(const char *svg)
    {
        // The counter is raised before use, giving legend1.svg, legend2.svg and so on, so one test
        // can write several files without overwriting any. The QFile closes on return, which
        // flushes the text before a parser opens the path.
        const QString path = m_dir.filePath(QStringLiteral("legend%1.svg").arg(++m_files));
        QFile file(path);
        // EXPECT and not ASSERT: a fatal assertion returns without a value and does not compile in
        // a function that returns a QString.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(svg);
        return path;
    }

    QTemporaryDir m_dir;
    int m_files = 0;
};

TEST_F(SvgLegend, BlockTextBecomesTheHeadingOfItsFirstEntry)
{
    LegendeSVGXmlParser parser;
    ASSERT_TRUE(parser.readXmlFile(write(R"(<svg>
      <g id="L1">
        <g id="block">
          <text>Verkehr</text>
          <g id="32"><text>Stra</text><text/><text>(Bundes)</text></g>
          <g id="31"><text>Autobahn </text><text>km2</text></g>
        </g>
      </g>
    </svg>)")));

    // The heading carries a trailing tilde and a key of its own. Keys are compared as strings, so
    // "3000" sorts before "31" and "32" and the heading comes first when the map is walked. The
    // blank in "Stra (Bundes)" stands in none of the text elements, and the empty element between
    // them leaves no trace.
    const QMap<QString, QString> expected{{"31", "Autobahn km\u00B2"}, {"32", "Stra (Bundes)"}, {"3000", "Verkehr~"}};
    EXPECT_EQ(parser.groupTable().value("L1"), expected);
    EXPECT_EQ(parser.groupTable().size(), 1);
    EXPECT_EQ(parser.textTable().value("31"), "Autobahn km\u00B2");
    // The heading exists only in the group table; the text table holds the entries under their own
    // ids.
    EXPECT_FALSE(parser.textTable().contains("3000"));
}

TEST_F(SvgLegend, BlockTextWithoutEntriesAddsNoHeadingAndTablesAccumulate)
{
    LegendeSVGXmlParser parser;
    ASSERT_TRUE(parser.readXmlFile(write(R"(<svg><g id="L1"><g><text>Nur Text</text></g></g></svg>)")));
    EXPECT_TRUE(parser.groupTable().value("L1").isEmpty());

    // A block without a top-level id takes its own; a second file adds to the first.
    ASSERT_TRUE(parser.readXmlFile(write(R"(<svg><g><g id="B2"><g id="7"><text>Wald</text></g></g></g></svg>)")));
    ASSERT_TRUE(parser.readXmlFile(write(R"(<svg><g id="L1"><g><g id="5"><text>See</text></g></g></g></svg>)")));
    EXPECT_EQ(parser.groupTable().value("B2").value("7"), "Wald");
    EXPECT_EQ(parser.groupTable().value("L1").value("5"), "See");
    // These are ids 7 and 5 from the second and third file; the lone text of the first file left
    // nothing here.
    EXPECT_EQ(parser.textTable().size(), 2);
}

TEST_F(SvgLegend, OtherRootsAreNoSvg)
{
    for (const char *svg : {R"(<svg:svg xmlns:svg="http://www.w3.org/2000/svg"><g id="L1"/></svg:svg>)",
                            R"(<SVG><g id="L1"/></SVG>)"}) {
        LegendeSVGXmlParser parser;
        QDomDocument document;
        // Namespace processing is off, so the first root keeps its prefix and is named "svg:svg".
        // With it on, the prefix would be split off and the case would test something else.
        ASSERT_TRUE(document.setContent(QByteArray(svg), false));
        QString error;
        EXPECT_FALSE(parser.loadContents(&document, error)) << svg;
        EXPECT_EQ(error, "Error: Not a SVG file");
        EXPECT_FALSE(parser.readXmlFile(write(svg)));
    }
}

TEST_F(SvgLegend, UnreadableFilesAreRefused)
{
    LegendeSVGXmlParser parser;
    EXPECT_FALSE(parser.readXmlFile(m_dir.filePath("missing.svg")));
    // The root name is right here, but the elements are never closed, so the XML itself cannot be
    // parsed.
    EXPECT_FALSE(parser.readXmlFile(write("<svg><g>")));
    EXPECT_TRUE(parser.groupTable().isEmpty());
}

} // namespace
