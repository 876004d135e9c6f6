// globe-netprobe --server HOST:PORT [--ca PEM] version|towns L X Y|find TEXT|maps ISBN [N]
// Sends one request through the globe's server client and prints what arrived: the version
// text, or the towns of a data message one a line (name, population, country). "maps" asks
// the map-XML server (the same host, over https) for an edition's map list through the
// map-XML client, prints the number of maps, then loads the segment list and segments of the
// first (or the N-th) map into a temporary map-files folder, printing each name as it arrives.
#include "CMapInfoXml.h"
#include "CMapListXml.h"
#include "CQGL_HRZ_MapsXml.h"
#include "CQGL_HRZ_Network.h"
#include "CSegmentList.h"
#include "SNetworkSettings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sstream>
#include <vector>

#include <QCoreApplication>
#include <QStringList>
#include <QTimer>
#include <QtEndian>

#include <cstdio>
#include <cstring>
#include <functional>

namespace {

int usage()
{
    std::fprintf(stderr, "usage: globe-netprobe --server HOST:PORT [--ca PEM] version|towns L X Y|find TEXT|maps ISBN [N]\n");
    return 2;
}

quint32 readInt(const QByteArray &data, int offset)
{
    return qFromLittleEndian<quint32>(data.constData() + offset);
}

// Prints the town records of an "IMSG" message; false when it is none.
bool printTowns(const QByteArray &data)
{
    if (data.size() < 12 || !data.startsWith("IMSG"))
        return false;
    const int count = static_cast<int>(readInt(data, 8));
    int at = 12;
    for (int i = 0; i < count && at + 32 <= data.size(); ++i) {
        const quint32 population = readInt(data, at + 16);
        const int length = static_cast<int>(readInt(data, at + 20));
        if (length < 0 || at + 32 + length > data.size())
            return false;
        const QString name = QString::fromLatin1(data.constData() + at + 32, length);
        std::printf("%s\t%u\t%.2s\n", name.toUtf8().constData(), population, data.constData() + at + 28);
        at += 32 + length;
    }
    return true;
}

// The map list of an edition, then the segments of its map `number` (from 1), stored under `folder`.
void loadMap(CQGL_HRZ_MapsXml &maps, const std::string &server, const QString &folder, size_t number,
             const std::function<void(int)> &done)
{
    QObject::connect(&maps, &CQGL_HRZ_MapsXml::SignalMapXmlRead, [&maps, server, folder, number, done](QByteArray *data) {
        CXml document;
        const std::string path = QDir(folder).filePath(QStringLiteral("maplist.xml")).toStdString();
        const bool read = CMapListXml::StoreAndRead(document, path, data->constData(), unsigned(data->size()));
        delete data;
        std::vector<CMapInfoXml> list;
        if (read)
            CMapListXml::GetMapInfoXml(document, list);
        std::printf("maps: %zu\n", list.size());
        if (number < 1 || number > list.size() || !maps.GetSeglist(server.c_str(), list[number - 1].mKmzName.c_str(), true))
            done(1);
    });
    QObject::connect(&maps, &CQGL_HRZ_MapsXml::SignalSegListRead, [&maps, folder, done](QByteArray *data) {
        std::istringstream in(data->toStdString());
        delete data;
        CSegmentList list;
        list.Read(in);
        std::printf("map %s: %zu segments\n", maps.mMapName.c_str(), list.mFiles.size());
        maps.mMapSegDeque.assign(list.mFiles.begin(), list.mFiles.end());
        maps.NewSegList();
        if (!maps.TestSegDeque())
            done(0);
    });
    QObject::connect(&maps, &CQGL_HRZ_MapsXml::SignalSegmentRead,
                     [&maps, folder, done](QByteArray *data, const std::string &name) {
                         QFile file(QDir(folder).filePath(QString::fromStdString(name)));
                         const bool stored = file.open(QIODevice::WriteOnly) && file.write(*data) == data->size();
                         std::printf("%s %d bytes%s\n", name.c_str(), int(data->size()), stored ? "" : " (not stored)");
                         delete data;
                         if (!maps.TestSegDeque())
                             done(0);
                     });
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QString server;
    QString ca;
    while (args.size() >= 2 && args[0].startsWith(QLatin1String("--"))) {
        if (args[0] == QLatin1String("--server"))
            server = args[1];
        else if (args[0] == QLatin1String("--ca"))
            ca = args[1];
        else
            return usage();
        args = args.mid(2);
    }
    if (server.isEmpty() || args.isEmpty())
        return usage();
    if (!AddCaCertificates(ca.toStdString()))
        return 1;

    CQGL_HRZ_Network client;
    client.ConnectToServer(server.toStdString(), "");
    QTemporaryDir folder;
    CQGL_HRZ_MapsXml maps;
    int status = 1;
    const auto done = [&](int result) {
        status = result;
        app.quit();
    };
    QObject::connect(&client, &CQGL_HRZ_Network::SignalVersionInfo, [&](QByteArray *data) {
        std::fwrite(data->constData(), 1, static_cast<std::size_t>(data->size()), stdout);
        delete data;
        done(0);
    });
    QObject::connect(&client, &CQGL_HRZ_Network::SignalSegmentData, [&](QByteArray *data, CSegment &) {
        const bool ok = printTowns(*data);
        delete data;
        done(ok ? 0 : 1);
    });
    QObject::connect(&client, &CQGL_HRZ_Network::SignalTownSearchData, [&](QByteArray *data) {
        const bool ok = printTowns(*data);
        delete data;
        done(ok ? 0 : 1);
    });

    const QString command = args[0];
    if (command == QLatin1String("version") && args.size() == 1) {
        client.ReceiveVersionInfo();
    } else if (command == QLatin1String("towns") && args.size() == 4) {
        CSegment segment(args[2].toInt(), args[3].toInt(), args[1].toInt(), 0);
        client.RequestTownSegment(&segment, ELANGUAGE_GERMAN);
    } else if (command == QLatin1String("find") && args.size() == 2) {
        client.ReceiveTownSearchAnswer(args[1].toUtf8().constData());
    } else if (command == QLatin1String("maps") && (args.size() == 2 || args.size() == 3)) {
        GlobalNetworkSettings().mMapXmlServer = server.toStdString();
        std::printf("map files: %s\n", qPrintable(folder.path()));
        loadMap(maps, server.toStdString(), folder.path(), args.size() == 3 ? args[2].toUInt() : 1u, done);
        maps.GetMaplistXml(args[1].toStdString());
    } else {
        return usage();
    }
    // A failed request delivers nothing: give up after ten seconds.
    QTimer::singleShot(10000, &app, [&]() {
        std::fprintf(stderr, "globe-netprobe: no answer\n");
        done(1);
    });
    app.exec();
    return status;
}
