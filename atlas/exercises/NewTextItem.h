#pragma once

#include "AbstractContent.h"
#include "GraphicsItemTypes.h"

#include <QFont>
#include <QPen>

// A text drawn over the map with one of four effects ("Plain", "Outline", "Shadow",
// "Outline_Shadow"), centred on the item's origin.
class NewTextItem : public AbstractContent
{
    Q_OBJECT

public:
    enum { Type = GraphicsItemType::NewTextItem };

    NewTextItem(const QString &text, QGraphicsItem *parent = nullptr, QGraphicsScene *scene = nullptr);

    int type() const override { return Type; }
    QString contentName() const override { return QStringLiteral("NewTextItem"); }
    void drawContent(QPainter *painter, const QRectF &rect, Qt::AspectRatioMode ratio) override;

    void SetText(const QString &text);
    void SetFont(const QFont &font);
    void SetPen(const QPen &pen);
    // Sizes the content to the text, centred on the origin.
    void UpdateContent();

    // Draws `text` with the effect into a box of size `box` whose top left is the
    // painter's origin, the font shrunk (to 9 points at least) until the text fits.
    static void applyEffect(QPainter *painter, const QString &effect, const QString &text, const QFont &font,
                            const QSize &box, const QPen &pen, const QBrush &brush);
    // The point size the text fits the box at, from the font's size down to 9.
    static int fittingPointSize(const QString &text, QFont font, const QSize &box);

    QString text() const { return m_text; }
    QFont font() const { return m_font; }

signals:
    void mousePressed();

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;

private:
    QFont m_font;
    QString m_text;
    QPen m_pen;
};
