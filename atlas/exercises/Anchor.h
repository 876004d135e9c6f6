#pragma once

#include "AbstractContent.h"
#include "GraphicsItemTypes.h"
#include "NewNode.h"

#include <QColor>
#include <QList>
#include <QPixmap>
#include <QPointer>

class Arrow;

class QMimeData;

// A place of the drag-and-drop exercise is two anchors joined by a leader line: an anchor
// point (a dot on the place, no category picture, empty name) and a drop target (a box
// with the category picture) that takes a dropped node, judges it and shows the result in
// its colour, its node's, its line's and its anchor point's.
class Anchor : public AbstractContent
{
    Q_OBJECT

public:
    enum { Type = GraphicsItemType::Anchor };
    enum State { Open = 0, Right = 1, Wrong = 2 };

    Anchor(int id, const QString &name, QGraphicsScene *scene = nullptr, QGraphicsItem *parent = nullptr);
    ~Anchor() override;

    int type() const override { return Type; }
    QString contentName() const override;
    void drawContent(QPainter *painter, const QRectF &rect, Qt::AspectRatioMode ratio) override;
    QRectF boundingRect() const override;
    bool fromXml(QDomElement element, const TSizes *sizes) override;
    void toXml(QDomElement element, const TSizes *sizes) override;
    // An anchor point is placed with the map; its drop target follows at the line's offset.
    void mapMoved(MoveZoomScene &scene) override;
    void mapZoomed(MoveZoomScene &scene, float zoom) override;

    // Makes the item a drop target showing the picture.
    void setCategoryPixmap(const QPixmap &picture);
    QPixmap categoryPixmap() const { return m_categoryPixmap; }
    // Only the first arrow picture is kept.
    void setPfeilPixmap(const QPixmap &arrow);
    QPixmap pfeilPixmap() const { return m_pfeilPixmap; }
    void setSolutionInfo(int id, const QString &text, const QPixmap &picture);
    int solutionId() const { return m_solutionId; }
    QString solutionText() const { return m_solutionText; }
    QPixmap solutionPicture() const { return m_solutionPicture; }

    int getId() const { return m_id; }
    // The right keyword; empty for an anchor point.
    QString anchorName() const { return m_name; }
    // The plain text of the last drop; the name until then.
    QString text() const { return m_text; }
    NewNode *node() const { return m_node; }
    NewNode *hintNode() const { return m_hintNode; }
    bool isOccupied() const { return m_occupied; }
    int state() const { return m_state; }
    QColor frameColor() const { return m_frameColor; }
    void setFrameColor(const QColor &colour);

    void addArrow(Arrow *arrow);
    QList<Arrow *> arrows() const { return m_arrows; }
    // The first leader line, or null.
    Arrow *getArrow() const;

    // The node was dragged away: the target takes drops again.
    void reset();
    // Judges the node lying here and shows the result: 0 empty, 1 right, 2 wrong.
    int checkSolution();
    void stateHandling();

    // Takes a node drop: builds the node from the drag data at the target's right. False
    // (nothing changed) for a drag that is no node of this program or whose data is damaged.
    bool takeDrop(const QMimeData *mime, const void *source);

signals:
    void signalMouseDoubleClick(int id, const QString &bezeichnung);

protected:
    void selectionChanged(bool selected) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;
    void dragEnterEvent(QGraphicsSceneDragDropEvent *event) override;
    void dragLeaveEvent(QGraphicsSceneDragDropEvent *event) override;
    void dropEvent(QGraphicsSceneDragDropEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

private:
    // Where a dropped node lies: right of the picture, top edges level.
    QPointF nodePlace() const;
    void updateArrows();

    QColor m_frameColor = QColor(0, 0, 0, 255);
    QString m_text;
    QPointer<NewNode> m_node;
    QPointer<NewNode> m_hintNode;
    bool m_occupied = false;
    int m_id;
    QPixmap m_categoryPixmap;
    QPixmap m_pfeilPixmap;
    int m_state = Open;
    QList<Arrow *> m_arrows;
    QPointF m_pressPos;
    bool m_moved = false;
    QPixmap m_solutionPicture;
    int m_solutionId = -1;
    QString m_solutionText;
    QString m_name;
};
