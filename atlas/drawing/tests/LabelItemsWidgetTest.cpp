// Picture labels with their captions and button role, boxed distance labels, and the
// free-standing text that keeps the scene around itself.
#include "GraphicsSimpleTextItem.h"
#include "LabelItem.h"
#include "MyGraphicsSimpleTextItem.h"
#include "SCol.h"
#include "TestServices.h"

#include <QDomDocument>
#include <QFontMetricsF>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>

namespace {

QPixmap labelPicture(int w, int h, const QColor &colour)
{
    QPixmap pixmap(w, h);
    pixmap.fill(colour);
    return pixmap;
}

// Returns the first element that toXml appends below "info", or a null element if it appends none.
// Each caller passes a document of its own, since an XML document has a single root.
QDomElement writtenLabel(QDomDocument &document, AbstractContent &item)
{
    static const TSizes sizes{800, 600, 1000, 800};
    QDomElement info = document.createElement(QStringLiteral("info"));
    document.appendChild(info);
    item.toXml(info, &sizes);
    return info.firstChildElement();
}

class LabelItems : public testing::Test
{
protected:
    void SetUp() override { loadKnownColours(); }

    // Sends the event straight to the item, without hit testing. It is ignored beforehand so that
    // lastAccepted shows what the item decided.
    void press(QGraphicsItem *item, QEvent::Type type, Qt::MouseButton button)
    {
        QGraphicsSceneMouseEvent event(type);
        event.setButton(button);
        // On a release the button is no longer held: button() still names it, while buttons() is
        // empty.
        event.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::MouseButtons(button));
        event.ignore();
        scene.sendEvent(item, &event);
        lastAccepted = event.isAccepted();
    }

    TestServices services{1.0};
    // Labels created inside a test are destroyed before this member. A graphics item leaves its
    // scene in its destructor, so the scene does not delete them a second time.
    QGraphicsScene scene{0, 0, 800, 600};
    bool lastAccepted = false;
};

} // namespace

TEST_F(LabelItems, PictureSizesTheLabelAndTheCaptionItsBox)
{
    for (double s : {1.0, 2.0}) {
        SCOPED_TRACE(s);
        // Set before the label exists, so that the label and its caption are built at this scale.
        services.setScale(s);
        LabelItem label(QStringLiteral("ignored"), labelPicture(41, 20, Qt::green), &scene);
        // The rectangle is centred on the origin: 41 / 2 = 20.5. It is the same at both scales, as
        // the picture's own size decides, and the text given to the constructor is not taken over.
        EXPECT_EQ(label.contentRect(), QRectF(-20.5, -10, 41, 20));
        EXPECT_TRUE(label.text().isEmpty());
        label.setText(QStringLiteral("Zugspitze"));
        const QRectF bounds = QFontMetricsF(QFont(QStringLiteral("Verdana"), 14))
                                  .boundingRect(QRectF(), Qt::TextSingleLine, QStringLiteral("Zugspitze"));
        // The text bounds are rounded first and the padding is added after that. A text 95.4 wide
        // gives 95 + 20 = 115 at scale 1 and 95 + 40 = 135 at scale 2.
        EXPECT_EQ(label.captionPixmap().size(), QSize(int(std::floor(bounds.width() + 0.5) + 20 * s),
                                                      int(std::floor(bounds.height() + 0.5) + 10 * s)));
        const QPixmap caption = label.captionPixmap();
        label.setText(QString());
        EXPECT_EQ(label.text(), QStringLiteral("Zugspitze"));
        // An empty text is ignored. A redrawn caption would be a new pixmap with another cache
        // key, so equal keys show that the old one was kept.
        EXPECT_EQ(label.captionPixmap().cacheKey(), caption.cacheKey());
        EXPECT_EQ(label.contentRect(), QRectF(-20.5, -10, 41, 20));
    }
}

TEST_F(LabelItems, TooSmallBoxesLowerTheFontDownToNinePoints)
{
    const QString text = QStringLiteral("Mecklenburgische Seenplatte");
    const QSize tiny(80, 14);
    const QPen pen(Qt::black);
    const QBrush brush(QColor(233, 233, 233));
    const QImage from14 = LabelItem::applyEffect(QString(), text, QFont("Verdana", 14), tiny, pen, brush).toImage();
    const QImage from9 = LabelItem::applyEffect(QString(), text, QFont("Verdana", 9), tiny, pen, brush).toImage();
    const QImage from8 = LabelItem::applyEffect(QString(), text, QFont("Verdana", 8), tiny, pen, brush).toImage();
    // The box is too small for the text at all three sizes. Starting from 14 the font is lowered
    // to 9 and no further, so both images match, while a font that is already at 8 is used as it
    // is.
    EXPECT_EQ(from14, from9);
    EXPECT_NE(from8, from9);
    // The brush is opaque, so the alpha of 200 is added by applyEffect itself.
    EXPECT_EQ(from14.pixelColor(0, 0).alpha(), 200);
}

TEST_F(LabelItems, ButtonsReportLeftPressesAndEveryLabelLeftReleases)
{
    LabelItem button(QString(), labelPicture(20, 20, Qt::red), &scene);
    QSignalSpy pressed(&button, &LabelItem::mousePressed);
    QSignalSpy released(&button, &LabelItem::mouseReleased);
    QSignalSpy doubled(&button, &LabelItem::mouseDoubleClicked);
    press(&button, QEvent::GraphicsSceneMousePress, Qt::RightButton);
    press(&button, QEvent::GraphicsSceneMousePress, Qt::MiddleButton);
    EXPECT_EQ(pressed.count(), 0);
    press(&button, QEvent::GraphicsSceneMousePress, Qt::LeftButton);
    EXPECT_EQ(pressed.count(), 1);
    EXPECT_TRUE(lastAccepted);
    press(&button, QEvent::GraphicsSceneMouseDoubleClick, Qt::LeftButton);
    // A label that is not editable does not report double clicks through this signal.
    EXPECT_EQ(doubled.count(), 0);

    LabelItem symbol(QString(), labelPicture(20, 20, Qt::red), &scene);
    // An editable label keeps quiet about presses but still reports a left release. The right
    // release that follows must not raise the count to 2.
    symbol.editable = true;
    QSignalSpy symbolPressed(&symbol, &LabelItem::mousePressed);
    QSignalSpy symbolReleased(&symbol, &LabelItem::mouseReleased);
    press(&symbol, QEvent::GraphicsSceneMousePress, Qt::LeftButton);
    press(&symbol, QEvent::GraphicsSceneMouseRelease, Qt::LeftButton);
    press(&symbol, QEvent::GraphicsSceneMouseRelease, Qt::RightButton);
    EXPECT_EQ(symbolPressed.count(), 0);
    EXPECT_EQ(symbolReleased.count(), 1);
}

TEST_F(LabelItems, DocumentElementCarriesThePictureUnlessToldNot)
{
    LabelItem stamp(QString(), labelPicture(30, 12, QColor(10, 120, 200)), &scene);
    stamp.setZValue(503);
    QDomDocument a;
    const QDomElement element = writtenLabel(a, stamp);
    EXPECT_EQ(element.tagName(), QStringLiteral("object"));
    ASSERT_FALSE(element.firstChildElement(QStringLiteral("image")).isNull());

    // Starts empty, so picture, rectangle and z value can only come from the element. 30 by 12
    // centred on the origin gives (-15, -6).
    LabelItem read;
    read.fromXml(element, nullptr);
    EXPECT_EQ(read.contentRect(), QRectF(-15, -6, 30, 12));
    EXPECT_EQ(read.pixmap().toImage().pixelColor(5, 5), QColor(10, 120, 200));
    EXPECT_EQ(read.zValue(), 503);

    LabelItem popup(QString(), labelPicture(16, 16, Qt::yellow), &scene);
    popup.writesImage = false;
    QDomDocument b;
    const QDomElement without = writtenLabel(b, popup);
    EXPECT_TRUE(without.firstChildElement(QStringLiteral("image")).isNull());
    // Reading an element without a picture leaves the present one in place: the size stays 8 by 8
    // and does not become the 16 by 16 of the label that was written.
    LabelItem kept(QString(), labelPicture(8, 8, Qt::black), &scene);
    kept.fromXml(without, nullptr);
    EXPECT_EQ(kept.pixmap().size(), QSize(8, 8));

    QDomDocument c;
    // The image element is present, but its content yields no picture. Reading it has to end with
    // a null pixmap and an empty rectangle.
    c.setContent(QStringLiteral("<object><image><![CDATA[bm90IGEgcGljdHVyZQ==]]></image></object>"));
    LabelItem broken;
    broken.fromXml(c.documentElement(), nullptr);
    EXPECT_TRUE(broken.pixmap().isNull());
    EXPECT_TRUE(broken.contentRect().isEmpty());
}

TEST_F(LabelItems, CaptionSitsAboveThePictureForThePopUp)
{
    LabelItem label(QString(), labelPicture(200, 100, Qt::white), &scene);
    label.setText(QStringLiteral("Dom"));
    const int height = label.captionPixmap().height();
    // Paints the label with its top edge at row 200 of a taller image, so that rows above the
    // picture can be read with a negative y. The label is captured by reference, so a later change
    // to buttonsBelow shows in the next call.
    const auto paintedAt = [&label](int y) {
        QImage image(200, 400, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.translate(0, 200);
        label.drawContent(&painter, QRectF(0, 0, 200, 100), Qt::IgnoreAspectRatio);
        painter.end();
        return image.pixelColor(2, 200 + y);
    };
    EXPECT_EQ(paintedAt(-9).alpha(), 0);
    EXPECT_NE(paintedAt(2).alpha(), 0);
    label.buttonsBelow = true;
    // The caption's lowest row is -9 and its topmost is -height - 8, which leaves a gap of 8 rows
    // above the picture. With a height of 30 it covers rows -38 to -9, exactly 30 rows.
    EXPECT_NE(paintedAt(-9).alpha(), 0);
    EXPECT_EQ(paintedAt(-7).alpha(), 0);
    EXPECT_EQ(paintedAt(-height - 9).alpha(), 0);
    EXPECT_NE(paintedAt(-height - 8).alpha(), 0);
}

TEST_F(LabelItems, DistanceLabelsAreBoxedAndTheTotalRed)
{
    for (double s : {1.0, 2.0}) {
        services.setScale(s);
        GraphicsSimpleTextItem label;
        label.setText(QStringLiteral("12.5 km"));
        const QRectF bounds = QFontMetricsF(label.font()).boundingRect(QStringLiteral("12.5 km"));
        // Narrowed to float before the comparison, because QRectF compares with a tolerance far
        // finer than float rounding. The box adds 8 * s to the width and 4 * s to the height, so a
        // text 50 wide becomes 66 at scale 2.
        const float w = float(bounds.width() + 8 * s);
        const float h = float(bounds.height() + 4 * s);
        EXPECT_EQ(label.contentRect(), QRectF(-w / 2, -h / 2, w, h));
    }
    // The loop above leaves the scale at 2, so it is set back before pixels are read.
    services.setScale(1.0);
    GraphicsSimpleTextItem total;
    total.setText(QStringLiteral("7 km"));
    EXPECT_EQ(total.toPixmap(0).toImage().pixelColor(2, 2), SCol::c(150));
    total.highlight = true;
    EXPECT_EQ(total.toPixmap(0).toImage().pixelColor(2, 2), QColor(Qt::red));
}

TEST_F(LabelItems, DistanceLabelElementReadsBackAtTwelvePoints)
{
    GraphicsSimpleTextItem total;
    total.highlight = true;
    total.setText(QStringLiteral("7.0 km"));
    QDomDocument document;
    const QDomElement element = writtenLabel(document, total);
    EXPECT_EQ(element.tagName(), QStringLiteral("simpletext"));
    // 65552 is QGraphicsItem::UserType (65536) + 16. It is written into documents, so changing the
    // type number would change the stored form.
    EXPECT_EQ(element.attribute(QStringLiteral("type")), QStringLiteral("65552"));
    EXPECT_EQ(element.firstChildElement(QStringLiteral("highlight")).attribute(QStringLiteral("id")), "1");
    EXPECT_EQ(element.firstChildElement(QStringLiteral("default-font")).attribute(QStringLiteral("font-size")), "12");
    EXPECT_EQ(element.firstChildElement(QStringLiteral("html-text")).text(), QStringLiteral("7.0 km"));
    EXPECT_EQ(total.pixmapMargin, 1.0);

    QDomDocument large;
    // Two values here are not taken over as they stand: an id that is no number counts as not
    // highlighted, and the font size of 20 is replaced by 12.
    large.setContent(QStringLiteral("<simpletext><highlight id=\"x\"/><default-font font-family=\"Verdana\" "
                                    "font-size=\"20\"/><html-text>3 km</html-text><visible>1</visible></simpletext>"));
    GraphicsSimpleTextItem read;
    // Set beforehand, so the check below shows that reading clears the flag and does not merely
    // leave its default.
    read.highlight = true;
    read.fromXml(large.documentElement(), nullptr);
    EXPECT_FALSE(read.highlight);
    EXPECT_EQ(read.font().pointSize(), 12);
    EXPECT_EQ(read.text(), QStringLiteral("3 km"));
    EXPECT_TRUE(read.isVisible());
}

TEST_F(LabelItems, FreeTextKeepsTheSceneAroundIt)
{
    const struct
    {
        QPointF to;
        // The scene grows just far enough to hold the position, and the opposite edges stay.
        // Moving to x = -50 shifts the left edge there and widens the scene to 150, while the
        // right edge remains at 100. A position inside changes nothing.
        QRectF scene;
    } cases[] = {{QPointF(-50, 10), QRectF(-50, 0, 150, 100)},
                 {QPointF(120, 130), QRectF(0, 0, 120, 130)},
                 {QPointF(40, 60), QRectF(0, 0, 100, 100)}};
    for (const auto &c : cases) {
        // A new scene for each case, since the growth from one move would otherwise carry over
        // into the next.
        QGraphicsScene small(0, 0, 100, 100);
        auto *text = new MyGraphicsSimpleTextItem;
        small.addItem(text);
        EXPECT_EQ(text->type(), 65557);
        text->setPos(c.to);
        EXPECT_EQ(small.sceneRect(), c.scene);
    }
}
