// Texts on the map: the new item, how its rich text is measured, the curve it can follow
// and the states of its curve editor, its element in the drawing document, resizing and
// the one colour of its glyphs.
#include "BezierCubicItem.h"
#include "TestServices.h"
#include "TextContent.h"

#include <QDomDocument>
#include <QFontMetrics>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

// The control points a new item's curve editor starts with; the first is also where the curve
// begins when shape editing is switched on.
const QList<QPointF> kDefaultPoints = {QPointF(-100, -50), QPointF(-10, 40), QPointF(100, -50), QPointF(100, 50)};

// The element starts out as "item"; toXml renames it to "text", which the round trip test checks.
QDomElement writtenText(QDomDocument &document, TextContent &item)
{
    static const TSizes sizes{800, 600, 1000, 800};
    QDomElement element = document.createElement(QStringLiteral("item"));
    document.appendChild(element);
    item.toXml(element, &sizes);
    return element;
}

int lineHeight(const QFont &font)
{
    return QFontMetrics(font).height();
}

// The order of the shape signals as one list of names.
struct ShapeSignals
{
    // The lambdas capture this and have no receiver object, so the connections last as long as the
    // item. The struct must therefore stay where it was built, and the item must emit nothing once
    // it is gone. A bool is written as 1 or 0, which gives names such as "editing 1".
    explicit ShapeSignals(TextContent *item)
    {
        QObject::connect(item, &TextContent::signalNotifyShapeEditing,
                         [this](bool on) { events << QStringLiteral("editing %1").arg(on); });
        QObject::connect(item, &TextContent::signalNotifyHasShape,
                         [this](bool on) { events << QStringLiteral("shape %1").arg(on); });
    }
    QStringList events;
};

class TextItem : public testing::Test
{
protected:
    // Declared before the scene, so the services exist before the scene or a text is created and
    // are destroyed after them.
    TestServices services{1.0};
    QGraphicsScene scene{0, 0, 800, 600};
};

} // namespace

TEST_F(TextItem, NewTextShowsThePlaceholderInRed)
{
    TextContent text(false, &scene);
    EXPECT_EQ(text.getText(), TextContent::getTextPlaceHolder());
    EXPECT_TRUE(text.getText().endsWith(QStringLiteral("..")));
    EXPECT_EQ(text.getTextColor(), QColor(Qt::red));
    EXPECT_EQ(text.font().family(), QFont(QStringLiteral("Verdana")).family());
    EXPECT_EQ(text.font().pointSize(), 20);
    EXPECT_EQ(text.textMargin(), 4);
    EXPECT_FALSE(text.isShapeEditing());
    EXPECT_FALSE(text.hasShape());
    EXPECT_EQ(text.shapeEditor()->controlPoints(), kDefaultPoints);
}

TEST_F(TextItem, EmptyAndTwoLineTextsAreMeasuredBlockByBlock)
{
    TextContent text;
    text.setText(QString());
    const int L = lineHeight(text.font());
    // An empty block counts as 1 pixel wide and is moved down by 1, so with a margin of 4 on each
    // side the size is 1 + 8 = 9 by L + 1 + 8 = L + 9. The content rectangle has the same size but
    // is centred on the origin.
    EXPECT_EQ(text.textRect(), QRectF(-4, -4, 9, L + 9));
    EXPECT_EQ(text.contentRect(), QRectF(-4.5, -(L + 9) / 2.0, 9, L + 9));

    text.setText(QStringLiteral("Rhein\nElbe"));
    const QList<QRectF> blocks = text.blockRects();
    ASSERT_EQ(blocks.size(), 2);
    QRectF first = blocks.at(0);
    // Rebuilds the layout by hand: the first block starts 1 pixel down, and the second one 1 pixel
    // below the bottom of the first.
    first.moveTop(1);
    QRectF second = blocks.at(1);
    second.moveTop(first.bottom() + 1);
    // The text rectangle starts at the origin and always holds it.
    QRectF both = first.united(second);
    both.setTop(qMin(both.top(), 0.0));
    both.setLeft(qMin(both.left(), 0.0));
    EXPECT_EQ(text.textRect(), both.adjusted(-4, -4, 4, 4));

    // A line of blanks has no size but still moves the next line down by a pixel.
    TextContent blanks;
    blanks.setText(QStringLiteral("Rhein"));
    const qreal oneLine = blanks.textRect().height();
    blanks.setText(QStringLiteral("Rhein\n   "));
    EXPECT_EQ(blanks.blockRects().at(1), QRectF(0, 0, 0, 0));
    EXPECT_EQ(blanks.textRect().height(), oneLine + 1);

    // Block margins widen the block.
    TextContent indented;
    indented.setHtml(QStringLiteral("<p style=\"margin-left:10px; margin-right:6px\">Rhein</p>"));
    TextContent plain;
    plain.setHtml(QStringLiteral("<p>Rhein</p>"));
    // The two margins add 10 + 6 = 16 to the width, and the left one moves the start of the block
    // 10 to the left.
    EXPECT_EQ(indented.blockRects().at(0).width(), plain.blockRects().at(0).width() + 16);
    EXPECT_EQ(indented.blockRects().at(0).x(), plain.blockRects().at(0).x() - 10);
}

// The curve's bounds, 200 by 100 from (-100, -50), grow on all four sides by the line height,
// which is held between 10 and 500. A 6 pixel font falls below the lower limit and gives -110,
// -60, 220, 120; the 700 pixel font further down runs into the upper one.
TEST_F(TextItem, ShapeRectangleGrowsByTheLineHeightWithinLimits)
{
    QPainterPath curve(QPointF(-100, -50));
    curve.lineTo(100, 50);
    const struct
    {
        int points;
        QRectF expected;
    } cases[] = {
        {18, QRectF()}, // measured below
        {6, QRectF(-110, -60, 220, 120)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.points);
        TextContent text;
        QFont font(QStringLiteral("Verdana"));
        font.setPixelSize(c.points);
        text.setFont(font);
        text.setShapePath(curve);
        // Measured from the font at run time, because the line height depends on the fonts
        // installed on the machine.
        const int o = qBound(10, lineHeight(font), 500);
        const QRectF expected = c.expected.isNull() ? QRectF(-100 - o, -50 - o, 200 + 2 * o, 100 + 2 * o) : c.expected;
        EXPECT_EQ(text.shapeRect(), expected);
        EXPECT_EQ(text.contentRect(), expected);
    }
    TextContent huge;
    QFont font(QStringLiteral("Verdana"));
    font.setPixelSize(700);
    huge.setFont(font);
    huge.setShapePath(curve);
    // The growth stops at 500: -100 - 500 = -600, and 200 + 2 * 500 = 1200 wide.
    EXPECT_EQ(huge.shapeRect(), QRectF(-600, -550, 1200, 1100));
}

// Switching editing to the state it already has is silent. Switching it on reports the editing
// first and then the shape, and gives the text the editor's curve.
TEST_F(TextItem, ShapeEditingSignalsInTheirOrder)
{
    TextContent text(false, &scene);
    ShapeSignals spy(&text);
    text.setShapeEditing(false);
    EXPECT_TRUE(spy.events.isEmpty());
    text.setShapeEditing(true);
    EXPECT_EQ(spy.events, QStringList({"editing 1", "shape 1"}));
    EXPECT_EQ(text.shapePath(), text.shapeEditor()->curve());
    EXPECT_EQ(QPointF(text.shapePath().elementAt(0)), kDefaultPoints.at(0));
    text.setShapeEditing(true);
    EXPECT_EQ(spy.events.size(), 2);

    const QRectF before = text.contentRect();
    // Setting the path the item already has must not let the rectangle grow a second time.
    text.setShapePath(text.shapePath());
    EXPECT_EQ(text.contentRect(), before);

    // Losing the selection is what ends the editing. The item has to be selected first, as Qt
    // reports no change when an unselected item is deselected. The curve itself stays.
    text.setSelected(true);
    text.setSelected(false);
    EXPECT_EQ(spy.events.last(), QStringLiteral("editing 0"));
    EXPECT_FALSE(text.isShapeEditing());
    EXPECT_TRUE(text.hasShape());

    spy.events.clear();
    text.clearShape();
    EXPECT_EQ(spy.events, QStringList({"shape 0"}));
    EXPECT_FALSE(text.hasShape());
    // Unlike setShapeEditing, clearShape reports each time, even when there is no shape left to
    // clear.
    text.clearShape();
    EXPECT_EQ(spy.events, QStringList({"shape 0", "shape 0"}));
}

// Writes a text with a curve, checks the stored form and reads it into a second item. The points
// with fractions, -80.5 and 45.25, show that coordinates are not rounded to whole numbers.
TEST_F(TextItem, DocumentElementKeepsTextFontColourAndCurve)
{
    TextContent source(false, &scene);
    source.setText(QStringLiteral("Donau"));
    source.setTextColor(QColor(0x12, 0x34, 0x56));
    source.setShapeEditing(true);
    source.shapeEditor()->setControlPoints(
        {QPointF(-80.5, -40), QPointF(-10, 30), QPointF(90, -40), QPointF(100, 45.25)});
    QDomDocument document;
    const QDomElement element = writtenText(document, source);
    EXPECT_EQ(element.tagName(), QStringLiteral("text"));
    const QDomElement font = element.firstChildElement(QStringLiteral("default-font"));
    EXPECT_EQ(font.attribute(QStringLiteral("font-size")), QStringLiteral("20"));
    EXPECT_EQ(font.attribute(QStringLiteral("font-color")), QStringLiteral("#123456"));
    const QDomElement shape = element.firstChildElement(QStringLiteral("shape"));
    EXPECT_EQ(shape.attribute(QStringLiteral("enabled")), QStringLiteral("1"));
    const QDomElement points = shape.firstChildElement(QStringLiteral("control-points"));
    EXPECT_EQ(points.attribute(QStringLiteral("one")), QStringLiteral("-80.5 -40"));
    EXPECT_EQ(points.attribute(QStringLiteral("four")), QStringLiteral("100 45.25"));

    TextContent read(false, &scene);
    // Reading works without a size table. The curve comes back, but the editing state does not,
    // although the source was still being edited.
    EXPECT_TRUE(read.fromXml(element, nullptr));
    EXPECT_EQ(read.getText(), QStringLiteral("Donau"));
    EXPECT_EQ(read.getTextColor(), QColor(0x12, 0x34, 0x56));
    EXPECT_TRUE(read.hasShape());
    EXPECT_FALSE(read.isShapeEditing());
    EXPECT_EQ(read.shapeEditor()->controlPoints(), source.shapeEditor()->controlPoints());
    EXPECT_EQ(read.contentRect(), source.contentRect());

    TextContent flat;
    QDomDocument flatDocument;
    // A text without a curve still writes its shape element, switched off with "0" instead of
    // being left out.
    EXPECT_EQ(writtenText(flatDocument, flat).firstChildElement(QStringLiteral("shape")).attribute("enabled"), "0");
}

// Only the first point is broken: one number, nothing, two words, or a number followed by a
// letter. One bad point is enough to drop the whole shape although it is enabled, yet fromXml
// succeeds and the text is kept.
TEST_F(TextItem, MalformedControlPointsGiveNoShape)
{
    for (const char *value : {"12", "", "a b", "1 x"}) {
        SCOPED_TRACE(value);
        QDomDocument document;
        document.setContent(QStringLiteral("<text><html-text>Main</html-text><visible>1</visible>"
                                           "<shape enabled=\"1\"><control-points one=\"%1\" two=\"1 2\" "
                                           "three=\"3 4\" four=\"5 6\"/></shape></text>")
                                .arg(QLatin1String(value)));
        TextContent text;
        text.setTextColor(Qt::blue);
        EXPECT_TRUE(text.fromXml(document.documentElement(), nullptr));
        EXPECT_FALSE(text.hasShape());
        EXPECT_EQ(text.getText(), QStringLiteral("Main"));
        EXPECT_EQ(text.getTextColor(), QColor(Qt::blue)); // no "default-font": colour kept
        EXPECT_TRUE(text.isVisible());
    }
}

TEST_F(TextItem, ResizingKeepsTheRatioAtTheInitialHeight)
{
    TextContent text;
    text.resizeContents(QRectF(-100, -25, 200, 50));
    text.setInitialContentRect(QRectF(-50, -50, 100, 100));
    // The ratio comes from the current contents, 200 / 50 = 4, and the height from the initial
    // rectangle, 100, so the width becomes 400. The result is centred on the origin.
    text.resizeTextContent();
    EXPECT_EQ(text.contentRect(), QRectF(-200, -50, 400, 100));
    // The result is stored as the new initial rectangle, so the call with factor 2 starts from a
    // height of 100 and ends at 800 by 200.
    EXPECT_EQ(text.getInitialContentRect(), text.contentRect());

    text.resizeTextContent(2);
    EXPECT_EQ(text.contentRect(), QRectF(-400, -100, 800, 200));

    const QRectF natural = text.textRect();
    // The height follows from the natural ratio, with the fraction cut off.
    EXPECT_EQ(text.contentHeightForWidth(300), int(natural.height() * 300 / natural.width()));

    TextContent mixed;
    mixed.setHtml(QStringLiteral("<b>Rhein</b> <i>Main</i>"));
    QFont font(QStringLiteral("DejaVu Serif"), 11);
    // One font replaces the mixed formatting: the bold of the first word is gone, while the words
    // stay the same.
    mixed.setFont(font);
    EXPECT_EQ(mixed.getText(), QStringLiteral("Rhein Main"));
    EXPECT_EQ(mixed.font().pointSize(), 11);
    EXPECT_FALSE(mixed.font().bold());
}

// The markup asks for green, but the item's own colour has to win for each glyph.
TEST_F(TextItem, EveryGlyphTakesTheItemsColour)
{
    TextContent text;
    text.setHtml(QStringLiteral("<span style=\"color:#00ff00\">WWW</span>"));
    text.setTextColor(QColor(0, 0, 255));
    const QImage image = text.toPixmap(0).toImage();
    int blue = 0;
    int green = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // High alpha limits skip the half transparent pixels at the glyph edges. The count of
            // blue ones also proves that something was drawn; an empty picture would pass the
            // check for green alone.
            if (c.alpha() > 200 && c.blue() > 200 && c.green() < 50)
                ++blue;
            if (c.alpha() > 200 && c.green() > 200)
                ++green;
        }
    }
    EXPECT_GT(blue, 20);
    EXPECT_EQ(green, 0);
}

TEST_F(TextItem, OnACurveTheFirstGlyphSitsEightPixelsFromItsStart)
{
    TextContent text;
    text.setText(QStringLiteral("I"));
    text.setTextColor(Qt::black);
    // A straight level line, so the distance along the curve is simply the x coordinate.
    QPainterPath curve(QPointF(0, 0));
    curve.lineTo(200, 0);
    text.setShapePath(curve);
    const QImage image = text.toPixmap(0).toImage();
    // The content rectangle starts at the shape rectangle, o pixels left of the curve.
    const int o = int(-text.shapeRect().x());
    int firstInk = -1;
    // Searches column by column from the left, so the first opaque pixel found is the leftmost
    // one.
    for (int x = 0; x < image.width() && firstInk < 0; ++x) {
        for (int y = 0; y < image.height(); ++y) {
            if (image.pixelColor(x, y).alpha() > 128) {
                firstInk = x;
                break;
            }
        }
    }
    EXPECT_GE(firstInk - o, 8);
    // Ink may start later than the glyph's place because of its left bearing, so up to one advance
    // width of "I" is allowed.
    EXPECT_LE(firstInk - o, 8 + QFontMetrics(text.font()).horizontalAdvance(QLatin1Char('I')));
}

TEST_F(TextItem, ShakeJittersWithinItsRadius)
{
    TextContent text;
    // At radius 0 there is nothing left to take away, so the radius stays 0 and does not turn
    // negative.
    text.slotShakeLess();
    EXPECT_EQ(text.shakeRadius(), 0);
    text.slotShakeMore();
    text.slotShakeMore();
    EXPECT_EQ(text.shakeRadius(), 2);
    // The fixed seed makes the draws repeatable. Both numbers are arguments of one call, whose
    // order of evaluation is open, so the test checks the range reached and not single points.
    qsrand(3);
    int minX = 99, maxX = -99, minY = 99, maxY = -99;
    for (int i = 0; i < 400; ++i) {
        const QPoint p = TextContent::shakeOffset(2, qrand(), qrand());
        minX = qMin(minX, p.x());
        maxX = qMax(maxX, p.x());
        minY = qMin(minY, p.y());
        maxY = qMax(maxY, p.y());
    }
    // At radius 2 the two axes differ: x takes 0 to 1 and y takes -1 to 2. With 400 draws both
    // ends of each range are reached.
    EXPECT_EQ(minX, 0);
    EXPECT_EQ(maxX, 1);
    EXPECT_EQ(minY, -1);
    EXPECT_EQ(maxY, 2);
    EXPECT_EQ(TextContent::shakeOffset(0, 5, 7), QPoint(0, 0));
}
