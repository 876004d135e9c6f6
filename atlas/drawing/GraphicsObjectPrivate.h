#pragma once

#include <QColor>
#include <QGraphicsObject>
#include <QSizeF>

// A plain filled rectangle from the scene's origin, sized by its owner to cover the whole
// scene: the sheets under an exercise's drop targets and its solution.
class GraphicsObjectPrivate : public QGraphicsObject
{
    Q_OBJECT
public:
    explicit GraphicsObjectPrivate(QGraphicsItem *parent = nullptr);

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    QColor colour = Qt::white;
    QSizeF size{-1, -1};

public slots:
    // Follows the scene's rectangle; the owner connects it to sceneRectChanged.
    void slotSceneRectChanged(const QRectF &rect);
};
