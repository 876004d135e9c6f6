#include "OpenGLWidget.h"

#include <QOpenGLContext>

OpenGLWidget::OpenGLWidget(QWidget *parent, Qt::WindowFlags flags)
    : QOpenGLWidget(parent, flags)
{
}

OpenGLWidget::~OpenGLWidget()
{
    // The context goes in the base class's destructor, when this part of the widget is gone.
    if (QOpenGLContext *gl = context())
        disconnect(gl, nullptr, this, nullptr);
    makeCurrent();
    delete m_renderer;
    doneCurrent();
}

void OpenGLWidget::setRenderer(QObject *renderer)
{
    if (renderer == m_renderer)
        return;
    delete m_renderer;
    m_renderer = renderer;
}

void OpenGLWidget::initializeGL()
{
    connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, &OpenGLWidget::slotAboutToBeDestroyed,
            Qt::DirectConnection);
    QOpenGLWidget::initializeGL();
}
