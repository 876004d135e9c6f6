// globe-port-demo [--port N]
// Opens the globe program's local control port (default 12550) on 127.0.0.1 and prints each
// signal a browser request makes it emit, e.g. after
//   curl 'http://127.0.0.1:12550/goto?x=10.5&y=51&z=2000'
#include "CQGL_Http_Daemon.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    unsigned short port = CQGL_Http_Daemon::kPort;
    // The program name counts as an argument, so three entries mean the option plus its value; a
    // bare call keeps kPort, and anything else ends with status 2.
    if (args.size() == 3 && args[1] == QLatin1String("--port")) {
        // toUShort gives 0 for text that is no number or lies above 65535, so "70000" becomes 0.
        port = args[2].toUShort();
    } else if (args.size() != 1) {
        std::fprintf(stderr, "usage: globe-port-demo [--port N]\n");
        return 2;
    }
    // Declared after app, so it is destroyed first, while the application object still exists.
    CQGL_Http_Daemon daemon(port, nullptr);
    if (!daemon.isListening()) {
        std::fprintf(stderr, "globe-port-demo: cannot listen on 127.0.0.1:%u\n", port);
        return 1;
    }
    QObject::connect(&daemon, &CQGL_Http_Daemon::SignalSetRavaveTextur, [](ELandscape landscape) {
        std::printf("SignalSetRavaveTextur %d\n", int(landscape));
        // Piped output is block-buffered; without the flush a reader would not see the line when
        // the signal fires.
        std::fflush(stdout);
    });
    QObject::connect(&daemon, &CQGL_Http_Daemon::SignalGotoPosition, [](CG3D_Position<double> p) {
        // %g keeps six significant digits: 1234567 prints as 1.23457e+06.
        std::printf("SignalGotoPosition %g %g %g\n", p.x, p.y, p.z);
        std::fflush(stdout);
    });
    QObject::connect(&daemon, &CQGL_Http_Daemon::SignalLoadKarteExtern, [](const SAtlasKarte *) {
        std::printf("SignalLoadKarteExtern\n");
        std::fflush(stdout);
    });
    std::printf("127.0.0.1:%u\n", daemon.serverPort());
    std::fflush(stdout);
    return app.exec();
}
