/*
 * Asks Qt for the default frame buffer afresh on each call and stores nothing.
 */
#include "GlWindowFramebuffer.h"

#include <QOpenGLContext>

unsigned GlWindowFramebuffer()
{
    const QOpenGLContext *context = QOpenGLContext::currentContext();
    return context ? context->defaultFramebufferObject() : 0;
}
