#pragma once

#include "CPlaceIndex.h"
#include "SNetworkSettings.h"

#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <QPointer>
#include <QSslCertificate>
#include <QSslKey>
#include <QString>
#include <QTcpServer>
#include <QVector>

#include <functional>

class QTcpSocket;

// A loopback stand-in of the globe server and the tile services: version information, town
// segments and the place search from real towns, the user's scenes and server files, material
// files and tiles. One port serves both schemes: a connection whose first byte opens a TLS
// handshake is served through TLS, any other as plain HTTP. Every answer closes its
// connection. Tests can make each route fail in the ways a real server does, and read back
// every request it received.
class CGlobeServer : public QTcpServer
{
    Q_OBJECT
public:
    enum EFault { FAULT_NONE, FAULT_STATUS, FAULT_REDIRECT, FAULT_EMPTY, FAULT_GARBAGE, FAULT_DELAY, FAULT_STALL };
    struct SFault
    {
        EFault mKind = FAULT_NONE;
        int mStatus = 0;     // FAULT_STATUS: 202, 204, 404, 500 ...
        int mDelayMs = 0;    // FAULT_DELAY
    };
    struct SRequestRecord
    {
        QByteArray mLine;     // "GET /path?query HTTP/1.1"
        QByteArray mHeaders;  // the header lines as received
        QByteArray mBody;
        // Requests under way when it arrived, itself included: all of them, and the tiles.
        int mInFlight = 0;
        int mTilesInFlight = 0;
    };
    // Makes the answer of a tile: body and content type; false: 404.
    using TileMaker = std::function<bool(int source, int level, int x, int y, QByteArray *body,
                                         QByteArray *contentType)>;

    explicit CGlobeServer(QObject *parent = nullptr);

    // Serves the folder: "places.tsv", "files/", and the stores "scenes/" and "userfiles/".
    void SetRoot(const QString &root);
    bool Listen(quint16 port = 0);
    // Goes down as a real server does: stops listening and drops the connections it holds,
    // idle ones a client opened ahead of its next request included.
    void Stop();
    // Enables TLS on the same port.
    bool SetTls(const QString &certificatePath, const QString &keyPath);
    void SetTileMaker(TileMaker maker) { mTileMaker = std::move(maker); }
    // A fault for the route with this path ("*" for every route).
    void SetFault(const QByteArray &path, const SFault &fault);

    QVector<SRequestRecord> Requests() const;
    int InFlight() const;
    int TilesInFlight() const;

    // Holds every answer back: written `ms` after its request when positive, kept until
    // ReleaseHeld when negative, written at once for 0 (the default).
    void SetHold(int ms) { mHoldMs = ms; }
    // Writes up to `count` held answers (all for a negative count), oldest first; answers
    // whose client has gone count as done. Returns how many it released.
    int ReleaseHeld(int count = -1);
    int Held() const { return mHeld.size(); }

    // Values of the version reply.
    int mVersion = 3003;
    int mOnline = 1;
    QByteArray mOnlineText = "Der Dienst ist erreichbar.";
    int mCacheTextures = 1;
    int mCacheLines = 1;
    int mCacheMaps = 1;
    QByteArray mOwnHost;  // the host the reply names for maps and tiles; default 127.0.0.1:port
    // The answer of the connection test of the network settings window.
    QByteArray mContestBody = "ITWORKS!";

    CPlaceIndex mPlaces;
    // The satellite service's id and code it accepts: the network settings when it starts
    // listening, so a client whose settings drift is refused.
    SNetworkSettings mSettings;

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    struct SAnswer
    {
        int mStatus = 200;
        QByteArray mBody;
        QByteArray mType = "text/plain";
        QByteArray mLocation;
    };

    // The small help page of both languages.
    static SAnswer HelpPage(bool english);

    void OnData(QTcpSocket *socket);
    void Respond(QTcpSocket *socket, const SRequestRecord &request);
    // The answer leaves (or its client is gone): the request is no longer under way.
    void Finish(bool tile);
    static bool IsTilePath(const QByteArray &path);
    SAnswer Route(const SRequestRecord &request);
    SAnswer Version() const;
    SAnswer Towns(const QUrl &url) const;
    SAnswer Scenes(const QUrl &url, const QByteArray &method, const QByteArray &body);
    SAnswer ServerFiles(const QByteArray &body);
    SAnswer FileOf(const QString &name) const;
    // The map-XML server's signed map list and single-map answers from "mapxml/".
    SAnswer MapXml(const QByteArray &target) const;
    // The map-data service's segment lists, segments and legends from "mapdata/".
    SAnswer MapData(const QUrl &url) const;
    SAnswer Tile(int source, const QString &path, const QUrl &url) const;
    QByteArray SceneList(const QString &owner) const;
    QString OwnerFolder(const QString &owner) const;
    static void Write(QTcpSocket *socket, const SAnswer &answer);

    QString mRoot;
    TileMaker mTileMaker;
    QHash<QByteArray, SFault> mFaults;
    QSslCertificate mCertificate;
    QSslKey mKey;
    mutable QMutex mMutex;
    QVector<SRequestRecord> mRequests;
    int mInFlight = 0;
    int mTilesInFlight = 0;
    int mHoldMs = 0;
    struct SHeld
    {
        QPointer<QTcpSocket> mSocket;
        SAnswer mAnswer;
        bool mTile = false;
    };
    QVector<SHeld> mHeld;
    QHash<QTcpSocket *, QByteArray> mBuffers;
};
