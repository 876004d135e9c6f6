#pragma once

#include "PaintItem.h"

#include <QList>

class QGraphicsItem;
class QGraphicsScene;

// The user's drawing layer over one map view: the items drawn and written on the map and
// whether drawings and text items are shown. Text items (type UserType + 9) and all other
// drawing items (drawings) are shown and hidden separately; the layer page switches them.
class PaintItemBasis : public PaintItem
{
    Q_OBJECT

public:
    static constexpr int TextItemType = 65536 + 9;

    explicit PaintItemBasis(QObject *parent = nullptr);
    ~PaintItemBasis() override;

    // The scene the items live in; items already taken move along.
    void setScene(QGraphicsScene *scene);
    QGraphicsScene *scene() const { return m_scene; }

    // Takes a drawn item into the layer (and the scene) and owns it; a new item follows
    // the visibility of its kind. Reports the addition for the layer page.
    void addPaintItem(QGraphicsItem *item);
    // Takes the item out of the layer and deletes it; an item not in the layer is left.
    void deletePaintItem(QGraphicsItem *item);
    const QList<QGraphicsItem *> &paintItems() const { return m_items; }

    // The layer holds an item that is not a text item.
    bool hasPaintItem() const;
    // The layer holds a text item.
    bool hasTextItem() const;

    // With items in the layer: records the visibility of the text items (`textItems`) or
    // of the drawings and shows or hides them. Without items nothing is recorded.
    void setItemsVisible(bool visible, bool textItems);
    bool isItemsVisible(bool textItems) const { return textItems ? m_textVisible : m_paintVisible; }

    static bool isTextItem(const QGraphicsItem *item);

    // Switches the drawing tool; negative modes are ignored. Reports the new mode.
    void setPaintMode(int mode);

signals:
    void signalChangePaintMode(int mode);
    void signalAddItemForSkin(bool textItem, bool added);
    void signalDeleteItemForSkin(bool textItem, bool deleted);

private:
    bool isSwitched(const QGraphicsItem *item, bool textItems) const;

    QGraphicsScene *m_scene = nullptr;
    QList<QGraphicsItem *> m_items;
    bool m_paintVisible = true;
    bool m_textVisible = true;
};
