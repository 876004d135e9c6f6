// contentserver --root DIR [--port N] [--tls CERT KEY] [--host NAME]
// The loopback stand-in of the content server for sample runs: serves DIR (xml/ and
// files/) and prints its base URL, then serves until it is ended.
#include "CContentStandIn.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

namespace {

int usage()
{
    std::fprintf(stderr, "usage: contentserver --root DIR [--port N] [--tls CERT KEY] [--host NAME]\n");
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    CContentStandIn server;
    quint16 port = 0;
    QString root;
    QString certificate;
    QString key;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        const QString &option = args[i];
        if (option == QLatin1String("--root") && i + 1 < args.size()) {
            root = args[++i];
        } else if (option == QLatin1String("--port") && i + 1 < args.size()) {
            port = args[++i].toUShort();
        } else if (option == QLatin1String("--host") && i + 1 < args.size()) {
            server.SetHostName(args[++i]);
        } else if (option == QLatin1String("--tls") && i + 2 < args.size()) {
            certificate = args[++i];
            key = args[++i];
        } else {
            return usage();
        }
    }
    if (root.isEmpty())
        return usage();
    server.SetRoot(root);
    const bool listening = certificate.isEmpty() ? server.Listen(port) : server.ListenTls(certificate, key, port);
    if (!listening) {
        std::fprintf(stderr, "contentserver: cannot listen on 127.0.0.1:%u\n", port);
        return 1;
    }
    std::printf("%s\n", qPrintable(server.BaseUrl()));
    std::fflush(stdout);
    return app.exec();
}
