// The floor of the start benchmarks: a program that shows a bare window of the given size with
// the atlas program's process-wide Qt settings, and once the window has painted and the event
// loop has turned once more, writes "shown <width> <height> <processor ms>" to stdout and
// ends (the processor time of the process so far, all its threads).
//
// With "opengl" the window is filled by one empty OpenGL widget, made with the atlas's OpenGL
// settings: what any window holding a map view costs before the program does anything of its
// own (the OpenGL driver loaded for the shared context, the widget's first frame composed).
// With "globe" it is one empty OpenGL widget of the globe program's kind (a double-buffered
// QGLWidget with a depth buffer), which clears its frame: the floor of the globe's start.
//
//   bench_bare_window_shown WIDTH HEIGHT [opengl|globe]
#include <QApplication>
#include <QGLWidget>
#include <QOpenGLWidget>
#include <QSurfaceFormat>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sys/resource.h>
#include <unistd.h>

namespace {

double processCpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (double(usage.ru_utime.tv_sec) + double(usage.ru_stime.tv_sec)) * 1e3
           + (double(usage.ru_utime.tv_usec) + double(usage.ru_stime.tv_usec)) / 1e3;
}

class ClearedGlobeWidget : public QGLWidget
{
public:
    ClearedGlobeWidget() : QGLWidget(globeFormat()) {}

protected:
    void paintGL() override { glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT); }

private:
    static QGLFormat globeFormat()
    {
        QGLFormat format = QGLFormat::defaultFormat();
        format.setDoubleBuffer(true);
        format.setDepth(true);
        return format;
    }
};

class FirstPaint : public QObject
{
public:
    explicit FirstPaint(QWidget *window) : m_window(window) {}

    bool eventFilter(QObject *object, QEvent *event) override
    {
        const bool watched = object == m_window || (object->isWidgetType() && object->parent() == m_window);
        if (watched && event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            const QSize size = m_window->size();
            QTimer::singleShot(0, [size] {
                std::printf("shown %d %d %.1f\n", size.width(), size.height(), processCpuMs());
                std::fflush(stdout);
                _exit(0);
            });
        }
        return false;
    }

private:
    QWidget *m_window;
    bool m_seen = false;
};

// The atlas's OpenGL settings, written out here so that the floor links Qt and nothing else.
void applyOpenGLSettings()
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QCoreApplication::setAttribute(Qt::AA_UseDesktopOpenGL);
    QSurfaceFormat format;
    format.setVersion(1, 0);
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setDepthBufferSize(24);
    QSurfaceFormat::setDefaultFormat(format);
}

} // namespace

int main(int argc, char **argv)
{
    const bool withOpenGL = argc > 3 && std::strcmp(argv[3], "opengl") == 0;
    const bool globe = argc > 3 && std::strcmp(argv[3], "globe") == 0;
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    if (withOpenGL)
        applyOpenGLSettings();
    QApplication::setStyle(QStringLiteral("fusion"));
    QApplication app(argc, argv);
    // The globe's window is its OpenGL widget itself.
    std::unique_ptr<QWidget> window(globe ? static_cast<QWidget *>(new ClearedGlobeWidget) : new QWidget);
    if (withOpenGL) {
        auto *layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(new QOpenGLWidget);
    }
    FirstPaint watch(window.get());
    app.installEventFilter(&watch);
    window->resize(argc > 2 ? std::atoi(argv[1]) : 973, argc > 2 ? std::atoi(argv[2]) : 754);
    window->show();
    return app.exec();
}
