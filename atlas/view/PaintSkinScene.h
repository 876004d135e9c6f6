#pragma once

#include "MoveZoomScene.h"

#include <functional>

class QGraphicsItem;

// The drawing-capable base of the map scene. A short click on the bare map (at most
// ClickLimit milliseconds from press to release) deselects the selected path or symbol;
// a longer press pans the map and keeps it selected. A press on the bare map otherwise
// leaves the selection alone: selecting and deselecting drawings is the drawing layer's.
class PaintSkinScene : public MoveZoomScene
{
    Q_OBJECT

public:
    // The longest press-to-release time that still counts as a click.
    static constexpr qint64 ClickLimit = 399;

    PaintSkinScene(const QString &name, QWidget *parent);

    // Milliseconds of a monotonic clock; tests hand in their own.
    void setClock(std::function<qint64()> clock);
    // The selected path or symbol at the last press, while it stays selected.
    QGraphicsItem *pressedItem() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;
    void wheelEvent(QGraphicsSceneWheelEvent *event) override;

private:
    bool isStillSelected(const QGraphicsItem *item) const;

    QGraphicsItem *m_pressedItem = nullptr;
    std::function<qint64()> m_clock;
    qint64 m_clickTime = 0;
};
