// relief-snap FILE OUT.png [--size WxH] [--params STRING] [--lang de|en] [--frames N]
//
// Reads a relief file with the relief view's start parameters (or the given string), draws
// N frames into an offscreen frame and writes the last one. The start view's status line
// ("Modell zurückgesetzt") is shown, as after the view's reset button.
#include "Map3dlib.h"

// Qt's OpenGL header serves the two plain GL calls here. GLEW, the engine's loader, stays
// out of this file: Qt's context header undoes its definitions.
#include <QGuiApplication>
#include <QImage>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QStringList>
#include <QSurfaceFormat>

#include <cstdio>

namespace {

int usage()
{
    std::fprintf(stderr,
                 "usage: relief-snap FILE OUT.png [--size WxH] [--params STRING] [--lang de|en] [--frames N]\n");
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QString file, out, params, language = QStringLiteral("de");
    int width = 800, height = 600, frames = 1;
    bool ok = true;
    for (int i = 0; i < args.size() && ok; ++i) {
        const QString &a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == QLatin1String("--size") && hasValue) {
            const QStringList wh = args[++i].split(QLatin1Char('x'));
            ok = wh.size() == 2;
            if (ok) {
                width = wh[0].toInt(&ok);
                if (ok)
                    height = wh[1].toInt(&ok);
            }
            ok = ok && width > 0 && height > 0 && width <= 8192 && height <= 8192;
        } else if (a == QLatin1String("--params") && hasValue) {
            params = args[++i];
        } else if (a == QLatin1String("--lang") && hasValue) {
            language = args[++i];
            ok = language == QLatin1String("de") || language == QLatin1String("en");
        } else if (a == QLatin1String("--frames") && hasValue) {
            frames = args[++i].toInt(&ok);
            ok = ok && frames >= 1;
        } else if (a.startsWith(QLatin1String("--"))) {
            ok = false;
        } else if (file.isEmpty()) {
            file = a;
        } else if (out.isEmpty()) {
            out = a;
        } else {
            ok = false;
        }
    }
    if (!ok || file.isEmpty() || out.isEmpty())
        return usage();

    QSurfaceFormat format;
    format.setVersion(2, 1);
    format.setDepthBufferSize(24);
    QOffscreenSurface surface;
    surface.setFormat(format);
    surface.create();
    QOpenGLContext context;
    context.setFormat(format);
    if (!context.create() || !context.makeCurrent(&surface)) {
        std::fprintf(stderr, "relief-snap: no OpenGL context (run under xvfb-run)\n");
        return 1;
    }
    QOpenGLFramebufferObject frame(width, height, QOpenGLFramebufferObject::CombinedDepthStencil);
    frame.bind();
    glViewport(0, 0, width, height);

    int result = 0;
    {
        NMap3D::Map3dlib relief;
        NMap3D::Map3dlib::InitOpenGL();
        if (params.isEmpty()) {
            const float white[3] = { 1, 1, 1 };
            params = QString::fromStdString(
                NMap3D::Map3dlib::StandardParams(white, language.toStdString(), std::string(), 1.0f));
        }
        if (!relief.ReadMapfile(file.toLocal8Bit().toStdString(), params.toStdString())) {
            std::fprintf(stderr, "relief-snap: cannot read %s\n", qPrintable(file));
            result = 1;
        } else {
            relief.Reset();
            for (int i = 0; i < frames; ++i)
                relief.Draw(width, height);
            glFinish();
            if (!frame.toImage().save(out)) {
                std::fprintf(stderr, "relief-snap: cannot write %s\n", qPrintable(out));
                result = 1;
            }
        }
    }
    frame.release();
    return result;
}
