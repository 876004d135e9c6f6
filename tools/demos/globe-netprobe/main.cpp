// globe-netprobe --server HOST:PORT [--ca PEM] version|towns L X Y|find TEXT
// Sends one request through the globe's server client and prints what arrived: the version
// text, or the towns of a data message one a line (name, population, country).
#include "CQGL_HRZ_Network.h"
#include "SNetworkSettings.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTimer>
#include <QtEndian>

#include <cstdio>
#include <cstring>

namespace {

int usage()
{
    std::fprintf(stderr, "usage: globe-netprobe --server HOST:PORT [--ca PEM] version|towns L X Y|find TEXT\n");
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
