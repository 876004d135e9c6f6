#pragma once

#include "CG3D_Position.h"
#include "SAtlasKarte.h"
#include "SRavaveParams.h"

#include <QTcpServer>

#include <string>
#include <vector>

class QTcpSocket;

// The local control port of primary-school mode: a web page in a browser on this computer
// asks whether the globe program runs ("/cmd=hello"), which version it is ("/cmd=version"),
// and sends it to a place ("/goto?x=&y=&z=", on the satellite texture). One request line
// per connection, one answer, then the connection is closed. Only the loopback address
// listens; a connection that sends 8 KiB without a line end, or no whole line in time, is
// closed without an answer.
class CQGL_Http_Daemon : public QTcpServer
{
    Q_OBJECT
public:
    static constexpr unsigned short kPort = 12550;
    static constexpr int kMaxLineBytes = 8 * 1024;

    // Listens on 127.0.0.1:port (a port in use leaves it closed, unreported) and connects
    // the signals to the parent's slots of the same purpose when it has them.
    CQGL_Http_Daemon(unsigned short port, QObject *parent);

    // How long a connection may take to send its request line; tests shorten it.
    int mLineTimeoutMs = 10000;

signals:
    void SignalLoadKarteExtern(const SAtlasKarte *karte);
    void SignalGotoPosition(CG3D_Position<double> position);
    void SignalSetRavaveTextur(ELandscape landscape);

protected:
    void incomingConnection(qintptr handle) override;

private slots:
    void readClient();
    void discardClient();

private:
    void HandleRequest(QTcpSocket *socket, const QByteArray &line);
    void SendStringsContentType(QTcpSocket *socket, const std::vector<std::string> &lines);
    void SendNoDataToBrowser(QTcpSocket *socket);
    static void Close(QTcpSocket *socket);
};
