#pragma once

#include <QGraphicsItem>

// The type numbers that the graphics items of the atlas program return from type(): the
// map scene, the drawing layer and its document tell the items apart by them, and the
// numbers are fixed because scene handling of all layers depends on them. Values that
// two classes share (the exercises' arrows, labels and flags) are handled alike.
namespace GraphicsItemType {

enum : int {
    Anchor = QGraphicsItem::UserType + 1,
    ClickItem = QGraphicsItem::UserType + 2,
    ClickItem2 = QGraphicsItem::UserType + 3,
    ClickItem3 = QGraphicsItem::UserType + 4,
    PaintArea = QGraphicsItem::UserType + 5,
    ExerciseItem2 = QGraphicsItem::UserType + 7,
    GraphicsPathItem = QGraphicsItem::UserType + 8,
    TextContent = QGraphicsItem::UserType + 9,
    NewNode = QGraphicsItem::UserType + 10,
    SnapShotFrameItem = QGraphicsItem::UserType + 11,
    Arrow = QGraphicsItem::UserType + 12,
    SnapShotItem = QGraphicsItem::UserType + 14,
    GraphicsSimpleTextItem = QGraphicsItem::UserType + 16,
    NewTextItem = QGraphicsItem::UserType + 17,
    NewTextItem2 = QGraphicsItem::UserType + 18,
    LabelItem = QGraphicsItem::UserType + 19,
    LineItem = QGraphicsItem::UserType + 20,
    MyGraphicsSimpleTextItem = QGraphicsItem::UserType + 21,
    MyGraphicsPixmapItem = QGraphicsItem::UserType + 22,
    MassstabItem = QGraphicsItem::UserType + 23,
    MesswerkzeugItem2 = QGraphicsItem::UserType + 24,
    BildLabelItem = QGraphicsItem::UserType + 26,
    TimesliderItem = QGraphicsItem::UserType + 27,
    SliderItem = QGraphicsItem::UserType + 28,
    ClickItemGroup = QGraphicsItem::UserType + 29,
    NotizItem5 = QGraphicsItem::UserType + 30,
    TopTextItem = QGraphicsItem::UserType + 32,
    AnchorPointW = QGraphicsItem::UserType + 33,
    PathTextItem = QGraphicsItem::UserType + 34,
    LogoItem = QGraphicsItem::UserType + 35,
    RectItem = QGraphicsItem::UserType + 36,
    SimpleTextItem = QGraphicsItem::UserType + 37,
};

// The items that belong to the view rather than to the drawing (scale bar, time slider,
// map title, logo and frame): drawing operations leave them alone.
inline bool isDecoration(int type)
{
    return type == MassstabItem || type == TimesliderItem || type == TopTextItem || type == LogoItem
        || type == RectItem;
}

} // namespace GraphicsItemType
