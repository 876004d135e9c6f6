/*
 * Keeps the scene rectangle equal to the view's pixels, turns presses, gestures and dropped files
 * into signals, and can suspend painting. A resize goes through fitSceneRect, which calls
 * beginResize and endResize around the change on the scene registered for that. Gesture events may
 * arrive through viewportEvent or event; both lead to gestureEvent, which consumes them.
 */
#include "MainGraphicsView.h"

#include "AbstractScene2.h"
#include "OpenGLWidget.h"
#include "ViewScene2.h"

#include <QDragEnterEvent>
#include <QGestureEvent>
#include <QMimeData>
#include <QResizeEvent>
#include <QUrl>

MainGraphicsView::MainGraphicsView(QWidget *parent, QWidget *)
    : QGraphicsView(parent)
    , m_openGLWidget(new OpenGLWidget(nullptr, Qt::WindowFlags()))
{
    setAcceptDrops(true);
    // The view takes ownership of its viewport, so the widget created without a parent is deleted
    // with the view.
    setViewport(m_openGLWidget);
    setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    // An OpenGL viewport is redrawn as a whole; partial updates do not suit it.
    setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void MainGraphicsView::fitSceneRect(QSize size)
{
    if (m_resizeScene)
        m_resizeScene->beginResize();
    if (QGraphicsScene *shown = scene()) {
        const double w = size.width();
        const double h = size.height();
        const QRectF current = shown->sceneRect();
        // QGraphicsScene ignores a rectangle equal to its present one, so the origin is shifted
        // first to make the next call a real change.
        if (qFuzzyCompare(current.width(), w) && qFuzzyCompare(current.height(), h))
            shown->setSceneRect(-1, -1, w, h);
        shown->setSceneRect(0, 0, w, h);
    }
    if (m_resizeScene)
        m_resizeScene->endResize();
}

void MainGraphicsView::resizeEvent(QResizeEvent *event)
{
    QGraphicsView::resizeEvent(event);
    fitSceneRect(event->size());
}

void MainGraphicsView::slotResizeView()
{
    fitSceneRect(m_viewSize);
}

void MainGraphicsView::showEvent(QShowEvent *event)
{
    if (scene())
        emit signalShowView();
    QGraphicsView::showEvent(event);
}

void MainGraphicsView::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
    else
        QGraphicsView::dragEnterEvent(event);
}

// Accepting the enter event alone is not enough: for moves the base class asks the scene's items
// and refuses the drag where none of them takes it.
void MainGraphicsView::dragMoveEvent(QDragMoveEvent *event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
    else
        QGraphicsView::dragMoveEvent(event);
}

void MainGraphicsView::dragLeaveEvent(QDragLeaveEvent *event)
{
    event->accept();
    QGraphicsView::dragLeaveEvent(event);
}

void MainGraphicsView::dropEvent(QDropEvent *event)
{
    const QMimeData *data = event->mimeData();
    if (!data->hasUrls()) {
        QGraphicsView::dropEvent(event);
        return;
    }
    // Only the first of several URLs is reported. One that is not a local file gives an empty
    // path.
    emit signalDroppedFile(data->urls().first().toLocalFile());
    event->acceptProposedAction();
}

void MainGraphicsView::closeEvent(QCloseEvent *event)
{
    // A scene of another class makes the cast null and is left alone.
    if (auto *mapScene = qobject_cast<ViewScene2 *>(scene()))
        mapScene->stopAllTimer();
    QGraphicsView::closeEvent(event);
}

void MainGraphicsView::paintEvent(QPaintEvent *event)
{
    if (m_painting)
        QGraphicsView::paintEvent(event);
}

void MainGraphicsView::mousePressEvent(QMouseEvent *event)
{
    emit signalMousePress(this);
    QGraphicsView::mousePressEvent(event);
}

bool MainGraphicsView::viewportEvent(QEvent *event)
{
    // Declines the touch before the base class can offer it to the scene's items.
    if (event->type() == QEvent::TouchBegin)
        return false;
    if (event->type() == QEvent::Gesture)
        return gestureEvent(static_cast<QGestureEvent *>(event));
    return QGraphicsView::viewportEvent(event);
}

bool MainGraphicsView::event(QEvent *event)
{
    if (event->type() == QEvent::Gesture)
        return gestureEvent(static_cast<QGestureEvent *>(event));
    return QGraphicsView::event(event);
}

// A swipe hides a pan in the same event, but a pinch is reported in addition, so one event can
// emit two signals.
bool MainGraphicsView::gestureEvent(QGestureEvent *event)
{
    if (QGesture *swipe = event->gesture(Qt::SwipeGesture))
        emit signalGesture(Qt::SwipeGesture, swipe);
    else if (QGesture *pan = event->gesture(Qt::PanGesture))
        emit signalGesture(Qt::PanGesture, pan);
    if (QGesture *pinch = event->gesture(Qt::PinchGesture))
        emit signalGesture(Qt::PinchGesture, pinch);
    event->accept();
    return true;
}
