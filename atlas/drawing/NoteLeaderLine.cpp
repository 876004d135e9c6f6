/*
 * Keeps a line drawn between a dot in the scene and the middle of a window lying over the view.
 */
#include "NoteLeaderLine.h"

#include "StyleServices.h"

#include <QGraphicsView>
#include <QPen>

NoteLeaderLine::NoteLeaderLine(QWidget *note)
    : m_note(note)
{
    setPen(QPen(Qt::black, StyleServices::currentScale()));
}

QPointF NoteLeaderLine::noteCentre() const
{
    if (!m_note)
        return QPointF();
    const QRectF window = m_note->geometry();
    auto *view = qobject_cast<QGraphicsView *>(m_note->parentWidget());
    if (!view)
        return window.center();
    // The window's geometry is in view coordinates, but mapToScene expects viewport coordinates,
    // which a frame shifts.
    const QPoint inViewport = view->viewport()->mapFrom(view, window.center().toPoint());
    return view->mapToScene(inViewport);
}

void NoteLeaderLine::updatePosition(const QPointF &dotScenePos)
{
    setLine(QLineF(mapFromScene(dotScenePos), mapFromScene(noteCentre())));
}
