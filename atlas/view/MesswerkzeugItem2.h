#pragma once

#include "GraphicsItemTypes.h"

#include <QGraphicsObject>
#include <QPixmap>

class QGraphicsPixmapItem;

// One window of the measuring tool: a measuring symbol of the legend (a distance ruler
// drawn at the map's resolution) under a title bar "Symbol-Messwerkzeug" with a fold
// button. The symbol is scaled with the zoom level, so one symbol pixel always covers one
// map pixel; the user drags the window over the map to read distances.
class MesswerkzeugItem2 : public QGraphicsObject
{
    Q_OBJECT

public:
    enum { Type = GraphicsItemType::MesswerkzeugItem2 };
    static constexpr qreal kWindowZ = 850;
    static constexpr int kTitlePointSize = 12;

    explicit MesswerkzeugItem2(const QPixmap &symbol, QGraphicsItem *parent = nullptr);
    ~MesswerkzeugItem2() override;

    int type() const override { return Type; }
    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    // The symbol drawn `zoom` times its own size.
    void setMyTransform(float zoom);
    // The fold button's pictures while the symbol shows and while it is folded away.
    void setFoldPictures(const QPixmap &close, const QPixmap &open);
    // Folds the symbol away or shows it again.
    void setFolded(bool folded);
    bool isFolded() const;

    QPixmap symbol() const { return m_symbol; }
    QGraphicsPixmapItem *symbolItem() const { return m_symbolItem; }
    // Where the fold button lies (and takes presses), in item coordinates.
    QRectF foldButtonRect() const;
    // The title as drawn: shortened with an ellipsis to the room the title bar leaves.
    QString shownTitle() const;
    static QFont titleFont();

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;

private:
    QPixmap m_symbol;
    QPixmap m_foldClosePicture;
    QPixmap m_foldOpenPicture;
    QGraphicsPixmapItem *m_symbolItem;
    // Kept apart from the symbol's visibility, which also follows the window's.
    bool m_folded = false;
};
