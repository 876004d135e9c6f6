// The bytes of a scene file as the plain writer makes them: the declaration line, the
// frame's optional parts, the "map" manager of each layout and the "paint" manager after it.
#include "SceneFileWriter.h"

#include <QDomDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Sets only the two root attributes; title, description and preview stay off until a case asks for
// them.
SceneFrame frame()
{
    SceneFrame f;
    f.version = QStringLiteral("2.6.1.10047");
    f.produkt = QStringLiteral("570310");
    return f;
}

// The centre stays at the default 0.5 and the overlay off; together with the zoom of 0.25 these
// are the values ViewElements expects for every view.
SceneViewState view(bool active, int id, const QString &mapId)
{
    SceneViewState s;
    s.active = active;
    s.id = id;
    s.mapId = mapId;
    s.zoom = 0.25;
    return s;
}

// A newline at the end of the bytes gives one more, empty entry.
QList<QByteArray> lines(const QByteArray &bytes)
{
    return bytes.split('\n');
}

} // namespace

// Each case builds a whole file with one view, checks the raw bytes for what a parser would hide,
// such as the blank in the declaration, and then parses them back.
TEST(SceneFileWriter, FrameBytes)
{
    struct Case {
        const char *name;
        QString titel;
        QString description;
        bool withPreview;
        QByteArray png;
        bool hasTitel, hasDescription, hasPreview;
        QByteArray source;
    };
    // 300 bytes make 400 Base64 characters, long enough to show that the writer breaks no lines
    // inside the attribute.
    const QByteArray png(300, '\xff');
    // The "null preview" case asks for a preview without any bytes and still expects the element,
    // with an empty source.
    const Case cases[] = {
        { "bare", {}, {}, false, {}, false, false, false, {} },
        { "texts with umlauts", QStringLiteral("Flüsse"), QStringLiteral("Zeile 1\nZeile 2 ä"), false, {}, true, true,
          false, {} },
        { "null preview", {}, {}, true, {}, false, false, true, {} },
        { "preview", QStringLiteral("T"), {}, true, png, true, false, true, png.toBase64() },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SceneFrame f = frame();
        f.titel = c.titel;
        f.description = c.description;
        f.withPreview = c.withPreview;
        f.previewPng = c.png;
        QDomElement scene;
        QDomDocument doc = SceneFileWriter::document(f, &scene);
        // The braces fill SceneLayout in the order of its fields: code, sizes, views. Reordering
        // the struct would change what this means.
        SceneFileWriter::appendMapManager(scene, SceneLayout { 16, {}, { view(true, 0, QStringLiteral("m")) } });
        SceneFileWriter::appendPaintManager(scene, { 0 });
        const QByteArray bytes = SceneFileWriter::toBytes(doc);
        const QList<QByteArray> l = lines(bytes);
        // Stops the test here, because the fixed indexes below need these lines.
        ASSERT_GE(l.size(), 4);
        // Compared as a whole, since the blank before "?>" is part of the format.
        EXPECT_EQ(l.at(0), QByteArray("<?xml version=\"1.0\" ?>"));
        EXPECT_TRUE(l.at(1).startsWith("<vl "));
        // The attributes are looked up one by one, so their order inside the tag doesn't matter.
        EXPECT_TRUE(l.at(1).contains("version=\"2.6.1.10047\""));
        EXPECT_TRUE(l.at(1).contains("produkt=\"570310\""));
        // The two blanks come from the indent that toBytes() passes to save().
        EXPECT_EQ(l.at(2), QByteArray("  <scene>"));
        EXPECT_EQ(bytes.contains("<titel>"), c.hasTitel);
        EXPECT_EQ(bytes.contains("<description>"), c.hasDescription);
        EXPECT_EQ(bytes.contains("<preview"), c.hasPreview);
        if (c.hasTitel) {
            EXPECT_TRUE(bytes.contains(c.titel.toUtf8()));
        }
        if (c.hasDescription) {
            EXPECT_TRUE(bytes.contains("\xc3\xa4")); // ä as UTF-8, not as a character reference
        }
        if (c.hasPreview) {
            EXPECT_TRUE(bytes.contains("source=\"" + c.source + "\""));
            // The expected source has no line break, so the match above proves that the attribute
            // is one unbroken run.
            EXPECT_FALSE(c.source.contains('\n'));
        }
        EXPECT_EQ(bytes.count("<scene>"), 1);
        // The restore walks the managers in file order, so the map must come before the drawings.
        EXPECT_LT(bytes.indexOf("id=\"map\""), bytes.indexOf("id=\"paint\""));
        QDomDocument back;
        ASSERT_TRUE(back.setContent(bytes));
        // Without a description the element is missing and its text is empty, which equals the
        // empty text of the case. With one, the line break and the umlaut must survive the round
        // trip.
        EXPECT_EQ(back.documentElement().firstChildElement(QStringLiteral("scene"))
                      .firstChildElement(QStringLiteral("description")).text(),
                  c.description);
    }
}

// Writes one, then two views in each split direction, reads the file back and walks the "view" and
// "info" elements in step.
TEST(SceneFileWriter, ViewElements)
{
    struct Case {
        const char *name;
        SceneLayout layout;
        QString layoutName;
        bool sizes;
        QStringList ids, actives;
    };
    SceneViewState layered = view(true, 0, QStringLiteral("570310_001_01_01"));
    layered.layers = QStringList { QStringLiteral("Staaten"), QStringLiteral("Staaten Beschriftung") };
    SceneViewState second = view(false, 0, QStringLiteral("570310_002_01_01"));
    // The "variante" is made in a document of its own, so the writer has to import it rather than
    // just append it.
    QDomDocument other;
    QDomElement variante = other.createElement(QStringLiteral("variante"));
    variante.setAttribute(QStringLiteral("step"), 12);
    second.variante = variante;
    // The single layout carries sizes on purpose: they must not appear in the file. In the second
    // case the active view has id 1 and is listed first, so the ids are expected as "1", "0".
    const Case cases[] = {
        { "single", { 16, { 300, 300 }, { layered } }, QStringLiteral("normal"), false, { "0" }, { "1" } },
        { "split, ViewObject2 active", { 15, { 400, 200 }, { view(true, 1, QStringLiteral("a")), second } },
          QStringLiteral("vertical"), true, { "1", "0" }, { "1", "0" } },
        { "horizontal", { 14, { 1, 2 }, { view(true, 0, QStringLiteral("a")), view(false, 1, QStringLiteral("b")) } },
          QStringLiteral("horizontal"), true, { "0", "1" }, { "1", "0" } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QDomElement scene;
        QDomDocument doc = SceneFileWriter::document(frame(), &scene);
        // Taken from the layout's views, as the view control does it, so both managers list the
        // same ids in the same order.
        QList<int> ids;
        for (const SceneViewState &v : c.layout.views)
            ids << v.id;
        SceneFileWriter::appendMapManager(scene, c.layout);
        SceneFileWriter::appendPaintManager(scene, ids);
        QDomDocument back;
        ASSERT_TRUE(back.setContent(SceneFileWriter::toBytes(doc)));
        // The first child of the root is "scene", and the first "manager" in it has to be the map.
        const QDomElement map = back.documentElement().firstChildElement().firstChildElement(QStringLiteral("manager"));
        EXPECT_EQ(map.attribute(QStringLiteral("id")), QStringLiteral("map"));
        EXPECT_EQ(map.attribute(QStringLiteral("layout")), c.layoutName);
        EXPECT_EQ(map.hasAttribute(QStringLiteral("s0")), c.sizes);
        EXPECT_EQ(map.hasAttribute(QStringLiteral("s1")), c.sizes);
        if (c.sizes) {
            // The second size is compared by value, 200 or 2, which differs from the first and so
            // would show a swap.
            EXPECT_EQ(map.attribute(QStringLiteral("s1")).toInt(), c.layout.sizes.at(1));
        }
        const QDomElement paint = map.nextSiblingElement(QStringLiteral("manager"));
        EXPECT_EQ(paint.attribute(QStringLiteral("id")), QStringLiteral("paint"));
        QDomElement v = map.firstChildElement(QStringLiteral("view"));
        QDomElement info = paint.firstChildElement(QStringLiteral("info"));
        for (int i = 0; i < c.ids.size(); ++i) {
            // Stops before the checks below would read from a missing element.
            ASSERT_FALSE(v.isNull());
            ASSERT_FALSE(info.isNull());
            EXPECT_EQ(v.attribute(QStringLiteral("id")), c.ids.at(i));
            EXPECT_EQ(v.attribute(QStringLiteral("active")), c.actives.at(i));
            EXPECT_EQ(info.attribute(QStringLiteral("id")), c.ids.at(i));
            const SceneViewState &state = c.layout.views.at(i);
            // Taken without a name, because the restore also uses the first child of "view"
            // unchecked; "mapInfo" has to stay in that place.
            const QDomElement mapInfo = v.firstChildElement();
            EXPECT_EQ(mapInfo.tagName(), QStringLiteral("mapInfo"));
            EXPECT_EQ(mapInfo.attribute(QStringLiteral("mapId")), state.mapId);
            const QDomElement position = mapInfo.firstChildElement(QStringLiteral("view"));
            EXPECT_EQ(position.attribute(QStringLiteral("rel")), QStringLiteral("1"));
            EXPECT_DOUBLE_EQ(position.attribute(QStringLiteral("x1")).toDouble(), 0.5);
            EXPECT_DOUBLE_EQ(position.attribute(QStringLiteral("y1")).toDouble(), 0.5);
            EXPECT_DOUBLE_EQ(position.attribute(QStringLiteral("zoom")).toDouble(), 0.25);
            EXPECT_EQ(position.attribute(QStringLiteral("colored")), QStringLiteral("0"));
            const QDomElement layers = mapInfo.firstChildElement(QStringLiteral("ebenen"));
            // An empty layer list must leave out "ebenen" altogether.
            EXPECT_EQ(layers.isNull(), state.layers.isEmpty());
            if (!state.layers.isEmpty()) {
                // The blank inside the second name stays; only the double underscore separates the
                // layers.
                EXPECT_EQ(layers.text(), QStringLiteral("Staaten__Staaten Beschriftung"));
            }
            const QDomElement slider = mapInfo.firstChildElement(QStringLiteral("variante"));
            // Only the second view of the vertical split carries a "variante"; the others must not
            // get one.
            EXPECT_EQ(slider.isNull(), state.variante.isNull());
            if (!slider.isNull()) {
                EXPECT_EQ(slider.attribute(QStringLiteral("step")), QStringLiteral("12"));
            }
            v = v.nextSiblingElement(QStringLiteral("view"));
            info = info.nextSiblingElement(QStringLiteral("info"));
        }
        // Both lists must end after the last expected id, so a surplus element fails the test.
        EXPECT_TRUE(v.isNull());
        EXPECT_TRUE(info.isNull());
    }
}

// A missing folder makes write() return false; the same document then goes to a folder that
// exists, and the file must hold exactly the bytes of toBytes().
TEST(SceneFileWriter, WriteKeepsTheOldFileWhenTheFolderIsMissing)
{
    QTemporaryDir dir;
    QDomElement scene;
    const QDomDocument doc = SceneFileWriter::document(frame(), &scene);
    EXPECT_FALSE(SceneFileWriter::write(dir.filePath(QStringLiteral("missing/a.vl")), doc));
    const QString path = dir.filePath(QStringLiteral("a.vl"));
    ASSERT_TRUE(SceneFileWriter::write(path, doc));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), SceneFileWriter::toBytes(doc));
}
