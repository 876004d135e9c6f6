// The floor of the start benchmark: a program that shows a bare window of the given size with
// the atlas program's process-wide Qt settings, and once the window has painted and the event
// loop has turned once more, writes "shown <width> <height>" to stdout and ends.
//
//   bench_bare_window_shown WIDTH HEIGHT
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

class FirstPaint : public QObject
{
public:
    explicit FirstPaint(QWidget *window) : m_window(window) {}

    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (object == m_window && event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            const QSize size = m_window->size();
            QTimer::singleShot(0, [size] {
                std::printf("shown %d %d\n", size.width(), size.height());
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

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QApplication::setStyle(QStringLiteral("fusion"));
    QApplication app(argc, argv);
    QWidget window;
    FirstPaint watch(&window);
    app.installEventFilter(&watch);
    window.resize(argc > 2 ? std::atoi(argv[1]) : 973, argc > 2 ? std::atoi(argv[2]) : 754);
    window.show();
    return app.exec();
}
