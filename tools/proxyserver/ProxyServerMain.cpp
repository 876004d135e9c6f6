// proxyserver [--port N] [--user NAME] [--map HOST=PORT]...
// A loopback proxy stand-in. The password of --user comes from the environment variable
// PROXYSERVER_PASSWORD, so it never shows in a process list or a log. Prints the port it
// listens on, then serves until it is ended.
#include "CProxyStandIn.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    CProxyStandIn proxy;
    quint16 port = 0;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        const QString &option = args[i];
        const QString &value = args[i + 1];
        if (option == QLatin1String("--port")) {
            port = value.toUShort();
        } else if (option == QLatin1String("--user")) {
            proxy.SetCredentials(value, qEnvironmentVariable("PROXYSERVER_PASSWORD"));
        } else if (option == QLatin1String("--map") && value.contains(QLatin1Char('='))) {
            proxy.MapHost(value.section(QLatin1Char('='), 0, 0),
                          value.section(QLatin1Char('='), 1).toUShort());
        } else {
            std::fprintf(stderr, "usage: proxyserver [--port N] [--user NAME] [--map HOST=PORT]...\n");
            return 2;
        }
    }
    if (!proxy.Listen(port)) {
        std::fprintf(stderr, "proxyserver: cannot listen on 127.0.0.1:%u\n", port);
        return 1;
    }
    std::printf("%u\n", proxy.Port());
    std::fflush(stdout);
    return app.exec();
}
