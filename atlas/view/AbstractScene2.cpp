/*
 * Sets up the scene's name, with the class name as fallback for an empty one, and detects OpenGL
 * painting from the painter's engine.
 */
#include "AbstractScene2.h"

#include <QPaintEngine>
#include <QPainter>
#include <QWidget>

AbstractScene2::AbstractScene2(const QString &name, QWidget *parent)
    : QGraphicsScene(parent)
{
    setItemIndexMethod(QGraphicsScene::NoIndex);
    setObjectName(name.isEmpty() ? QStringLiteral("AbstractScene2") : name);
}

void AbstractScene2::drawBackground(QPainter *painter, const QRectF &rect)
{
    QGraphicsScene::drawBackground(painter, rect);
}

bool AbstractScene2::isOpenGlSupport(QPainter *painter)
{
    const QPaintEngine *engine = painter ? painter->paintEngine() : nullptr;
    // A painter that is not active has no engine; it counts as not OpenGL, like a null painter.
    if (!engine)
        return false;
    return engine->type() == QPaintEngine::OpenGL || engine->type() == QPaintEngine::OpenGL2;
}
