// A tiny program around SingleApplication for the tests, which need two processes: the
// first start reports its key and socket and prints every file handed to it; a second
// start hands its arguments over and ends inside the constructor.
#include "SingleApplication.h"

#include <cstdio>

int main(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);

    SingleApplication app(arguments, argc, argv);
    QObject::connect(&app, &SingleApplication::signalShowUp, [](const QString &path) {
        std::printf("showup %s\n", path.toLocal8Bit().constData());
        std::fflush(stdout);
    });
    std::printf("key %s\nserver %s\nready\n", SingleApplication::instanceKey().toLocal8Bit().constData(),
                app.serverPath().toLocal8Bit().constData());
    std::fflush(stdout);
    return app.exec();
}
