// Shows one face of the globe's in-view interface as the program would draw it: the
// description is read with its tableaux and fonts, the face is activated and laid out for
// the window size, and the drawing is read back from an off-screen frame buffer.
#include "CG3DGlobals.h"
#include "CG3DReslistInterface.h"
#include "GlobalMetrics.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QTextStream>

#include <GL/gl.h>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    if (args.size() != 6) {
        err << "usage: interface-demo <description> <width> <height> <face> <out.png>" << Qt::endl;
        return 2;
    }
    const QString description = args.at(1);
    const int width = args.at(2).toInt();
    const int height = args.at(3).toInt();
    if (!QFileInfo(description).isFile() || width < 1 || height < 1) {
        err << "interface-demo: needs a description file and a window size" << Qt::endl;
        return 2;
    }
    // The 2x description is laid out in device pixels of a display with twice the density.
    SetGlobalRetinaScaleFactor(QFileInfo(description).dir().dirName() == QLatin1String("Resource2x") ? 2.0f : 1.0f);

    QOffscreenSurface surface;
    surface.create();
    QOpenGLContext context;
    if (!context.create() || !context.makeCurrent(&surface)) {
        err << "interface-demo: no OpenGL context" << Qt::endl;
        return 1;
    }
    QOpenGLFramebufferObject frame(width, height);
    frame.bind();
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, width, 0, height, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glClearColor(0.02f, 0.1f, 0.2f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);

    CG3DGlobals globals;
    globals.mWindowWidth = width;
    globals.mWindowHeight = height;
    CG3DReslistInterface interface;
    const QByteArray path = QFile::encodeName(description);
    interface.Init(path.constData(), &globals);
    const QByteArray face = args.at(4).toLatin1();
    interface.SendCommandConst(EG3DcomActivateKnot, face.constData());
    SG3DcomData found;
    found.mName = face.toStdString();
    if (!interface.SendCommand(EG3DcomSearchChild, &found)) {
        err << "interface-demo: the description has no group " << args.at(4) << Qt::endl;
        return 1;
    }
    interface.SendCommand(EG3DcomAdjust, nullptr);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    interface.SendCommand(EG3DcomDraw, nullptr);
    glFinish();
    if (!frame.toImage().save(args.at(5))) {
        err << "interface-demo: cannot write " << args.at(5) << Qt::endl;
        return 1;
    }
    return 0;
}
