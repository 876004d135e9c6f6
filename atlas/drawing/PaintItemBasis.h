#pragma once

#include "NotizWidget.h"
#include "PaintItem.h"
#include "ViewDrawingLayer.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QPen>
#include <QImage>
#include <QPointF>
#include <QPinchGesture>
#include <QPointer>
#include <QSet>

#include <functional>

class AbstractContent;
class ItemData;
class NotizItem5;
class QGraphicsItem;
class QGraphicsScene;
class QGraphicsSceneMouseEvent;
class SnapShotItem;
class QTimer;
class UndoRedoManager;

// The user's drawing layer over one map view: the items drawn and written on the map and
// whether drawings and text items are shown. Text items (type UserType + 9) and all other
// drawing items (drawings) are shown and hidden separately; the layer page switches them.
// It keeps the current drawing tool and works on the selected drawing (stacking,
// deleting, pinch scaling); scene input reaches the tool through the mouse operations.
class PaintItemBasis : public PaintItem, public ViewDrawingLayer
{
    Q_OBJECT

public:
    explicit PaintItemBasis(QObject *parent = nullptr);
    ~PaintItemBasis() override;

    // The scene the items live in; items already taken move along.
    void setScene(QGraphicsScene *scene) override;
    QGraphicsScene *scene() const { return m_scene; }
    int drawingTool() const override { return paintMode(); }

    // Takes a drawn item into the layer (and the scene) and owns it; a new item follows
    // the visibility of its kind. Reports the addition for the layer page.
    void addPaintItem(QGraphicsItem *item);
    // Takes the item out of the layer and deletes it; an item not in the layer is left.
    void deletePaintItem(QGraphicsItem *item);
    const QList<QGraphicsItem *> &paintItems() const { return m_items; }
    // The drawing item with that id, or null.
    QGraphicsItem *getItem(const QString &id) const;

    // The layer holds an item that is not a text item.
    bool hasPaintItem() const;
    // The layer holds a text item.
    bool hasTextItem() const;

    // With items in the layer: records the visibility of the text items (`textItems`) or
    // of the drawings and shows or hides them, a path with its labels and a note with its
    // anchor, arrow and window. Without items nothing is recorded.
    void setItemsVisible(bool visible, bool textItems);
    bool isItemsVisible(bool textItems) const { return textItems ? m_textVisible : m_paintVisible; }

    static bool isTextItem(const QGraphicsItem *item);

    // Sets the cursor of a drawing tool on the views of the scene; tool 0 gives the arrow.
    void setInternCursor(int tool) override;
    // Deletes the selected drawing as an undoable step; a text never confirmed leaves
    // together with its own steps instead.
    void deleteCurrentItem() override;
    void deleteCurrentItem(QGraphicsItem *item);

    // The registry as the undo steps use it: puts an item (back) on the layer under a fresh
    // name and returns the name; takes it off the layer without deleting it.
    QString addItem(AbstractContent *item, const QRectF &initialRect, float scaleFactor, const QPointF &offset);
    void deleteItem(const QString &name);
    bool isRegistered(const QGraphicsItem *item) const;
    // Places an item at its map pixel position.
    void placeItem(ItemData *data);
    // Sizes the item for the current zoom and places it.
    void transformItem(AbstractContent *item);
    // The changes by name that the undo steps apply; unknown names are ignored.
    void setItemColor(const QString &name, const QColor &colour);
    void setItemLineWidth(const QString &name, int width);
    void setItemPolyline(const QString &name, const QVector<QPointF> &points);
    void setItemPath(const QString &name, const QPainterPath &path);
    void setItemPos(const QString &name, const QPointF &pixelPos);
    void setItemMove(const QString &name, const QPointF &pixelPos);
    void setItemFont(const QString &name, const QFont &font);
    void setItemRotation(const QString &name, float rotation);
    void setItemScale(const QString &name, const QRectF &rect, float scaleFactor, bool flag);
    void setItemChildList(const QString &name, const QList<QGraphicsItem *> &children);
    // Deletes every drawing, text, symbol and note of the view; with `ask` only after the
    // user agreed.
    void deleteAllItems(bool ask) override;
    // Forgets the undo history, as when the view changes to another map.
    void resetUndoRedo() override;
    // Frees the distance labels taken off a path that stand in no scene, except those a
    // step of the history still holds.
    void freeParkedLabels(const QSet<QGraphicsItem *> &held = {});
    // The first selected item, or null.
    QGraphicsItem *hasSelectedItem() const { return currentItem(); }
    // Live editing: gives the text item of that id the text, without an undo entry; any
    // other item, or the same text, is left.
    void setItemTextChange(const QString &id, const QString &text);
    // Ends the editing of the first selected text item: records one undoable change from
    // its saved text (the placeholder when none is saved) to `newText` and clears the saved
    // text. An empty text deletes the item; the placeholder changes nothing. `oldText` is
    // not used: the saved text is what the item showed before the editing.
    void textChange(const QString &newText, const QString &oldText);
    // Gives the first selected text item the font, undoably; the same font changes nothing.
    void setTextFont(const QFont &font);
    // Steps of the first selected text item, undoably: 4 and 5 turn it by -10 and +10
    // degrees, 6 and 7 make its content 10 pixels higher or lower, the width in
    // proportion, centred on the item's origin. Other codes and items are left.
    void setItemTransform(int code);
    // Moves the selected drawing just above the next higher own drawing it overlaps (true)
    // or just below the topmost own drawing it overlaps at or under its height (false);
    // without one it stays.
    void bringToFront(bool front) override;
    // Moves the selected drawing above (true) or below (false) everything it overlaps,
    // counted from 0; overlapping nothing it goes to 0.
    void bringToFrontAbsolut(bool front);
    // Re-places the items that hold a map position after the view changed its size.
    void setItemsPosition() override;
    // The mode no panel selects: dragging over paths, texts, symbols and notes deletes them.
    static constexpr int EraserMode = 9;
    // A press on an item with the text or symbol tools inserts only when the item is not
    // selected this long after the press.
    static constexpr int LongPressInterval = 500;

    // Scene mouse input before the current drawing tool sees it. Nothing reaches the tool
    // while a gesture runs, without a tool, for an event an item took, with Shift held or
    // (press and release) for another button than the left. The press answers true only
    // when it was left alone for Shift or the button.
    bool mousePress(QGraphicsSceneMouseEvent *event) override;
    // Marks every move with the left button accepted, so the map does not pan while a tool
    // is active; the eraser deletes the item under the pointer.
    void mouseMove(QGraphicsSceneMouseEvent *event) override;
    void mouseRelease(QGraphicsSceneMouseEvent *event) override;
    // Without a tool, or with Shift, selects the drawing under the pointer; in the path tools
    // it ends the path.
    void mouseDoubleClick(QGraphicsSceneMouseEvent *event) override;
    // A pinch resizes the selected path, text or unlocked symbol; true when it was used.
    bool pinchTriggered(QPinchGesture *pinch) override;
    // One pinch event as its parts (a gesture's state cannot be set from outside).
    bool pinchStep(Qt::GestureState state, QPinchGesture::ChangeFlags changes, qreal scaleFactor,
                   qreal lastScaleFactor);
    // Gesture input of other sources: kind 0 scales, 1 rotates; phase 0 begins, 1 updates,
    // 2 ends. True when nothing was done; the point is not used.
    bool handleGesture(int kind, int phase, float value, QPoint pos);
    bool handleScaleGesture(AbstractContent *item, int phase, float value, QPoint pos);
    bool handleRotateGesture(AbstractContent *item, int phase, float value, QPoint pos);
    bool isGestureActive() const { return m_gestureActive; }
    double pinchScale() const { return m_pinchScale; }
    // Null until the first press that needs it.
    QTimer *longPressTimer() const { return m_longPressTimer; }

    // Items that belong to the view rather than to the drawing (map title, corner logo
    // and the other overlays) are never edited.
    static bool isDecoItem(const QGraphicsItem *item);
    // Switches the drawing tool, reports it and sets its cursor; a negative mode is ignored.
    void setPaintMode(int mode);
    QPen pen() const { return toolPen(); }
    // Sets the tool's width and gives the selected unfilled path that width, undoably;
    // -1 changes nothing.
    void changeLineWidth(int width);
    // The text tool (6) takes the colour for its texts, every other tool for its pen.
    void changePaintColor(int mode, const QColor &colour);
    // Starts distance measuring with the map's metres per pixel; `largeScale` when the
    // map's scale denominator is below 500,000.
    void doDistanzBerechnung(float metresPerPixel, bool largeScale);
    float distanceMetresPerPixel() const { return onePixelToMeter(); }
    bool isDistanceLargeScale() const { return oneDecimal(); }
    UndoRedoManager *undoRedoManager() const { return m_undoRedo; }

    // Whether the undo history can undo, respectively redo (plain queries).
    bool canUndoChanged() const;
    bool canRedoChanged() const;
    // Undo or redo the last action.
    void undo();
    void redo();
    // True while a path is being drawn (or while set so by hand).
    bool isPathPaint() const { return m_pathPaint || PaintItem::isPathPaint(); }
    void setPathPaint(bool on) { m_pathPaint = on; }
    // The most map cut-outs one view keeps.
    static constexpr int MaxSnapShotItems = 4;
    // Adds a map cut-out card whose picture starts at the scene position; with the most
    // cards kept already the user is told and nothing is added.
    void showSnapShot(const QPointF &scenePos, const QImage &image);
    // The kept cut-out cards, oldest first; the scene owns them.
    QList<SnapShotItem *> snapShotItems() const;
    // Before another map: with `ask` the user decides whether the cards stay; without,
    // or unless the answer is Yes, they all go. Nothing happens without cards.
    void showSnapShotItems(bool unused, bool ask) override;
    // Takes every card off the scene and deletes it.
    void deleteSnapShotItems();
    // Makes the cards' button pictures once.
    void snapshotPixmap();
    QPixmap copyPixmap() const { return m_copyPixmap; }
    QPixmap closePixmap() const { return m_closePixmap; }
    // Renders the copy picture in the current language and gives it to every card.
    void retranslateUi();
    // The title of the first view's map, for the notice under a copied cut-out; the owner
    // hands in where it comes from.
    void setMapTitleSource(std::function<QString()> source) { m_mapTitle = std::move(source); }
    // The notice under a copied cut-out: year, program name and the first view's map title.
    QString snapshotNotice() const;
    // The cut-out with the notice below it, inside a one-pixel black frame.
    static QImage clipboardPicture(const QImage &cutOut, const QString &notice);

public slots:
    // A card reports a button or a press: 0 closes it, 1 copies it to the clipboard, 2
    // brings it to the front.
    void slotClickedItem(int id);
    // A map-locked item was dragged: the move becomes an undoable step.
    void slotItemMoved(const QString &name);
    // An item finished a handle drag or a gesture: the change becomes an undoable step.
    void slotItemTransformed(AbstractContent *item, PaintItem::TransformType type, float oldValue, QRectF oldRect);
    // The long press ran out: inserts the tool's text or symbol unless the press selected
    // the item under it.
    void slotMousePressed();

signals:
    void signalChangePaintMode(int mode);
    void signalAddItemForSkin(bool textItem, bool added);
    void signalDeleteItemForSkin(bool textItem, bool deleted);
    // A tool asks the tools panel to show its settings (or to hide them).
    void signalRequestConfig(const QString &tool, bool show);
    // A note of the layer asks for the note editor, or for it to close.
    void signalEditNote(NotizWidget *note);
    void signalHideNoteEditor();

protected:
    // The selected drawing, or null.
    QGraphicsItem *currentItem() const;
    // A new card on the scene with its buttons, kept last in the card list; no limit is
    // checked. Needs a scene.
    SnapShotItem *addSnapShotCard();

    // The tools hand their items over here.
    void addItem(MyAbstractContent *item, QPointF pos) override;
    void setInitialPos(AbstractContent *item, QPointF pos) override;
    void changePath(const QString &id, const QPainterPath &path, QPointF centre, QGraphicsItem *segmentLabel,
                    QGraphicsItem *totalLabel) override;
    void changePolyline(const QString &id, const QVector<QPointF> &newPoints, const QVector<QPointF> &oldPoints,
                        QGraphicsItem *segmentLabel, QGraphicsItem *totalLabel,
                        const QList<QGraphicsItem *> &children) override;
    QGraphicsItem *itemAt(const QPointF &scenePos) const override;

private:
    void connectNote(NotizItem5 *note);
    void eraseAt(const QPointF &scenePos);
    // The selected path, text or symbol a gesture may resize or turn, or null.
    AbstractContent *gestureItem() const;
    void scaleForGesture(AbstractContent *item, float factor);
    void finishScaleGesture(AbstractContent *item);
    void takeAwayUnconfirmed(AbstractContent *text);
    // The map's zoom level, or `fallback` without a map scene.
    float currentZoom(float fallback) const;
    // "Path", "Text", "Object", "Notiz" or "Unknown" by kind, numbered from the second on.
    QString uniqueName(const QGraphicsItem *item) const;
    bool isSwitched(const QGraphicsItem *item, bool textItems) const;
    bool isOwnDrawing(const QGraphicsItem *item) const;
    void updateVisibilityFlags();
    void setNoteVisible(NotizItem5 *note, bool visible);
    bool hasPaintItemBesides(const QGraphicsItem *except) const;
    bool hasTextItemBesides(const QGraphicsItem *except) const;

    QGraphicsScene *m_scene = nullptr;
    QList<QGraphicsItem *> m_items;
    bool m_paintVisible = true;
    bool m_textVisible = true;

    UndoRedoManager *m_undoRedo;
    QList<QPointer<SnapShotItem>> m_snapShotItems;
    bool m_pathPaint = false;
    QList<QPointer<NotizWidget>> m_hiddenNoteWindows;
    // Distance labels a step took off a path; the steps that could put them back may go.
    QSet<QGraphicsItem *> m_parkedLabels;

    bool m_gestureActive = false;
    QRectF m_gestureStartRect;
    float m_gestureStartRotation = 0;
    QTimer *m_longPressTimer = nullptr;
    QPointF m_longPressPos;
    double m_pinchScale = 1;
    QPixmap m_copyPixmap;
    QPixmap m_closePixmap;
    std::function<QString()> m_mapTitle;
};
