/*
 * Speaks just enough HTTP to answer a one-line request and turns a "/goto" into signals. A new
 * connection gets a socket owned by the server; readClient waits until a whole line is buffered,
 * HandleRequest chooses the answer, and both senders end in Close. The socket is then released by
 * discardClient or by Close itself. Everything runs on socket signals, so no call waits for a
 * peer, and the "answered" property is the state kept per connection.
 */
#include "CQGL_Http_Daemon.h"

#include "QtConnectIfPresent.h"

#include <QRegularExpression>
#include <QStringList>
#include <QTcpSocket>
#include <QTimer>

#include <cstdio>

namespace {

constexpr const char *kVersionLine = "Velmora Ravave Browser Interface Version 2.0.2";
// Script text that sets a global object `ravave` in the page that runs it. With both values filled
// in it has to fit the 256 bytes of `hello` in HandleRequest, or snprintf cuts it.
constexpr const char *kHelloFormat =
    "var ravave=new Object();ravave['STATUS']='OK'; ravave['RAVAVEAPP']='%s'; ravave['VERSION']='%s';";

// A decimal number; what cannot be read counts as 0.
double Number(const QString &text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? value : 0.0;
}

} // namespace

CQGL_Http_Daemon::CQGL_Http_Daemon(unsigned short port, QObject *parent)
    : QTcpServer(parent)
{
    // Only this computer's browser may steer the program.
    listen(QHostAddress::LocalHost, port);
    // Signals and slots are named by text here, so renaming a slot or changing a parameter type
    // breaks the link without a compile error.
    ConnectIfPresent(this, SIGNAL(SignalLoadKarteExtern(const SAtlasKarte *)), parent,
                     SLOT(SlotLoadKarteExtern(const SAtlasKarte *)));
    ConnectIfPresent(this, SIGNAL(SignalGotoPosition(CG3D_Position<double>)), parent,
                     SLOT(SlotGotoPositionDelayed(CG3D_Position<double>)));
    ConnectIfPresent(this, SIGNAL(SignalSetRavaveTextur(ELandscape)), parent, SLOT(SlotSetRavaveTextur(ELandscape)));
}

void CQGL_Http_Daemon::incomingConnection(qintptr handle)
{
    // The socket is not handed to addPendingConnection, so nextPendingConnection does not return
    // it; the two slots connected here manage it instead.
    auto *socket = new QTcpSocket(this);
    connect(socket, &QTcpSocket::readyRead, this, &CQGL_Http_Daemon::readClient);
    connect(socket, &QTcpSocket::disconnected, this, &CQGL_Http_Daemon::discardClient);
    if (!socket->setSocketDescriptor(handle)) {
        socket->deleteLater();
        return;
    }
    // A peer that never finishes its request line does not keep the connection.
    QTimer::singleShot(mLineTimeoutMs, socket, [socket] { socket->abort(); });
}

void CQGL_Http_Daemon::readClient()
{
    auto *socket = qobject_cast<QTcpSocket *>(sender());
    // readyRead comes again for the header lines after the request line; without this mark they
    // would be handled as further requests.
    if (!socket || socket->property("answered").toBool())
        return;
    if (!socket->canReadLine()) {
        if (socket->bytesAvailable() >= kMaxLineBytes)
            socket->abort();
        return;
    }
    socket->setProperty("answered", true);
    HandleRequest(socket, socket->readLine(kMaxLineBytes + 1));
}

void CQGL_Http_Daemon::discardClient()
{
    // Runs inside a signal of the socket itself, so it must be released later and not deleted on
    // the spot.
    if (auto *socket = qobject_cast<QTcpSocket *>(sender()))
        socket->deleteLater();
}

void CQGL_Http_Daemon::HandleRequest(QTcpSocket *socket, const QByteArray &line)
{
    const int zero = line.indexOf('\0');
    const QString text = QString::fromLatin1(zero < 0 ? line : line.left(zero));
    // "GET /goto?x=1&y=2 HTTP/1.1" splits into "GET", "/goto?x=1&y=2", "HTTP/1.1" and an empty
    // rest; the method is not looked at. A line end alone already makes two parts, so fewer remain
    // only when the line was cut before its first separator.
    const QStringList parts = text.split(QRegularExpression(QStringLiteral("[ \r\n][ \r\n]*")));
    if (parts.size() < 2) {
        SendNoDataToBrowser(socket);
        return;
    }
    const QStringList target = parts[1].split(QLatin1Char('?'));
    const QString command = target[0];
    if (command == QLatin1String("/goto") && target.size() > 1) {
        CG3D_Position<double> position;
        // Items that are not exactly name=value are skipped, and a repeated name takes its last
        // value. Percent escapes are not decoded, so "x=1%2E5" counts as 0.
        for (const QString &item : target[1].split(QLatin1Char('&'))) {
            const QStringList fields = item.split(QLatin1Char('='));
            if (fields.size() != 2)
                continue;
            if (fields[0] == QLatin1String("x"))
                position.x = Number(fields[1]);
            else if (fields[0] == QLatin1String("y"))
                position.y = Number(fields[1]);
            else if (fields[0] == QLatin1String("z"))
                position.z = Number(fields[1]);
        }
        emit SignalSetRavaveTextur(ELANDSCAPE_SATELLITE);
        emit SignalGotoPosition(position);
        SendNoDataToBrowser(socket);
    } else if (command == QLatin1String("/cmd=version")) {
        SendStringsContentType(socket, {kVersionLine});
    } else if (command == QLatin1String("/cmd=hello")) {
        char hello[256];
        std::snprintf(hello, sizeof hello, kHelloFormat, "Velmora Ravave Online", "4.0");
        SendStringsContentType(socket, {hello});
    } else {
        SendNoDataToBrowser(socket);
    }
}

void CQGL_Http_Daemon::SendStringsContentType(QTcpSocket *socket, const std::vector<std::string> &lines)
{
    // No length is sent; the end of the connection marks the end of the body, so the socket has to
    // be closed after writing.
    QByteArray answer = "HTTP/1.0 200 Ok\nContent-Type: text/html;\n\n";
    for (const std::string &line : lines)
        answer += QByteArray::fromStdString(line) + '\n';
    socket->write(answer);
    Close(socket);
}

void CQGL_Http_Daemon::SendNoDataToBrowser(QTcpSocket *socket)
{
    socket->write("HTTP/1.1 204 No Content\n\n");
    Close(socket);
}

void CQGL_Http_Daemon::Close(QTcpSocket *socket)
{
    // Bytes still unsent are written out first; "disconnected" then follows and discardClient
    // releases the socket.
    socket->close();
    // Closed at once: no "disconnected" will come to release it.
    if (socket->state() == QAbstractSocket::UnconnectedState)
        socket->deleteLater();
}
