/*
 * Sets up the OpenGL state and turns Qt's window, mouse and key events into the virtual operations
 * of the derived widget. The mouse handlers store position and modifiers before the virtual call,
 * so an override reads current values from the members. A resize puts the window size into the
 * global metrics, from which the view set-ups take their viewport.
 */
#include "CQGL_Basic.h"

#include "GlobalMetrics.h"
#include "GlobalStartState.h"
#include "TraceHooks.h"

#include <QMouseEvent>
#include <QWheelEvent>
#include <QWindowStateChangeEvent>

#include <GL/glu.h>

#include <cmath>

namespace {

QGLFormat BasicFormat()
{
    QGLFormat format = QGLFormat::defaultFormat();
    format.setDoubleBuffer(true);
    format.setDepth(true);
    return format;
}

} // namespace

CQGL_Basic::CQGL_Basic(QWidget *parent)
    : QGLWidget(BasicFormat(), parent)
{
    // Without tracking, Qt reports moves only while a button is held, and hovering would go
    // unnoticed.
    setMouseTracking(true);
}

// In this class only a press moves the last position on, not a move event. During a drag the
// result is therefore the distance from where the pointer was known to be just before the press.
float CQGL_Basic::DiffLastMouse() const
{
    const float dx = float(mMouseX - mLastMouseX), dy = float(mMouseY - mLastMouseY);
    return std::sqrt(dx * dx + dy * dy);
}

void CQGL_Basic::StartProjectionView()
{
    StartProjectionView(int(GlobalWindowWidth()), int(GlobalWindowHeightValue()));
}

void CQGL_Basic::StartProjectionView(int width, int height)
{
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // One unit per pixel with the origin at the bottom left: y grows upwards here, but downwards
    // in Qt's mouse positions.
    glOrtho(0, width, 0, height, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
}

void CQGL_Basic::StartModelView(float nearPlane, float farPlane)
{
    const int width = int(GlobalWindowWidth());
    // The viewport starts at the bottom, so the panel's strip stays free at the top. Depth test
    // and lighting are not touched: after StartProjectionView the caller has to turn them on
    // again.
    const int height = int(GlobalWindowHeightValue() - GlobalPanelHeight());
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(45.0, GlobalWindowAspect(), nearPlane, farPlane);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

bool CQGL_Basic::event(QEvent *event)
{
    if (event->type() == QEvent::WindowStateChange) {
        const auto *change = static_cast<const QWindowStateChangeEvent *>(event);
        if (windowState() & Qt::WindowMinimized)
            EventMinimizeWindow();
        // A window restored to its normal or full-screen size comes back as a maximised one does.
        else if ((windowState() & Qt::WindowMaximized) || (change->oldState() & Qt::WindowMinimized))
            EventMaximizeWindow();
        // The state change ends here and does not reach QGLWidget.
        return false;
    }
    return QGLWidget::event(event);
}

void CQGL_Basic::mousePressEvent(QMouseEvent *event)
{
    mLastMouseX = mMouseX;
    mLastMouseY = mMouseY;
    mMouseX = qRound(event->localPos().x());
    mMouseY = qRound(event->localPos().y());
    mModifiers = event->modifiers();
    if (event->button() == Qt::LeftButton)
        LeftMouseButton(true);
    else if (event->button() == Qt::RightButton)
        RightMouseButton(true);
}

void CQGL_Basic::mouseReleaseEvent(QMouseEvent *event)
{
    mMouseX = qRound(event->localPos().x());
    mMouseY = qRound(event->localPos().y());
    mModifiers = event->modifiers();
    if (event->button() == Qt::LeftButton)
        LeftMouseButton(false);
    else if (event->button() == Qt::RightButton)
        RightMouseButton(false);
}

void CQGL_Basic::mouseMoveEvent(QMouseEvent *event)
{
    mMouseX = qRound(event->localPos().x());
    mMouseY = qRound(event->localPos().y());
    mModifiers = event->modifiers();
    MouseMove();
}

void CQGL_Basic::wheelEvent(QWheelEvent *event)
{
    MouseWheel(float(event->angleDelta().y()));
    event->accept();
}

void CQGL_Basic::keyPressEvent(QKeyEvent *event)
{
    mModifiers = event->modifiers();
    KeyPress(event->key());
}

void CQGL_Basic::initializeGL()
{
    glShadeModel(GL_SMOOTH);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClearDepth(1.0);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
}

void CQGL_Basic::resizeGL(int width, int height)
{
    // The size is stored at any stage, but Resize waits for full initialisation. The first size
    // only moves the start-up on to EINITSTAGE_WINDOWSIZE.
    GlobalSetWindow(float(width), float(height));
    if (GlobalGetInitStage() == EINITSTAGE_NONE)
        GlobalSetInitStage(EINITSTAGE_WINDOWSIZE);
    else if (GlobalGetInitStage() == EINITSTAGE_INITIALISED)
        Resize();
}

void CQGL_Basic::paintGL()
{
    if (!context() || !context()->isValid()) {
        GlobalDebug("***** OpenGL Context not Valid!", 0);
        return;
    }
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    Draw();
    ++mFramesDrawn;
}
