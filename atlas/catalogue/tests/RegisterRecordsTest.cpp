/*
 * Checks the plain records for places on a map, search hits and register headers: their equality,
 * default values and copies. A table of cases changes one field of a default place at a time and
 * compares it with an untouched one, which shows field by field what equality looks at. Separate
 * tests then cover the tolerance for points, polygons of different length, the search text of a
 * hit and the filling of a register header. Each test builds its own records, so none depends on
 * another or on their order.
 */
#include "DBEntry.h"
#include "DBEntryExt.h"
#include "RegisterInfo.h"
#include "RegisterNodeInfo.h"
#include "RegisterNodeInfoExt.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// One row of the equality table. The name becomes part of the test name, so it must be unique and
// made of letters, digits or underscores.
struct ChangeCase
{
    const char *name;
    // Changes a default entry in place.
    std::function<void(RegisterNodeInfoExt &)> change;
    bool stillEqual;
};

// googletest finds this function through the namespace of its argument, so it must stay beside
// ChangeCase. It prints the name in place of the raw bytes of the struct.
void PrintTo(const ChangeCase &c, std::ostream *os)
{
    *os << c.name;
}

// Four corners of a 10 by 10 square; the first point is not repeated at the end.
QPolygonF square()
{
    return QPolygonF(QVector<QPointF>{QPointF(0, 0), QPointF(10, 0), QPointF(10, 10), QPointF(0, 10)});
}

// One change to an otherwise default entry, compared with a default entry.
class PlaceEquality : public testing::TestWithParam<ChangeCase>
{
};

// Both directions are compared so that an equality that depends on the order of its operands is
// noticed.
TEST_P(PlaceEquality, AgainstDefault)
{
    RegisterNodeInfoExt changed;
    GetParam().change(changed);
    const RegisterNodeInfoExt plain;
    EXPECT_EQ(changed == plain, GetParam().stillEqual);
    EXPECT_EQ(plain == changed, GetParam().stillEqual);
}

// A case should change a single field, so that a failure points to it. The default position is
// (-1, -1): a step of 1e-14 stays within the tolerance, 1e-9 does not. -1.0000001f is the float
// next to -1, which is enough for the exact comparison of sizes. A list holding one empty string
// differs from an empty list. A field left out of the comparison needs a row with true, as
// extText2 has.
INSTANTIATE_TEST_SUITE_P(Cases, PlaceEquality, testing::Values(
    ChangeCase{"Nothing", [](RegisterNodeInfoExt &) {}, true},
    // Points match within 1e-12, absolutely around 0 and relatively elsewhere.
    ChangeCase{"Position",
               [](RegisterNodeInfoExt &e) { e.position = QPointF(0, 0); }, false},
    ChangeCase{"PositionRelativeNoise",
               [](RegisterNodeInfoExt &e) { e.position = QPointF(-1 + 1e-14, -1); }, true},
    ChangeCase{"PositionRelativeStep",
               [](RegisterNodeInfoExt &e) { e.position = QPointF(-1 + 1e-9, -1); }, false},
    // Sizes are floats and compare exactly.
    ChangeCase{"SvgWidthTinyStep",
               [](RegisterNodeInfoExt &e) { e.svgWidth = -1.0000001f; }, false},
    ChangeCase{"SvgHeight", [](RegisterNodeInfoExt &e) { e.svgHeight = 0; }, false},
    ChangeCase{"Id", [](RegisterNodeInfoExt &e) { e.id = 0; }, false},
    ChangeCase{"ExtraText", [](RegisterNodeInfoExt &e) { e.extraText = "x"; }, false},
    ChangeCase{"NameCase", [](RegisterNodeInfoExt &e) { e.name = "a"; }, false},
    ChangeCase{"MapId", [](RegisterNodeInfoExt &e) { e.mapId = "x"; }, false},
    ChangeCase{"HasLabelBox", [](RegisterNodeInfoExt &e) { e.hasLabelBox = true; }, false},
    ChangeCase{"LabelBoxDefault", [](RegisterNodeInfoExt &e) { e.labelBoxDefault = 1; }, false},
    ChangeCase{"AnchorStart", [](RegisterNodeInfoExt &e) { e.anchorStart = QPointF(1, 1); },
               false},
    ChangeCase{"BoxBottomRight",
               [](RegisterNodeInfoExt &e) { e.boxBottomRight = QPointF(-1, 2); }, false},
    ChangeCase{"Polygon", [](RegisterNodeInfoExt &e) { e.polygon = square(); }, false},
    ChangeCase{"ExtText2NotCompared", [](RegisterNodeInfoExt &e) { e.extText2 = "x"; }, true},
    ChangeCase{"ExtTexts1", [](RegisterNodeInfoExt &e) { e.extTexts1 = QStringList{"x"}; }, false},
    ChangeCase{"ExtTexts2", [](RegisterNodeInfoExt &e) { e.extTexts2 = QStringList{""}; }, false},
    ChangeCase{"SignatureCode", [](RegisterNodeInfoExt &e) { e.signatureCode = 7; }, false},
    ChangeCase{"ExtNumber", [](RegisterNodeInfoExt &e) { e.extNumber = 1; }, false},
    ChangeCase{"ExtText5", [](RegisterNodeInfoExt &e) { e.extText5 = "x"; }, false},
    ChangeCase{"PolygonText", [](RegisterNodeInfoExt &e) { e.polygonText = "1,2"; }, false},
    ChangeCase{"ExtPolygon",
               [](RegisterNodeInfoExt &e) { e.extPolygon = QPolygonF(QVector<QPointF>{QPointF(0, 0)}); },
               false}),
    [](const testing::TestParamInfo<ChangeCase> &info) { return std::string(info.param.name); });

TEST(PointEquality, ToleranceAroundZeroAndElsewhere)
{
    // Near 0 the limit is 1e-12 itself, so 1e-13 passes and 1e-11 fails. At 100 the difference is
    // taken relative to the value: 1e-11 is a share of 1e-13 and passes, though it is above 1e-12;
    // 1e-9 is a share of 1e-11 and fails.
    const struct { QPointF a; QPointF b; bool equal; } cases[] = {
        {{0, 0}, {1e-13, 0}, true},
        {{0, 0}, {1e-11, 0}, false},
        {{0, 0}, {0, -1e-13}, true},
        {{100, 200}, {100 + 1e-11, 200}, true},
        {{100, 200}, {100 + 1e-9, 200}, false},
        {{100, 200}, {100, 200.001}, false},
    };
    for (const auto &c : cases) {
        RegisterNodeInfo a;
        RegisterNodeInfo b;
        a.position = c.a;
        b.position = c.b;
        EXPECT_EQ(a == b, c.equal) << c.b.x() << " " << c.b.y();
        // Both records start afresh, so the positions set above cannot decide the polygon
        // comparison.
        a = RegisterNodeInfo();
        b = RegisterNodeInfo();
        // The pair sits behind an equal first point, so the comparison has to go past the first
        // element to see the difference.
        a.polygon = QPolygonF(QVector<QPointF>{QPointF(5, 5), c.a});
        b.polygon = QPolygonF(QVector<QPointF>{QPointF(5, 5), c.b});
        EXPECT_EQ(a == b, c.equal) << "polygon " << c.b.x() << " " << c.b.y();
    }
}

TEST(PolygonEquality, PrefixIsNotEqual)
{
    RegisterNodeInfo a;
    RegisterNodeInfo b;
    a.polygon = square();
    b.polygon = square();
    EXPECT_TRUE(a == b);
    // The three points left match the first three of a. A comparison that ran only to the end of
    // the shorter polygon would call them equal, in one direction or both.
    b.polygon.removeLast();
    EXPECT_FALSE(a == b);
    EXPECT_FALSE(b == a);
    b.polygon = a.polygon; // shared data
    EXPECT_TRUE(a == b);
}

TEST(RegisterNodeInfo, DefaultsAndCopies)
{
    // The checks below fix the values of an entry that was never filled: -1 for the id, the points
    // and the drawing size, false for the flags.
    RegisterNodeInfo entry;
    EXPECT_EQ(entry.id, -1);
    for (const QPointF &p : {entry.position, entry.anchorEnd, entry.anchorStart,
                             entry.boxTopLeft, entry.boxBottomRight})
        EXPECT_EQ(p, QPointF(-1, -1));
    EXPECT_EQ(entry.svgWidth, -1.f);
    EXPECT_EQ(entry.svgHeight, -1.f);
    EXPECT_FALSE(entry.hasCategory || entry.hasPictures || entry.hasAnchor || entry.hasLabelBox);
    EXPECT_EQ(entry.labelBoxDefault, 0);
    EXPECT_TRUE(entry.polygon.isEmpty());

    entry.setSvgSize(800, 600);
    EXPECT_EQ(entry.svgWidth, 800.f);
    EXPECT_EQ(entry.svgHeight, 600.f);

    entry.name = "Berlin";
    entry.polygon = square();
    RegisterNodeInfo copy;
    // Assigning to an existing entry tests the assignment operator; an initialisation would call
    // the copy constructor.
    copy = entry;
    // Qt containers share their data until one side is written to. This write gives entry its own
    // points, and the copy must keep the old ones.
    entry.polygon[0] = QPointF(3, 3);
    EXPECT_EQ(copy.name, "Berlin");
    EXPECT_EQ(copy.polygon, square());
    EXPECT_FALSE(copy == entry);
}

TEST(DBEntry, SearchTextTakesNoPartInEquality)
{
    // The last argument is the search text. The first comparison changes only that and stays
    // equal; each of the next four changes one other argument and must differ.
    const DBEntryExt hit("123456_012_01_01", 3, "Berlin", "1,2 3,4", "BERLIN");
    EXPECT_TRUE(hit == DBEntryExt("123456_012_01_01", 3, "Berlin", "1,2 3,4", "BERLN"));
    EXPECT_FALSE(hit == DBEntryExt("123456_012_01_01", 3, "berlin", "1,2 3,4", "BERLIN"));
    EXPECT_FALSE(hit == DBEntryExt("123456_012_01_02", 3, "Berlin", "1,2 3,4", "BERLIN"));
    EXPECT_FALSE(hit == DBEntryExt("123456_012_01_01", 4, "Berlin", "1,2 3,4", "BERLIN"));
    EXPECT_FALSE(hit == DBEntryExt("123456_012_01_01", 3, "Berlin", "1,2 3,5", "BERLIN"));

    const DBEntry plain("123456_012_01_01", 3, "Berlin", "1,2 3,4");
    // The cast selects the comparison of the base type, which sees only the four shared values.
    EXPECT_TRUE(plain == static_cast<const DBEntry &>(hit));
    EXPECT_TRUE(DBEntry() == DBEntry());
}

TEST(RegisterInfo, SetInfoKeepsTheVersion)
{
    RegisterInfo info;
    EXPECT_TRUE(info.name.isEmpty() && info.id.isEmpty() && info.version.isEmpty());
    EXPECT_EQ(info.width, 0.f);
    EXPECT_EQ(info.height, 0.f);
    EXPECT_EQ(info.imageWidth, -1.f);
    EXPECT_EQ(info.imageHeight, -1.f);

    // The version is set before the call, since an empty one could not show whether setInfo
    // cleared it.
    info.version = "1.1.0.0";
    // The four sizes all differ, so two swapped arguments would fail one of the checks below.
    info.setInfo("Flüsse", "7", 800, 600, 4000, 3000);
    EXPECT_EQ(info.name, "Flüsse");
    EXPECT_EQ(info.id, "7");
    EXPECT_EQ(info.version, "1.1.0.0");
    EXPECT_EQ(info.width, 800.f);
    EXPECT_EQ(info.height, 600.f);
    EXPECT_EQ(info.imageWidth, 4000.f);
    EXPECT_EQ(info.imageHeight, 3000.f);
}

} // namespace
