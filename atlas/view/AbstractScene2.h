#pragma once

#include <QGraphicsScene>

class QPainter;

// The base of the map scenes: a graphics scene owned by its widget, with the item index
// off (map items move on every pan) and a switch that stops the map from being drawn
// while a derived scene resizes.
class AbstractScene2 : public QGraphicsScene
{
    Q_OBJECT
public:
    AbstractScene2(const QString &name, QWidget *parent);

    virtual void beginResize() {}
    virtual void endResize() {}

    void setDrawEnabled(bool on) { m_drawEnabled = on; }
    bool isDrawEnabled() const { return m_drawEnabled; }

    // True when the painter paints through OpenGL.
    static bool isOpenGlSupport(QPainter *painter);

signals:
    void signalNewViewFinished(bool newView);

protected:
    void drawBackground(QPainter *painter, const QRectF &rect) override;

private:
    bool m_drawEnabled = true;
};
