#pragma once

#include "CQGL_HRZ_NetworkTool.h"
#include "CSegment.h"
#include "CStr.h"
#include "ENetDataType.h"
#include "SFileLoadInfo.h"
#include "SOsmTile.h"

#include <QObject>

#include <list>
#include <map>
#include <string>

#include <QAuthenticator>
class QNetworkAccessManager;
#include <QNetworkProxy>
class QNetworkReply;
class QTimer;
struct SServerFileHeader;

// The globe program's client of its servers and of the tile services. It sends each kind of
// request, remembers the pending reply by kind, and when the reply has finished hands the
// whole body to the one signal its kind names; a tile request that brings no tile says so by
// a signal of its own. It interprets no answer itself. Each signal
// carries a newly allocated body that the receiver frees, except the tile signal's, which
// the client frees when the signal returns (receivers copy what they keep).
class CQGL_HRZ_Network : public QObject
{
    Q_OBJECT
public:
    struct SOsmTileResponse
    {
        QNetworkReply *mRecId = nullptr;
        SOsmTile mTile;
        int mTime = 0;
    };
    struct SRecSegment
    {
        QNetworkReply *mRecId = nullptr;
        CSegment mSegment;
    };
    struct SRecFile
    {
        QNetworkReply *mRecId = nullptr;
        std::string mKey;
        std::string mName;
        ENetDataType mType = ENETDATA_SZENE;
    };

    // Connects the program signals to the slots of the same names of `parent` when it has
    // them (the main widget); other receivers connect themselves.
    explicit CQGL_HRZ_Network(QObject *parent = nullptr);

    void ConnectToServer(const std::string &host, const std::string &port);
    // Aborts the running tile requests silently; segment and file requests stay.
    void CancelRequests();
    // Forgets the pending town segments; their late answers are read and dropped.
    void ClearSegList();
    int ReceiveSegListSize() const;
    static void ClearResponseSet(bool force);
    // A tile in the response set is not requested again until the set is emptied. The
    // program puts no tile in it, so every tile is requested; a caller may.
    static void AddToResponseSet(const SOsmTile &tile);
    static int ResponseSetSize();

    void ReceiveVersionInfo();
    // Looks every `intervalMs` whether the globe server can still be reached, when nothing
    // has come from it for that long: one small request (the version request while its
    // answer is missing), so that a server that goes away from an idle globe is noticed, and
    // so is its return. One client of the program watches; a second call changes the interval.
    void WatchServer(int intervalMs);
    void RequestTownSegment(CSegment *segment, ELanguage language);
    void ReceiveTownSearchAnswer(const char *text);
    void ReceiveSzeneList(const char *owner, bool publisher);
    void ReceiveSzeneXml(const char *owner, const char *name);
    void DeleteSzene(const char *owner, const char *name);
    void PostSzeneData(const char *data, int length);
    void PostSaveFile(SServerFileHeader *header, const char *data, int length, ENetDataType type);
    void PostLoadFile(SServerFileHeader *header, ENetDataType type);
    void RequestMaterialFile(const char *name);
    // False for a source without a tile path (nothing is sent).
    bool ReceiveOsmTile(SOsmTile tile);

    // The path and query of the last tile request, the application code shown as "***".
    const std::string &LastTilePath() const { return mLastTilePath; }
    int PendingTiles() const { return static_cast<int>(mTileTable.size()); }
    int PendingFiles() const { return static_cast<int>(mFileTable.size()); }
    // The globe server's address as the user configured it (host, and port when one is set).
    QString ServerAddress() const;

    bool mFileListReceived = false;
    bool mVersionInfoLoaded = false;

signals:
    void SignalSegmentData(QByteArray *data, CSegment &segment);
    // A town segment's request ended without an answer (no connection, an error status).
    void SignalSegmentFailed(const CSegment &segment);
    // The globe server cannot be reached: the version request failed (no connection, an
    // error status), or a later request to it found no connection (refused, host gone,
    // timed out) while no version request was under way. Nothing that waits for the
    // server's answers will get one. A server that answers with an error status is there and
    // is not meant.
    void SignalServerUnreachable();
    // A request to the globe server got its answer; emitted after the answer is delivered.
    void SignalServerReachable();
    void SignalFileData(QByteArray *data, std::string name, ENetDataType type);
    void SignalVersionInfo(QByteArray *data);
    void SignalMaterialReceived(QByteArray *data);
    void SignalOsmTileReceived(QByteArray *data, const SOsmTile &tile, EContentType type, int time);
    // A tile request ended without a tile to hand over: an error status (404: the service
    // has no such tile), an answer of a status that carries none (202), or no answer at all
    // (`status` 0: no connection). Whoever counts the requests under way counts this one as
    // ended. Requests aborted by CancelRequests end silently.
    void SignalOsmTileFailed(const SOsmTile &tile, int status);
    void SignalTownSearchData(QByteArray *data);
    // The place search got no answer: `status` is the server's HTTP status, 0 when no
    // connection came about.
    void SignalTownSearchFailed(int status);
    // A map file and a ground height of the server. No request of this client asks for
    // either, so neither is emitted; the main widget listens all the same.
    void SignalMapFile(SFileLoadInfo info);
    void SignalHeight(QByteArray *data);

public slots:
    void SlotRequestFinished(QNetworkReply *reply);
    void SlotProxyAuthenticationRequired(const QNetworkProxy &proxy, QAuthenticator *authenticator);

private:
    std::string GlobeHost() const;
    bool ToGlobeServer(QNetworkReply *reply) const;
    void CheckServer();
    void RememberFile(QNetworkReply *reply, std::string key, std::string name, ENetDataType type);
    bool Deliver(QNetworkReply *reply);
    void DeliverTile(QNetworkReply *reply, const SOsmTileResponse &entry, EContentType type);
    void Forget(QNetworkReply *reply);
    static void TraceFailure(QNetworkReply *reply, const SOsmTileResponse *tile);

    QNetworkAccessManager *mManager = nullptr;
    CQGL_HRZ_NetworkTool mServerTool;
    CQGL_HRZ_NetworkTool mTileTool;
    bool mConnected = false;
    bool mTileHostSet = false;
    QNetworkReply *mSearchReply = nullptr;
    QNetworkReply *mVersionReply = nullptr;
    QNetworkReply *mMaterialReply = nullptr;
    QNetworkReply *mCheckReply = nullptr;
    QTimer *mWatchTimer = nullptr;
    int mWatchIntervalMs = 0;
    std::map<QNetworkReply *, SOsmTileResponse> mTileTable;
    std::list<SRecSegment> mSegmentTable;
    std::list<SRecFile> mFileTable;
    std::string mLastTilePath;
    QMetaObject::Connection mFinishedConnection;
};
