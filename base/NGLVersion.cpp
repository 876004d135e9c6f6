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

QGLFormat::OpenGLVersionFlags NGLVersion::SupportedVersions()
{
    if (!QGLFormat::hasOpenGL())
        return QGLFormat::OpenGL_Version_None;
    // Qt's query asks the current context; without one it makes a temporary context of its
    // own, which must be possible here. The application's shared context, when there is
    // one, answers the same (it has the default format too) without a context of its own:
    // every context costs the software renderer a start of its threads.
    QOpenGLContext *shared = QOpenGLContext::globalShareContext();
    QOpenGLContext probe;
    QOpenGLContext *context = shared ? shared : &probe;
    if (!shared && !probe.create())
        return QGLFormat::OpenGL_Version_None;
    if (!context->isValid())
        return QGLFormat::OpenGL_Version_None;
    QOffscreenSurface surface;
    surface.setFormat(context->format());
    surface.create();
    if (!surface.isValid())
        return QGLFormat::OpenGL_Version_None;
    if (!shared)
        return QGLFormat::openGLVersionFlags();

    QOpenGLContext *previous = QOpenGLContext::currentContext();
    QSurface *previousSurface = previous ? previous->surface() : nullptr;
    if (!shared->makeCurrent(&surface))
        return QGLFormat::OpenGL_Version_None;
    const QGLFormat::OpenGLVersionFlags flags = QGLFormat::openGLVersionFlags();
    shared->doneCurrent();
    if (previous)
        previous->makeCurrent(previousSurface);
    return flags;
}
