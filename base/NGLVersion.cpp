#include "NGLVersion.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>

QString NGLVersion::HighestVersionText(QGLFormat::OpenGLVersionFlags flags, const QString &from43)
{
    static const struct {
        QGLFormat::OpenGLVersionFlag flag;
        const char *text;
    } versions[] = {
        {QGLFormat::OpenGL_Version_1_1, "1.1"}, {QGLFormat::OpenGL_Version_1_2, "1.2"},
        {QGLFormat::OpenGL_Version_1_3, "1.3"}, {QGLFormat::OpenGL_Version_1_4, "1.4"},
        {QGLFormat::OpenGL_Version_1_5, "1.5"}, {QGLFormat::OpenGL_Version_2_0, "2.0"},
        {QGLFormat::OpenGL_Version_2_1, "2.1"}, {QGLFormat::OpenGL_Version_3_0, "3.0"},
        {QGLFormat::OpenGL_Version_3_1, "3.1"}, {QGLFormat::OpenGL_Version_3_2, "3.2"},
        {QGLFormat::OpenGL_Version_3_3, "3.3"}, {QGLFormat::OpenGL_Version_4_0, "4.0"},
        {QGLFormat::OpenGL_Version_4_1, "4.1"}, {QGLFormat::OpenGL_Version_4_2, "4.2"},
    };
    QString text;
    for (const auto &version : versions) {
        if (flags & version.flag)
            text = QString::fromLatin1(version.text);
    }
    if (flags & QGLFormat::OpenGL_Version_4_3)
        text = from43;
    return text;
}

QGLFormat::OpenGLVersionFlags NGLVersion::SupportedVersions(QOpenGLContext *context)
{
    if (!QGLFormat::hasOpenGL())
        return QGLFormat::OpenGL_Version_None;
    // Qt's query asks the current context, and would make a temporary one where none is
    // current (crashing where none can be made). A context that exists already answers the
    // same, the application's shared one too since it has the default format; only without
    // one is a probe made: every context costs the software renderer a start of its threads.
    QOpenGLContext probe;
    if (!context)
        context = QOpenGLContext::globalShareContext();
    if (!context) {
        probe.create();
        context = &probe;
    }
    if (!context->isValid())
        return QGLFormat::OpenGL_Version_None;
    QOffscreenSurface surface;
    surface.setFormat(context->format());
    surface.create();
    if (!surface.isValid())
        return QGLFormat::OpenGL_Version_None;

    QOpenGLContext *previous = QOpenGLContext::currentContext();
    QSurface *previousSurface = previous ? previous->surface() : nullptr;
    QGLFormat::OpenGLVersionFlags flags = QGLFormat::OpenGL_Version_None;
    if (context->makeCurrent(&surface)) {
        flags = QGLFormat::openGLVersionFlags();
        context->doneCurrent();
    }
    // Also after a failed attempt, which may have released the caller's context.
    if (previous)
        previous->makeCurrent(previousSurface);
    return flags;
}
