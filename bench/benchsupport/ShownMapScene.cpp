#include "ShownMapScene.h"

#include "MapViewDemo.h"
#include "ViewScene2.h"

#include <QCoreApplication>
#include <QEvent>
#include <QOpenGLWidget>
#include <QSet>

#include <GL/gl.h>

#include <vector>

namespace {

// Counts the paint events that reach a widget.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(int *count) : m_count(count) {}
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++*m_count;
        return false;
    }

private:
    int *m_count;
};

} // namespace

ShownMapScene::ShownMapScene(int width, int height, ViewScene2 *mapScene)
    : view(makeMapView())
    , scene(mapScene ? mapScene : new ViewScene2(QStringLiteral("ViewObject1"), nullptr))
    , m_paintCounter(new PaintCounter(&m_paints))
{
    scene->setParent(view.get());
    view->resize(width, height);
    scene->setSceneRect(0, 0, width, height);
    view->setScene(scene);
    view->viewport()->installEventFilter(m_paintCounter.get());
    view->show();
}

ShownMapScene::~ShownMapScene() = default;

void ShownMapScene::open(const QStringList &files, float zoom)
{
    scene->setFileNameList(files, true);
    scene->update();
    fill();
    scene->moveZoom(zoom);
    scene->update();
    fill();
}

int ShownMapScene::fill()
{
    int passes = 0;
    do {
        QCoreApplication::processEvents();
        ++passes;
    } while (!hasSettled(scene) && passes < 100000);
    return passes;
}

bool ShownMapScene::repaint()
{
    const int before = m_paints;
    view->viewport()->update();
    // The update waits as a posted request to the window; sending it paints and composes
    // the window at once.
    QCoreApplication::sendPostedEvents(view->window(), QEvent::UpdateRequest);
    auto *gl = static_cast<QOpenGLWidget *>(view->viewport());
    gl->makeCurrent();
    glFinish();
    gl->doneCurrent();
    return m_paints > before;
}

bool ShownMapScene::showsMap()
{
    if (!repaint())
        return false;
    auto *gl = static_cast<QOpenGLWidget *>(view->viewport());
    const qreal ratio = gl->devicePixelRatioF();
    const int side = 64;
    std::vector<GLubyte> pixels(side * side * 4);
    gl->makeCurrent(); // binds the framebuffer the view was painted into
    glReadPixels(int(gl->width() * ratio / 2), int(gl->height() * ratio / 2), side, side, GL_RGBA,
                 GL_UNSIGNED_BYTE, pixels.data());
    gl->doneCurrent();
    QSet<quint32> colours;
    for (int i = 0; i < side * side; ++i)
        colours.insert(quint32(pixels[4 * i]) << 16 | quint32(pixels[4 * i + 1]) << 8 | pixels[4 * i + 2]);
    // A background is one colour; every map picture the benchmarks use has many.
    return colours.size() > 16;
}
