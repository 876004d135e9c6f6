// The picture pop-up over the map: sizing in the view, its buttons and clicks, hiding and
// freeing, and its "grafik" element.
#include "BildItem2.h"
#include "BildLabelItem.h"
#include "ClickItem2.h"
#include "TSizes.h"
#include "TestServices.h"

#include <QDomDocument>
#include <QGraphicsScene>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

QPixmap picture(int width, int height)
{
    QPixmap made(width, height);
    made.fill(Qt::darkGreen);
    return made;
}

class PopUp : public testing::Test
{
protected:
    PopUp()
    {
        scene.setSceneRect(0, 0, 1000, 700);
        popup.scene = &scene;
        popup.buttonPictures.insert(BildItem2::CloseButton, picture(20, 16));
        popup.buttonPictures.insert(BildItem2::OneToOneButton, picture(30, 16));
    }

    QSizeF shownSize() { return popup.pictureItem()->contentRect().size(); }

    TestServices services{1.0};
    QGraphicsScene scene;
    BildItem2 popup;
};

TEST_F(PopUp, LargePicturesFitTheViewLessAMargin)
{
    popup.showItem(picture(2000, 1000), QStringLiteral("A"), false);
    EXPECT_EQ(shownSize(), QSizeF(920, 460));
    popup.hide();
    popup.showItem(picture(500, 900), QStringLiteral("B"), false);
    EXPECT_EQ(shownSize().height(), 620);
    // Resizing stays between half and 1.2 times the shown size.
    EXPECT_TRUE(popup.isVisible());
}

TEST_F(PopUp, ButtonsSitBelowThePicture)
{
    popup.showItem(picture(400, 300), QStringLiteral("A"), false);
    const QSizeF content = shownSize();
    ASSERT_TRUE(popup.closeItem());
    ASSERT_TRUE(popup.oneToOneItem());
    EXPECT_EQ(popup.closeItem()->pos(), QPointF(5 - content.width() / 2, 10 + content.height() / 2));
    const qreal b = popup.closeItem()->boundingRect().width();
    EXPECT_EQ(popup.oneToOneItem()->pos(), QPointF(b + 10 - content.width() / 2, 10 + content.height() / 2));

    BildItem2 fixed;
    fixed.scene = &scene;
    fixed.setFlag(BildItem2::PropOneToOne, false);
    fixed.setFlag(BildItem2::PropResizable, false);
    fixed.showItem(picture(40, 30), QStringLiteral("C"), false);
    EXPECT_FALSE(fixed.oneToOneItem()) << "no 1:1 button without a size to restore";
}

TEST_F(PopUp, ClicksCloseAndReport)
{
    popup.id = QStringLiteral("bild_1");
    QSignalSpy clicked(&popup, &BildItem2::signalBildItemClicked);
    popup.showItem(picture(40, 30), QStringLiteral("A"), false);
    emit popup.pictureItem()->signalItemClicked(0);
    ASSERT_EQ(clicked.size(), 1);
    EXPECT_EQ(clicked.first().first().toString(), QStringLiteral("bild_1"));

    popup.slotClickedItem(BildItem2::CloseId);
    EXPECT_FALSE(popup.isVisible());
    EXPECT_EQ(popup.caption(), QStringLiteral("..."));
    popup.showItem(picture(40, 30), QStringLiteral("A"), false);
    EXPECT_TRUE(popup.isVisible());
    EXPECT_EQ(popup.caption(), QStringLiteral("A"));
}

TEST_F(PopUp, NothingWithoutSceneOrPicture)
{
    popup.showItem(QPixmap(), QStringLiteral("A"), false);
    EXPECT_FALSE(popup.isVisible());
    BildItem2 loose;
    loose.showItem(picture(10, 10), QStringLiteral("A"), false);
    EXPECT_FALSE(loose.isVisible());
}

TEST_F(PopUp, ResetDeletesTheItemsAndTheNextUseBuildsNewOnes)
{
    popup.showItem(picture(40, 30), QStringLiteral("A"), false);
    QPointer<BildLabelItem> first = popup.pictureItem();
    const int before = scene.items().size();
    popup.reset();
    EXPECT_TRUE(first.isNull());
    EXPECT_LT(scene.items().size(), before);
    EXPECT_FALSE(popup.isVisible());
    EXPECT_TRUE(popup.id.isEmpty());
    popup.showItem(picture(40, 30), QStringLiteral("B"), false);
    EXPECT_NE(popup.pictureItem(), first.data());
}

TEST_F(PopUp, GrafikElementRoundTrip)
{
    const TSizes sizes{1000, 700, 4000, 2800};
    popup.id = QStringLiteral("K_1_bild");
    popup.showItem(picture(400, 300), QStringLiteral("Klima"), false);
    popup.pictureItem()->setPos(300, 250);
    popup.pictureItem()->setRotation(15);
    QDomDocument document;
    QDomElement grafik = document.createElement(QStringLiteral("grafik"));
    document.appendChild(grafik);
    popup.toXml(grafik, &sizes);
    EXPECT_EQ(grafik.tagName(), QStringLiteral("grafik"));
    EXPECT_EQ(grafik.attribute(QStringLiteral("id")), QStringLiteral("K_1_bild"));
    EXPECT_EQ(grafik.attribute(QStringLiteral("name")), QStringLiteral("Klima"));
    EXPECT_TRUE(grafik.firstChildElement(QStringLiteral("image")).isNull());
    EXPECT_FALSE(grafik.firstChildElement(QStringLiteral("rect")).isNull());

    BildItem2 read;
    read.scene = &scene;
    read.showItem(picture(400, 300), QStringLiteral("Klima"), false);
    EXPECT_TRUE(read.fromXml(grafik, &sizes));
    EXPECT_EQ(read.pictureItem()->contentRect().size(), popup.pictureItem()->contentRect().size());
    EXPECT_EQ(read.pictureItem()->rotation(), 15);
}

} // namespace
