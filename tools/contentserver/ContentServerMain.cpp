// contentserver --root DIR [--port N] [--tls CERT KEY] [--host NAME] [--settings FILE]
// The loopback stand-in of the content server for sample runs: serves DIR (xml/ and
// files/) and prints its base URL, then one line per request it receives, until it is
// ended. With --settings it writes its address ("baseurl") and, with TLS, its certificate
// ("cafile") into the group "contentserver" of the atlas program's settings file.
#include "CContentStandIn.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>

#include <cstdio>

namespace {

int usage()
{
    std::fprintf(stderr, "usage: contentserver --root DIR [--port N] [--tls CERT KEY] [--host NAME] [--settings FILE]\n");
    return 2;
}

// Request line and the two headers that tell the program's requests apart.
QByteArray logLine(const QByteArray &head)
{
    QByteArray line = head.left(head.indexOf("\r\n"));
    for (const QByteArray &each : head.split('\n')) {
        const QByteArray header = each.trimmed();
        if (header.toLower().startsWith("x-license-"))
            line += "  " + header;
    }
    return line;
}

bool writeSettings(const QString &file, const QString &baseUrl, const QString &caFile)
{
    // The program's settings hold proxy passwords: a new file is the owner's alone.
    if (!QFileInfo::exists(file)) {
        QFile created(file);
        if (!created.open(QIODevice::WriteOnly) || !created.setPermissions(QFile::ReadOwner | QFile::WriteOwner))
            return false;
    }
    QSettings settings(file, QSettings::IniFormat);
    settings.setValue(QStringLiteral("contentserver/baseurl"), baseUrl);
    settings.setValue(QStringLiteral("contentserver/cafile"), caFile);
    settings.sync();
    return settings.status() == QSettings::NoError;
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
    QString settingsFile;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        const QString &option = args[i];
        if (option == QLatin1String("--root") && i + 1 < args.size()) {
            root = args[++i];
        } else if (option == QLatin1String("--port") && i + 1 < args.size()) {
            port = args[++i].toUShort();
        } else if (option == QLatin1String("--host") && i + 1 < args.size()) {
            server.SetHostName(args[++i]);
        } else if (option == QLatin1String("--settings") && i + 1 < args.size()) {
            settingsFile = args[++i];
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
    if (!settingsFile.isEmpty()
        && !writeSettings(settingsFile, server.BaseUrl(),
                          certificate.isEmpty() ? QString() : QFileInfo(certificate).absoluteFilePath())) {
        std::fprintf(stderr, "contentserver: cannot write %s\n", qPrintable(settingsFile));
        return 1;
    }
    std::printf("%s\n", qPrintable(server.BaseUrl()));
    std::fflush(stdout);
    QObject::connect(&server, &CContentStandIn::RequestReceived, [](const QByteArray &head) {
        std::printf("%s\n", logLine(head).constData());
        std::fflush(stdout);
    });
    return app.exec();
}
