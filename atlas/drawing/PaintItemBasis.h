#pragma once

#include <QList>
#include <QObject>

class QGraphicsItem;
class QGraphicsScene;
class QGraphicsSceneMouseEvent;
class QPinchGesture;

// The user's drawing layer over one map view: the items drawn and written on the map and
// whether drawings and text items are shown. Text items (type UserType + 9) and all other
// drawing items (drawings) are shown and hidden separately; the layer page switches them.
// It keeps the current drawing tool and works on the selected drawing (stacking,
// deleting, pinch scaling); scene input reaches the tool through the mouse operations.
class PaintItemBasis : public QObject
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

    // The current tool; 0 is the selection tool (no drawing tool active).
    int tool() const { return m_tool; }
    void setTool(int tool);
    // Sets the cursor of a drawing tool on the views of the scene; tool 0 gives the arrow.
    virtual void setInternCursor(int tool);
    // Deletes the selected drawing.
    virtual void deleteCurrentItem();
    // Moves the selected drawing above (true) or just below (false) the drawings it
    // overlaps.
    virtual void bringToFront(bool front);
    // Re-places the items that hold a map position after the view changed its size.
    virtual void setItemsPosition();
    // Scales the selected drawings by the pinch factor; false when none is selected.
    virtual bool pinchTriggered(QPinchGesture *pinch);

    // Scene mouse input for the current tool. The selection tool works through the
    // scene's own selection handling and needs nothing here.
    virtual void mousePress(QGraphicsSceneMouseEvent *event);
    virtual void mouseMove(QGraphicsSceneMouseEvent *event);
    virtual void mouseRelease(QGraphicsSceneMouseEvent *event);
    virtual void mouseDoubleClick(QGraphicsSceneMouseEvent *event);

    // Items that belong to the view rather than to the drawing (map title, corner logo
    // and the other overlays) are never edited.
    static bool isDecoration(const QGraphicsItem *item);

signals:
    void signalAddItemForSkin(bool textItem, bool added);
    void signalDeleteItemForSkin(bool textItem, bool deleted);

protected:
    // The selected drawing, or null.
    QGraphicsItem *currentItem() const;

private:
    bool isSwitched(const QGraphicsItem *item, bool textItems) const;

    QGraphicsScene *m_scene = nullptr;
    QList<QGraphicsItem *> m_items;
    bool m_paintVisible = true;
    bool m_textVisible = true;
    int m_tool = 0;
};
