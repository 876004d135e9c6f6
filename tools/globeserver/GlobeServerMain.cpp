// globeserver --root DIR [--port N] [--tls CERT KEY] [--name HOST[:PORT]] [--marble DIR] [--geodata DIR]
//             [--hold MS] [--cache-versions TEXTURES,LINES,MAPS]
// Serves the globe server's routes and the tile services on 127.0.0.1 from a sample server
// folder, plain HTTP and TLS on one port, and prints "127.0.0.1:PORT" once it listens, then each
// request line it receives. Tiles are made from the globe data below --marble (default
// /usr/share/marble/data), the physical world map of the sample atlas ("physical.jpg" in the
// root, when there) and the country borders of the world-atlas shapes below --geodata
// (default: what the bootstrap installs).
// --name is the host its version reply names for maps and tiles (default 127.0.0.1:PORT),
// e.g. a name of its certificate that the client's host table maps to the loopback address.
// --hold writes every answer MS milliseconds after its request, so requests pile up as over a
// slow line; each logged request line then ends with the requests under way when it came,
// itself included ("in flight N, tiles M").
// --cache-versions is what its version reply announces as the versions of the tile imagery, the
// line data and the atlas-map files (default 1,1,1): a higher one makes the globe throw away
// the caches it filled from an older server.
#include "CGlobeServer.h"
#include "CTileMaker.h"
#include "SampleInputs.h"
#include "TopoJsonReader.h"

#include <QCoreApplication>
#include <QTimer>
#include <QDir>
#include <QImage>
#include <QStringList>

#include <cstdio>

namespace {

int usage()
{
    std::fprintf(stderr, "usage: globeserver --root DIR [--port N] [--tls CERT KEY] [--name HOST[:PORT]] "
                         "[--marble DIR] [--geodata DIR] [--hold MS] [--cache-versions T,L,M]\n");
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QString root;
    QString certificate;
    QString key;
    QString name;
    QString marble = SampleInputs::defaultMarbleFolder();
    QString geodata = SampleInputs::defaultGeodataFolder();
    quint16 port = 0;
    int holdMs = 0;
    QList<int> cacheVersions = {1, 1, 1};
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--root") && i + 1 < args.size()) {
            root = args[++i];
        } else if (args[i] == QLatin1String("--port") && i + 1 < args.size()) {
            port = args[++i].toUShort();
        } else if (args[i] == QLatin1String("--marble") && i + 1 < args.size()) {
            marble = args[++i];
        } else if (args[i] == QLatin1String("--geodata") && i + 1 < args.size()) {
            geodata = args[++i];
        } else if (args[i] == QLatin1String("--name") && i + 1 < args.size()) {
            name = args[++i];
        } else if (args[i] == QLatin1String("--hold") && i + 1 < args.size()) {
            bool number = false;
            holdMs = args[++i].toInt(&number);
            if (!number || holdMs < 0)
                return usage();
        } else if (args[i] == QLatin1String("--cache-versions") && i + 1 < args.size()) {
            const QStringList numbers = args[++i].split(QLatin1Char(','));
            cacheVersions.clear();
            for (const QString &text : numbers) {
                bool number = false;
                cacheVersions << text.toInt(&number);
                if (!number || cacheVersions.last() < 0)
                    return usage();
            }
            if (cacheVersions.size() != 3)
                return usage();
        } else if (args[i] == QLatin1String("--tls") && i + 2 < args.size()) {
            certificate = args[++i];
            key = args[++i];
        } else {
            return usage();
        }
    }
    if (root.isEmpty())
        return usage();

    CTileMaker tiles;
    QString error;
    if (!tiles.Load(marble, &error)) {
        std::fprintf(stderr, "globeserver: %s\n", qPrintable(error));
        return 1;
    }
    // Land borders are the arcs two countries share; an arc used once is coast.
    TopoJsonReader shapes;
    if (!shapes.read(SampleInputs(geodata, marble, QString()).countries50m())) {
        std::fprintf(stderr, "globeserver: %s\n", qPrintable(shapes.errorString()));
        return 1;
    }
    const Topology &topology = shapes.topology();
    const QVector<int> uses = topology.arcUseCounts(topology.objects.value(QStringLiteral("countries")));
    QVector<QVector<QPointF>> borders;
    for (int arc = 0; arc < uses.size() && arc < topology.arcs.size(); ++arc)
        if (uses[arc] >= 2)
            borders.push_back(topology.arcs[arc]);
    tiles.SetBorders(borders);
    const QImage physical(QDir(root).filePath(QStringLiteral("physical.jpg")));
    if (!physical.isNull())
        tiles.SetPhysicalMap(physical);

    CGlobeServer server;
    server.SetRoot(root);
    server.SetHold(holdMs);
    server.mCacheTextures = cacheVersions[0];
    server.mCacheLines = cacheVersions[1];
    server.mCacheMaps = cacheVersions[2];
    server.SetTileMaker([&tiles](int source, int level, int x, int y, QByteArray *body, QByteArray *type) {
        return tiles.Make(source, level, x, y, body, type);
    });
    if (!certificate.isEmpty() && !server.SetTls(certificate, key)) {
        std::fprintf(stderr, "globeserver: cannot read the certificate or key\n");
        return 1;
    }
    if (!server.Listen(port)) {
        std::fprintf(stderr, "globeserver: cannot listen on 127.0.0.1:%u\n", port);
        return 1;
    }
    if (!name.isEmpty()) {
        // Without a port the name stands for the port it listens on.
        server.mOwnHost = name.toLatin1();
        if (!name.contains(QLatin1Char(':')))
            server.mOwnHost += ':' + QByteArray::number(server.serverPort());
    }
    std::printf("127.0.0.1:%u\n", server.serverPort());
    std::fflush(stdout);
    // After the address, every request line as it arrives: the run's request log.
    int logged = 0;
    QTimer logTimer;
    QObject::connect(&logTimer, &QTimer::timeout, [&server, &logged, holdMs] {
        const QVector<CGlobeServer::SRequestRecord> requests = server.Requests();
        for (; logged < requests.size(); ++logged) {
            const CGlobeServer::SRequestRecord &request = requests[logged];
            if (holdMs > 0)
                std::printf("%s\tin flight %d, tiles %d\n", request.mLine.constData(), request.mInFlight,
                            request.mTilesInFlight);
            else
                std::printf("%s\n", request.mLine.constData());
        }
        std::fflush(stdout);
    });
    logTimer.start(100);
    return app.exec();
}
