// Item position records: the "pos" element written and read back against other map and
// scene sizes.
#include "ItemData.h"

#include <QDomDocument>
#include <QGraphicsRectItem>

#include <gtest/gtest.h>

namespace {

// An empty posXml gives an item element with no pos child, which the tests use as the
// missing-position case.
QDomElement ItemElement(QDomDocument &doc, const QString &posXml)
{
    doc.setContent(QStringLiteral("<item>%1</item>").arg(posXml));
    return doc.documentElement();
}

} // namespace

TEST(ItemPosition, LockedItemsAreFractionsOfTheMap)
{
    QGraphicsRectItem item;
    ItemData data(&item);
    data.setLocked(true);
    data.setPixelCoordinate(QPointF(512, 256));
    QDomDocument doc;
    QDomElement element = doc.createElement(QStringLiteral("item"));
    doc.appendChild(element);
    // The scene size comes first, then the map size. The two differ so that mixing them up shows:
    // 512 / 2048 and 256 / 1024 both give 0.25, while the scene width would give 0.512.
    const TSizes map2048 { 1000, 500, 2048, 1024 };
    data.toXml(element, &map2048);
    // An indent of -1 drops line breaks and spaces, so the output can be compared with a one-line
    // literal.
    EXPECT_EQ(doc.toString(-1), QStringLiteral("<item><pos rel=\"1\"><x>0.25</x><y>0.25</y></pos></item>"));

    const struct {
        // The same 0.25 fractions are read back against a map of the old size and one twice as
        // large, where 0.25 * 4096 = 1024 and 0.25 * 2048 = 512.
        TSizes sizes;
        QPointF expected;
    } cases[] = { { map2048, QPointF(512, 256) }, { { 10, 10, 4096, 2048 }, QPointF(1024, 512) } };
    for (const auto &c : cases) {
        QGraphicsRectItem other;
        ItemData read(&other);
        read.setLocked(true);
        EXPECT_TRUE(read.fromXml(element, &c.sizes));
        EXPECT_EQ(read.pixelCoordinate(), c.expected);
        // A locked item is only placed by the scene.
        EXPECT_EQ(other.pos(), QPointF(0, 0));
    }
}

TEST(ItemPosition, UnlockedItemsAreFractionsOfTheScene)
{
    QGraphicsRectItem item;
    item.setPos(300, 150);
    ItemData data(&item);
    QDomDocument doc;
    QDomElement element = doc.createElement(QStringLiteral("item"));
    doc.appendChild(element);
    // Nothing locks this item, so the scene pair counts: 300 / 1200 and 150 / 600 are written as
    // 0.25, then read as 0.25 * 1000 = 250 and 0.25 * 500 = 125. The 10 by 10 map would give quite
    // different numbers.
    const TSizes big { 1200, 600, 10, 10 };
    data.toXml(element, &big);
    QGraphicsRectItem other;
    ItemData read(&other);
    const TSizes small { 1000, 500, 10, 10 };
    read.fromXml(element, &small);
    EXPECT_EQ(other.pos(), QPointF(250, 125));
}

TEST(ItemPosition, ReadingTable)
{
    const struct {
        const char *name;
        const char *xml;
        // Picks the pair of sizes that rel="1" fractions are multiplied by: the map's when true,
        // the scene's when false. With another rel, or none, x and y come back unscaled.
        bool useMap;
        double sceneWidth;
        QPointF expected;
    } cases[] = {
        { "NoRel", "<pos><x>3.5</x><y>4</y></pos>", false, 800, QPointF(3.5, 4) },
        { "RelTwo", "<pos rel=\"2\"><x>3.5</x><y>4</y></pos>", false, 800, QPointF(3.5, 4) },
        { "RelNotANumber", "<pos rel=\"one\"><x>3.5</x><y>4</y></pos>", true, 800, QPointF(3.5, 4) },
        { "Missing", "", false, 800, QPointF(0, 0) },
        { "SceneWidthCut", "<pos rel=\"1\"><x>0.5</x><y>0.5</y></pos>", false, 1023.9, QPointF(511.5, 200) },
        { "Exponent", "<pos rel=\"1\"><x>1e-05</x><y>0.5</y></pos>", true, 800, QPointF(float(1e-05f * 2000.0f), 1000) },
        { "BadNumber", "<pos rel=\"1\"><x>abc</x></pos>", true, 800, QPointF(0, 0) },
    };
    for (const auto &c : cases) {
        QDomDocument doc;
        const QDomElement element = ItemElement(doc, QString::fromLatin1(c.xml));
        // The scene sizes have decimals because readPos cuts them to whole numbers first: 1023.9
        // becomes 1023 and 400.7 becomes 400, so fractions of 0.5 give 511.5 and 200.
        const TSizes sizes { c.sceneWidth, 400.7, 2000, 2000 };
        // In the BadNumber row, text that is no number and an absent y both read as 0.
        EXPECT_EQ(ItemData::readPos(element, &sizes, c.useMap), c.expected) << c.name;
    }
    // A missing "pos" moves an unlocked item to the origin.
    QGraphicsRectItem item;
    // Starts away from the origin, otherwise the move to (0, 0) could not be told from no move.
    item.setPos(40, 40);
    ItemData data(&item);
    QDomDocument doc;
    const TSizes sizes { 100, 100, 100, 100 };
    data.fromXml(ItemElement(doc, QString()), &sizes);
    EXPECT_EQ(item.pos(), QPointF(0, 0));
}

TEST(ItemPosition, NumbersHaveSixSignificantDigits)
{
    QDomDocument doc;
    QDomElement element = doc.createElement(QStringLiteral("item"));
    // 0.1234567 has seven digits and is rounded to 0.123457. Small values switch to exponent form,
    // which the Exponent row of ReadingTable reads back.
    ItemData::writePos(element, QPointF(0.1234567, 1e-05));
    const QDomElement pos = element.firstChildElement(QStringLiteral("pos"));
    EXPECT_EQ(pos.firstChildElement(QStringLiteral("x")).text(), QStringLiteral("0.123457"));
    EXPECT_EQ(pos.firstChildElement(QStringLiteral("y")).text(), QStringLiteral("1e-05"));
}
