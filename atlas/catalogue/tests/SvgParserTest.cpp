#include "SvgColor.h"
#include "SvgParser.h"
#include "SvgPathData.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QColor>
#include <QDomDocument>
#include <QFile>
#include <QPainterPath>
#include <QStringList>

#include <cmath>

namespace {

QString dataFile(const char *name)
{
    return QStringLiteral(VELMORA_TEST_DATA "/") + QLatin1String(name);
}

QByteArray readDataFile(const char *name)
{
    QFile file(dataFile(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

// The elements of a path as text: "M x y", "L x y", "C x1 y1 x2 y2 x y".
QString describe(const QPainterPath &path)
{
    QStringList parts;
    auto number = [](qreal v) { return QString::number(v, 'g', 10); };
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            parts << QStringLiteral("M %1 %2").arg(number(e.x), number(e.y));
            break;
        case QPainterPath::LineToElement:
            parts << QStringLiteral("L %1 %2").arg(number(e.x), number(e.y));
            break;
        case QPainterPath::CurveToElement:
            parts << QStringLiteral("C %1 %2").arg(number(e.x), number(e.y));
            break;
        case QPainterPath::CurveToDataElement:
            parts.last() += QStringLiteral(" %1 %2").arg(number(e.x), number(e.y));
            break;
        }
    }
    return parts.join(QStringLiteral(", "));
}

// Case texts become parts of test names: keep them on one line.
void printQuoted(const char *text, std::ostream *os)
{
    *os << '"';
    for (const char *c = text; *c; ++c) {
        if (*c == '\t')
            *os << "\\t";
        else if (*c == '\n')
            *os << "\\n";
        else
            *os << *c;
    }
    *os << '"';
}

struct PathCase
{
    const char *data;
    bool ok;
    const char *elements;
};

void PrintTo(const PathCase &c, std::ostream *os)
{
    printQuoted(c.data, os);
}

class PathDataTest : public testing::TestWithParam<PathCase>
{
};

TEST_P(PathDataTest, GivesSegmentsAndResult)
{
    const PathCase &c = GetParam();
    const QString data = QString::fromUtf8(c.data);
    QPainterPath path;
    EXPECT_EQ(parsePathDataFast(QStringRef(&data), path), c.ok);
    EXPECT_EQ(describe(path).toStdString(), c.elements);
}

INSTANTIATE_TEST_SUITE_P(Commands, PathDataTest, testing::Values(
    // Implicit repetition: pairs after a move are lines, relative after a relative move.
    PathCase{"M10 10 20 20 30 30", true, "M 10 10, L 20 20, L 30 30"},
    PathCase{"m10 10 20 20", true, "M 10 10, L 30 30"},
    PathCase{"M1,2L3,4l1-1", true, "M 1 2, L 3 4, L 4 3"},
    PathCase{"M0 0 L10", true, "M 0 0"},
    PathCase{"M5 5 H10 V20 h-5 v-5", true, "M 5 5, L 10 5, L 10 20, L 5 20, L 5 15"},
    PathCase{"M5 5 h1 2 3", true, "M 5 5, L 6 5, L 8 5, L 11 5"},
    // Data that need not start with a move begins at (0, 0).
    PathCase{"l5 5 h5", true, "M 0 0, L 5 5, L 10 5"},
    // Unknown commands: with numbers they stop, without they are passed over.
    PathCase{"M0 0 X 5", false, "M 0 0"},
    PathCase{"M0 0 X", true, "M 0 0"},
    PathCase{"M0 0 X L1 1", true, "M 0 0, L 1 1"},
    PathCase{"M0 0 1E2 5", false, "M 0 0"},
    PathCase{"10 10", false, ""},
    PathCase{"", true, ""},
    PathCase{"   \t\n", true, ""},
    // Number forms.
    PathCase{"M1.5.5L-.5-.5", true, "M 1.5 0.5, L -0.5 -0.5"},
    PathCase{"M1e2 2.5e-1 L+3 1e+1", true, "M 100 0.25, L 3 10"},
    PathCase{"M10-5", true, "M 10 -5"},
    // Two commas between numbers end the list; the second comma is then taken as a
    // command, which is passed over alone and stops the reading before a number.
    PathCase{"M1 1,,L3 3", true, "M 1 1, L 3 3"},
    PathCase{"M1,,2 L3 3", false, ""},
    // Cubic curves: S reflects the last control point only after C or S.
    PathCase{"M0 0 L10 0 S 20 10 30 0", true, "M 0 0, L 10 0, C 10 0 20 10 30 0"},
    PathCase{"M0 0 C0 10 10 10 10 0 S20 -10 20 0", true,
             "M 0 0, C 0 10 10 10 10 0, C 10 -10 20 -10 20 0"},
    PathCase{"M0 0 c0 10 10 10 10 0 s10 -10 10 0 10 10 10 0", true,
             "M 0 0, C 0 10 10 10 10 0, C 10 -10 20 -10 20 0, C 20 10 30 10 30 0"},
    // Quadratic curves appear as cubic ones; T reflects only after Q or T.
    PathCase{"M0 0 Q3 3 6 0 T12 0", true, "M 0 0, C 2 2 4 2 6 0, C 8 -2 10 -2 12 0"},
    PathCase{"M0 0 L6 0 T12 0", true, "M 0 0, L 6 0, C 6 0 8 0 12 0"},
    PathCase{"M0 0 q3 3 6 0 t6 0", true, "M 0 0, C 2 2 4 2 6 0, C 8 -2 10 -2 12 0"},
    // An incomplete group is dropped, the command still counts as the last one.
    PathCase{"M0 0 C0 10 10 10 10 0 1 S20 -10 20 0", true,
             "M 0 0, C 0 10 10 10 10 0, C 10 -10 20 -10 20 0"},
    // Closing: numbers after Z close again; relative moves start from the subpath start.
    PathCase{"M0 0 L10 0 Z 5 5 l1 1", true, "M 0 0, L 10 0, L 0 0, M 0 0, L 1 1"},
    PathCase{"M2 2 l4 0 l0 4 z m1 1 l1 0", true, "M 2 2, L 6 2, L 6 6, L 2 2, M 3 3, L 4 3"},
    // A zero-radius arc adds nothing but still moves the current point.
    PathCase{"M 0 0 A 0 10 0 0 1 20 20 l 10 10", true, "M 0 0, L 30 30"},
    PathCase{"M 5 5 A 10 10 0 0 1 5 5", true, "M 5 5"}));

TEST(PathData, SubRangeIsReadOnlyUpToItsEnd)
{
    // The reference ends inside "20": what follows in the string must not be read.
    const QString text = QStringLiteral("M1 1 L20 30 L40 50");
    const QStringRef data = text.leftRef(9);
    QPainterPath path;
    EXPECT_TRUE(parsePathDataFast(data, path));
    EXPECT_EQ(describe(path), QStringLiteral("M 1 1"));

    const QStringRef middle = text.midRef(5, 8);
    QPainterPath second;
    EXPECT_TRUE(parsePathDataFast(middle, second));
    EXPECT_EQ(describe(second), QStringLiteral("M 0 0, L 20 30"));
}

TEST(PathData, AppendsToTheGivenPath)
{
    QPainterPath path;
    path.moveTo(-1, -1);
    path.lineTo(-2, -2);
    const QString data = QStringLiteral("M5 5 L6 6");
    ASSERT_TRUE(parsePathDataFast(QStringRef(&data), path));
    EXPECT_EQ(describe(path), QStringLiteral("M -1 -1, L -2 -2, M 5 5, L 6 6"));
}

void expectNear(const QPointF &actual, const QPointF &expected)
{
    EXPECT_NEAR(actual.x(), expected.x(), 0.01);
    EXPECT_NEAR(actual.y(), expected.y(), 0.01);
}

QPointF elementPoint(const QPainterPath &path, int i)
{
    const QPainterPath::Element e = path.elementAt(i);
    return QPointF(e.x, e.y);
}

TEST(PathDataArc, HalfCircleIsTwoCubicSegments)
{
    const QString data = QStringLiteral("M0 0 A10 10 0 0 1 20 0");
    QPainterPath path;
    ASSERT_TRUE(parsePathDataFast(QStringRef(&data), path));
    ASSERT_EQ(path.elementCount(), 7); // the move and two curves of three points
    EXPECT_EQ(path.elementAt(1).type, QPainterPath::CurveToElement);
    EXPECT_EQ(path.elementAt(4).type, QPainterPath::CurveToElement);
    expectNear(elementPoint(path, 3), QPointF(10, -10));
    expectNear(elementPoint(path, 6), QPointF(20, 0));
    // Every point of the curves lies on the circle about (10, 0).
    for (qreal t = 0; t <= 1; t += 0.125)
        EXPECT_NEAR(QLineF(QPointF(10, 0), path.pointAtPercent(t)).length(), 10, 0.05) << t;
}

struct ArcCase
{
    const char *data;
    int curves;
    QPointF through; // the end point of the first curve
    QPointF end;
};

void PrintTo(const ArcCase &c, std::ostream *os)
{
    printQuoted(c.data, os);
}

class PathDataArcFlagsTest : public testing::TestWithParam<ArcCase>
{
};

TEST_P(PathDataArcFlagsTest, FlagsChooseTheArc)
{
    const ArcCase &c = GetParam();
    const QString data = QString::fromLatin1(c.data);
    QPainterPath path;
    ASSERT_TRUE(parsePathDataFast(QStringRef(&data), path));
    ASSERT_EQ(path.elementCount(), 1 + 3 * c.curves);
    expectNear(elementPoint(path, 3), c.through);
    expectNear(elementPoint(path, path.elementCount() - 1), c.end);
}

INSTANTIATE_TEST_SUITE_P(Arcs, PathDataArcFlagsTest, testing::Values(
    // The sweep flag picks the side of the half circle.
    ArcCase{"M0 0 A10 10 0 0 0 20 0", 2, QPointF(10, 10), QPointF(20, 0)},
    // Quarter circles of radius 10 between (0, 0) and (10, 10): the small one is one
    // curve, the large one three.
    ArcCase{"M0 0 A10 10 0 0 1 10 10", 1, QPointF(10, 10), QPointF(10, 10)},
    ArcCase{"M0 0 A10 10 0 1 1 10 10", 3, QPointF(10, -10), QPointF(10, 10)},
    // Flags are truncated numbers: 0.9 is 0, 1.7 is 1.
    ArcCase{"M0 0 A10 10 0 0.9 1.7 10 10", 1, QPointF(10, 10), QPointF(10, 10)},
    // Radii too small to reach are grown: a half circle of radius 10.
    ArcCase{"M0 0 A1 1 0 0 1 20 0", 2, QPointF(10, -10), QPointF(20, 0)},
    // Relative end point and a rotated ellipse (radii 20 and 10 turned by 90 degrees).
    ArcCase{"M5 5 a20 10 90 0 1 0 40", 2, QPointF(15, 25), QPointF(5, 45)}));

TEST(PathDataArc, HugeValuesAddNothingBroken)
{
    // Values at the edge of the double range must neither crash nor leave non-finite
    // points in the path.
    const char *cases[] = {
        "M0 0 A1e308 1e308 0 0 1 1e-300 0",
        "M0 0 A1e-300 1e-300 1e308 1 1 1e308 1e308",
        "M0 0 A1e999 5 0 1e999 1e999 10 10",
        "M1e308 -1e308 a1 1 0 1 0 1e308 1e308",
    };
    for (const char *text : cases) {
        const QString data = QString::fromLatin1(text);
        QPainterPath path;
        EXPECT_TRUE(parsePathDataFast(QStringRef(&data), path)) << text;
        for (int i = 0; i < path.elementCount(); ++i) {
            EXPECT_TRUE(std::isfinite(path.elementAt(i).x)) << text;
            EXPECT_TRUE(std::isfinite(path.elementAt(i).y)) << text;
        }
    }
}

struct NumbersCase
{
    const char *text;
    std::vector<qreal> numbers;
    int stopsAt; // index of the first character not read
};

void PrintTo(const NumbersCase &c, std::ostream *os)
{
    printQuoted(c.text, os);
}

class NumbersListTest : public testing::TestWithParam<NumbersCase>
{
};

TEST_P(NumbersListTest, ReadsNumbersAndStops)
{
    const NumbersCase &c = GetParam();
    const QString text = QString::fromLatin1(c.text);
    const QChar *position = text.constData();
    const QVector<qreal> numbers = parseNumbersList(position);
    EXPECT_EQ(std::vector<qreal>(numbers.begin(), numbers.end()), c.numbers);
    EXPECT_EQ(position - text.constData(), c.stopsAt);
}

INSTANTIATE_TEST_SUITE_P(Grammar, NumbersListTest, testing::Values(
    NumbersCase{"1.5.5", {1.5, 0.5}, 5},
    NumbersCase{"10-5", {10, -5}, 4},
    NumbersCase{"1e2", {100}, 3},
    NumbersCase{"-.5.5", {-0.5, 0.5}, 5},
    NumbersCase{"1e-3 +2", {0.001, 2}, 7},
    NumbersCase{"1E2", {1}, 1},
    NumbersCase{"1, ,2", {1}, 3},
    NumbersCase{"1 , 2 ,3", {1, 2, 3}, 8},
    NumbersCase{"  7\t8\n", {7, 8}, 6},
    NumbersCase{"3%", {3}, 1},
    NumbersCase{"x1", {}, 0},
    NumbersCase{"", {}, 0},
    // Nine characters are converted with integers, longer ones by the full conversion.
    NumbersCase{"-1234.567 12345678.9 0.000000001", {-1234.567, 12345678.9, 1e-9}, 32},
    NumbersCase{"1e400 -1e400 1e-400", {HUGE_VAL, -HUGE_VAL, 0}, 19}));

TEST(NumbersList, LongNumberIsCutAfter255Characters)
{
    const QString text(300, QLatin1Char('9'));
    const QChar *position = text.constData();
    const QVector<qreal> numbers = parseNumbersList(position, position + text.size());
    ASSERT_EQ(numbers.size(), 2);
    EXPECT_DOUBLE_EQ(numbers[0], 1e255);
    EXPECT_DOUBLE_EQ(numbers[1], 1e45);
    EXPECT_EQ(position, text.constData() + text.size());
}

TEST(NumbersList, StopsAtTheEndOfTheRange)
{
    const QString text = QStringLiteral("12 34 56");
    const QChar *position = text.constData();
    const QVector<qreal> numbers = parseNumbersList(position, text.constData() + 4);
    EXPECT_EQ(numbers, (QVector<qreal>{12, 3}));
    EXPECT_EQ(position, text.constData() + 4);
}

TEST(HexColour, ReadsEveryDigitCount)
{
    const struct {
        const char *text;
        bool ok;
        unsigned int rgb;
    } cases[] = {
        {"#f00", true, 0xffff0000u},
        {"#1A2b3C", true, 0xff1a2b3cu},
        {"#123456789", true, 0xff124578u},
        {"#123456789abc", true, 0xff12569au},
        {"#ff000080", false, 0},
        {"#ff00", false, 0},
        {"#", false, 0},
        {"f00", false, 0},
        {"#ff000g", false, 0},
    };
    for (const auto &c : cases) {
        unsigned int rgb = 1;
        EXPECT_EQ(svg_get_hex_rgb(c.text, &rgb), c.ok) << c.text;
        EXPECT_EQ(rgb, c.rgb) << c.text;
    }

    // A character outside Latin-1 ends the text, the UTF-16 form reads only up to it.
    const QString wide = QStringLiteral("#f00") + QChar(0x2160) + QStringLiteral("12");
    unsigned int rgb = 1;
    EXPECT_TRUE(svg_get_hex_rgb(wide.constData(), wide.size(), &rgb));
    EXPECT_EQ(rgb, 0xffff0000u);
    const QString shortWide = QStringLiteral("#f0") + QChar(0x2160);
    EXPECT_FALSE(svg_get_hex_rgb(shortWide.constData(), shortWide.size(), &rgb));
    EXPECT_FALSE(svg_get_hex_rgb(QStringLiteral("#00000000000000").constData(), 14, &rgb));
}

struct ColourCase
{
    const char *text;
    bool ok;
    QColor expected; // what a colour that was blue before holds afterwards
};

void PrintTo(const ColourCase &c, std::ostream *os)
{
    printQuoted(c.text, os);
}

class ResolveColourTest : public testing::TestWithParam<ColourCase>
{
};

TEST_P(ResolveColourTest, ResolvesOrKeeps)
{
    const ColourCase &c = GetParam();
    const QString text = QString::fromUtf8(c.text);
    QColor colour(Qt::blue);
    EXPECT_EQ(resolveColor(QStringRef(&text), colour), c.ok);
    EXPECT_EQ(colour.isValid(), c.expected.isValid());
    if (c.expected.isValid()) {
        EXPECT_EQ(colour.name(QColor::HexArgb), c.expected.name(QColor::HexArgb));
    }
}

const QColor Unchanged(Qt::blue);
const QColor Invalid;

INSTANTIATE_TEST_SUITE_P(Texts, ResolveColourTest, testing::Values(
    ColourCase{"#f00", true, QColor(255, 0, 0)},
    ColourCase{"#ff0000", true, QColor(255, 0, 0)},
    ColourCase{"  #00FF00\t", true, QColor(0, 255, 0)},
    ColourCase{"#123456789", true, QColor(0x12, 0x45, 0x78)},
    ColourCase{"#ff000080", false, Unchanged},
    ColourCase{"#000000000000", true, QColor(0, 0, 0)},
    ColourCase{"#0000000000000", false, Unchanged},
    ColourCase{"rgb(100%, 50%, 0%)", true, QColor(254, 127, 0)},
    ColourCase{"rgb(1,2,3)", true, QColor(1, 2, 3)},
    ColourCase{"rgb( 10.9 , 20 30 )", true, QColor(10, 20, 30)},
    ColourCase{"rgb(255, 50%, 0)", false, Unchanged},
    ColourCase{"rgb(1,2)", false, Unchanged},
    ColourCase{"rgb(50%)", false, Unchanged},
    ColourCase{"rgb(300,0,0)", true, Invalid},
    ColourCase{"rgb(1e300,0,0)", true, Invalid},
    ColourCase{"rgb(-1e300,0,0)", true, Invalid},
    ColourCase{"red", true, QColor(255, 0, 0)},
    ColourCase{"cornflowerblue", true, QColor(100, 149, 237)},
    ColourCase{"RGB(1,2,3)", false, Invalid},
    ColourCase{"none", false, Invalid},
    ColourCase{"currentColor", false, Invalid},
    ColourCase{"inherit", false, Invalid},
    ColourCase{"", false, Unchanged},
    ColourCase{" \t ", false, Unchanged}));

TEST(ResolveColour, FreshColourStaysInvalidForUnreadableHex)
{
    const QString text = QStringLiteral("#12345678");
    QColor colour;
    EXPECT_FALSE(resolveColor(QStringRef(&text), colour));
    EXPECT_FALSE(colour.isValid());
}

TEST(ResolveColour, ReadsOnlyItsSubRange)
{
    const QString text = QStringLiteral("stroke:rgb(1,2,3);fill:#00f");
    QColor colour;
    EXPECT_TRUE(resolveColor(text.midRef(7, 10), colour));
    EXPECT_EQ(colour, QColor(1, 2, 3));
    EXPECT_TRUE(resolveColor(text.midRef(23, 4), colour));
    EXPECT_EQ(colour, QColor(0, 0, 255));
    // "#00" of "#00f" is a three-character text of two digits.
    EXPECT_FALSE(resolveColor(text.midRef(23, 3), colour));
}

TEST(SvgParser, StartsWithInvalidColourAndWidthOne)
{
    SvgParser parser;
    EXPECT_TRUE(parser.path().isEmpty());
    EXPECT_FALSE(parser.strokeColor().isValid());
    EXPECT_EQ(parser.strokeWidth(), 1);
}

TEST(SvgParser, ReadsAGeneratedDrawing)
{
    QByteArray bytes = readDataFile("drawing.svg");
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    SvgParser parser;
    ASSERT_TRUE(parser.readXmlFile(&buffer));
    EXPECT_EQ(describe(parser.path()),
              QStringLiteral("M 10 10, L 50 10, L 50 40, M 60 60, L 80 60, L 70 45, L 60 60"));
    // The last shape decides: the path's group.
    EXPECT_EQ(parser.strokeColor(), QColor(0, 0, 255));
    EXPECT_EQ(parser.strokeWidth(), 3);
}

TEST(SvgParser, ReadsNestedGroupsAndOnlyThem)
{
    SvgParser parser;
    ASSERT_TRUE(parser.readXmlFile(dataFile("nested.svg")));
    // The shapes outside groups, the "G" and the other elements are skipped.
    EXPECT_EQ(describe(parser.path()), QStringLiteral("M 0 0, L 10 0, L 10 10"));
    // The group without stroke directly holds the last path.
    EXPECT_FALSE(parser.strokeColor().isValid());
    EXPECT_EQ(parser.strokeWidth(), 0);
}

TEST(SvgParser, StrokeComesFromTheDirectGroup)
{
    const QByteArray document =
        "<svg><g stroke='blue' stroke-width='5'>"
        "<g stroke='#f00' stroke-width='2'><path d='M0 0 L1 1'/></g></g></svg>";
    QBuffer buffer;
    buffer.setData(document);
    buffer.open(QIODevice::ReadOnly);
    SvgParser parser;
    ASSERT_TRUE(parser.readXmlFile(&buffer));
    EXPECT_EQ(parser.strokeColor(), QColor(255, 0, 0));
    EXPECT_EQ(parser.strokeWidth(), 2);
}

TEST(SvgParser, KeepsWhatReadsAndSkipsWhatDoesNot)
{
    SvgParser parser;
    ASSERT_TRUE(parser.readXmlFile(dataFile("faults.svg")));
    // The polyline drops its odd number; the path keeps the part before the unknown
    // command, and its failure leaves the stroke of the polyline's group in place.
    EXPECT_EQ(describe(parser.path()), QStringLiteral("M 0 0, L 10 10, M 0 20, L 10 20"));
    EXPECT_FALSE(parser.strokeColor().isValid());
    EXPECT_EQ(parser.strokeWidth(), 0);
}

TEST(SvgParser, PolylinePoints)
{
    const struct {
        const char *points;
        const char *elements;
    } cases[] = {
        {"0 0 10 10 20", "M 0 0, L 10 10"},
        {"5", ""},
        {"", ""},
        {"1,2", "M 1 2"},
        {"1,2 3,4 , 5", "M 1 2, L 3 4"},
    };
    for (const auto &c : cases) {
        QBuffer buffer;
        buffer.setData(QByteArray("<svg><g stroke='red'><polyline points='") + c.points
                       + "'/></g></svg>");
        buffer.open(QIODevice::ReadOnly);
        SvgParser parser;
        ASSERT_TRUE(parser.readXmlFile(&buffer)) << c.points;
        EXPECT_EQ(describe(parser.path()).toStdString(), c.elements) << c.points;
        // A polyline always takes its group's stroke, even without points.
        EXPECT_EQ(parser.strokeColor(), QColor(Qt::red)) << c.points;
    }
}

TEST(SvgParser, ReusedParserKeepsStrokeButNotPath)
{
    SvgParser parser;
    ASSERT_TRUE(parser.readXmlFile(dataFile("second.svg")));
    EXPECT_EQ(parser.strokeColor(), QColor(254, 127, 0));
    EXPECT_EQ(parser.strokeWidth(), 7);

    QFile noShapes(dataFile("no-shapes.svg"));
    ASSERT_TRUE(noShapes.open(QIODevice::ReadOnly));
    ASSERT_TRUE(parser.readXmlFile(&noShapes));
    EXPECT_TRUE(parser.path().isEmpty());
    EXPECT_EQ(parser.strokeColor(), QColor(254, 127, 0));
    EXPECT_EQ(parser.strokeWidth(), 7);

    // Without a device the document read before is read once more.
    ASSERT_TRUE(parser.readXmlFile(static_cast<QIODevice *>(nullptr)));
    EXPECT_TRUE(parser.path().isEmpty());
}

TEST(SvgParser, FileFormAddsToTheCollectedPath)
{
    SvgParser parser;
    ASSERT_TRUE(parser.readXmlFile(dataFile("second.svg")));
    ASSERT_TRUE(parser.readXmlFile(dataFile("second.svg")));
    EXPECT_EQ(describe(parser.path()), QStringLiteral("M 30 30, L 40 30, M 30 30, L 40 30"));

    // A device read starts a new path.
    QFile file(dataFile("second.svg"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    ASSERT_TRUE(parser.readXmlFile(&file));
    EXPECT_EQ(describe(parser.path()), QStringLiteral("M 30 30, L 40 30"));
}

TEST(SvgParser, RejectsWhatIsNoSvgDocument)
{
    const char *files[] = {"not-svg.xml", "broken.svg", "missing.svg"};
    for (const char *name : files) {
        SvgParser parser;
        ASSERT_TRUE(parser.readXmlFile(dataFile("second.svg")));
        EXPECT_FALSE(parser.readXmlFile(dataFile(name))) << name;
        // The file form leaves the path as it was.
        EXPECT_EQ(describe(parser.path()), QStringLiteral("M 30 30, L 40 30")) << name;
        EXPECT_EQ(parser.strokeWidth(), 7) << name;
    }

    const QByteArray devices[] = {readDataFile("not-svg.xml"), readDataFile("broken.svg"),
                                  "<SVG><g><path d='M0 0 L1 1'/></g></SVG>", ""};
    for (const QByteArray &bytes : devices) {
        SvgParser parser;
        ASSERT_TRUE(parser.readXmlFile(dataFile("second.svg")));
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        EXPECT_FALSE(parser.readXmlFile(&buffer)) << bytes.constData();
        // The device form leaves the path empty.
        EXPECT_TRUE(parser.path().isEmpty()) << bytes.constData();
    }
}

TEST(SvgParser, LoadContentsExplainsARejectedRoot)
{
    QDomDocument document;
    ASSERT_TRUE(document.setContent(QByteArray("<html><g/></html>")));
    SvgParser parser;
    QString message;
    EXPECT_FALSE(parser.loadContents(&document, message));
    EXPECT_EQ(message, QStringLiteral("Fehler: Keine SVG-Datei"));

    message.clear();
    ASSERT_TRUE(document.setContent(QByteArray("<svg><g stroke='red'><path d='M1 1 L2 2'/></g></svg>")));
    EXPECT_TRUE(parser.loadContents(&document, message));
    EXPECT_TRUE(message.isEmpty());
    EXPECT_EQ(describe(parser.path()), QStringLiteral("M 1 1, L 2 2"));
}

} // namespace
