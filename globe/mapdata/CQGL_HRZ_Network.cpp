/*
 * Sends the globe's requests for town segments, town searches, scenes, files, materials, version
 * information and map tiles, and passes the answers on as signals. Each request leaves its reply
 * pointer in a handle or a table. SlotRequestFinished hands the finished reply to Deliver, which
 * finds the request by that pointer, and then has Forget remove every trace of it before the reply
 * is deleted. ConnectToServer has to come first, as it connects the manager to that slot. A
 * single-shot timer checks the globe server when no client has finished a request to it for a
 * while.
 */
#include "CQGL_HRZ_Network.h"

#include "CAnsiString.h"
#include "COsmApi.h"
#include "CUrlTool.h"
#include "GlobalStartState.h"
#include "GlobalTime.h"
#include "QtConnectIfPresent.h"
#include "SGlobalVars.h"
#include "SNetworkSettings.h"
#include "SProxyConf.h"
#include "SServerFileHeader.h"
#include "TraceHooks.h"

#include <QElapsedTimer>
#include <QMetaObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

#include <algorithm>
#include <set>
#include <sstream>

namespace {

const char *const kVersionScript = "version41.pl";
// The server's connection test: a small page that every globe server has.
const char *const kCheckPath = "/cgi-bin/contest.pl";
// Serves tile sources 1 and 3 to 6; source 0 goes to the satellite server and source 2 to a script
// of its own.
const char *const kTileScript = "/cgi-bin/VurareTileCache.pl";

// The response set and the tile-request counter, shared by every client of the process.
// No key is ever added, so every tile is requested; the set is emptied as the queue asks.
std::set<SOsmTile> &responseSet()
{
    // Built on first use, so it exists however early in the program a client asks for it.
    static std::set<SOsmTile> keys;
    return keys;
}
// Runs up to 1000; the next tile request sets it back to 0 and empties the response set.
int gTileRequests = 0;

// When the last request to the globe server ended, through any client of the process: the
// watching client asks only when none of them has heard from the server for a while.
QElapsedTimer &lastServerContact()
{
    // Not valid until the first request to the globe server has ended, which CheckServer treats as
    // a full interval of silence.
    static QElapsedTimer clock;
    return clock;
}

// Failures that say nothing answered: not an error status of a server that is there, and
// not a request the program aborted itself.
bool noConnection(QNetworkReply::NetworkError error)
{
    // Listed one by one, so that statuses such as "not found" and an aborted request fall to the
    // default and do not report the server as gone.
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TimeoutError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
        return true;
    default:
        return false;
    }
}

std::string encoded(const char *value)
{
    return CUrlTool::EncodeURLValue(value ? value : "");
}

std::string encodedName(const char *name)
{
    // Scene names are first turned into the program's code string and then URL-encoded. Loading
    // and deleting both use this, so that they name a scene in the same way.
    std::string code;
    CAnsiString::MakeCodeString(name ? name : "", &code);
    return encoded(code.c_str());
}

} // namespace

// Both tools share one manager, so one finished signal covers all requests, while each tool keeps
// its own host and port. A tile request can therefore change its host without moving the server
// address.
CQGL_HRZ_Network::CQGL_HRZ_Network(QObject *parent)
    : QObject(parent)
    , mManager(new QNetworkAccessManager(this))
    , mServerTool(mManager)
    , mTileTool(mManager)
{
    ConnectIfPresent(this, SIGNAL(SignalSegmentData(QByteArray *, CSegment &)), parent,
                     SLOT(SlotNetSegment(QByteArray *, CSegment &)));
    ConnectIfPresent(this, SIGNAL(SignalSegmentFailed(CSegment)), parent, SLOT(SlotNetSegmentFailed(CSegment)));
    ConnectIfPresent(this, SIGNAL(SignalServerUnreachable()), parent, SLOT(SlotServerUnreachable()));
    ConnectIfPresent(this, SIGNAL(SignalServerReachable()), parent, SLOT(SlotServerReachable()));
    ConnectIfPresent(this, SIGNAL(SignalFileData(QByteArray *, std::string, ENetDataType)), parent,
                     SLOT(SlotNetFileData(QByteArray *, std::string, ENetDataType)));
    ConnectIfPresent(this, SIGNAL(SignalVersionInfo(QByteArray *)), parent,
                     SLOT(SlotVersionInfo(QByteArray *)));
    ConnectIfPresent(this, SIGNAL(SignalMaterialReceived(QByteArray *)), parent,
                     SLOT(SlotMaterialReceived(QByteArray *)));
    ConnectIfPresent(this,
                     SIGNAL(SignalOsmTileReceived(QByteArray *, const SOsmTile &, EContentType, int)),
                     parent, SLOT(SlotOsmTileReceived(QByteArray *, const SOsmTile &, EContentType, int)));
}

void CQGL_HRZ_Network::ConnectToServer(const std::string &host, const std::string &port)
{
    // The connection is made once. A later call changes only the address; a second connection
    // would run SlotRequestFinished twice for each reply.
    if (!mFinishedConnection) {
        mFinishedConnection = connect(mManager, &QNetworkAccessManager::finished, this,
                                      &CQGL_HRZ_Network::SlotRequestFinished);
        connect(mManager, &QNetworkAccessManager::proxyAuthenticationRequired, this,
                &CQGL_HRZ_Network::SlotProxyAuthenticationRequired);
    }
    mServerTool.mHost = QString::fromStdString(host);
    // An empty port leaves the port settings as they are.
    if (!port.empty()) {
        mServerTool.mPort = QString::fromStdString(port);
        mServerTool.mNoPort = false;
    }
    mConnected = true;
}

QString CQGL_HRZ_Network::ServerAddress() const
{
    // Gives "host:8080" when a port is in use, else the host alone.
    return mServerTool.mNoPort || mServerTool.mPort.isEmpty() ? mServerTool.mHost
                                                              : mServerTool.mHost + ':' + mServerTool.mPort;
}

void CQGL_HRZ_Network::CancelRequests()
{
    // Abort emits finished at once; empty the table first so those answers find no entry.
    std::map<QNetworkReply *, SOsmTileResponse> running;
    // The swap also protects the loop: each abort runs Forget, which erases from mTileTable, and
    // erasing the entry being visited would invalidate the iterator. Only tiles are aborted; other
    // requests run on.
    running.swap(mTileTable);
    for (auto &entry : running)
        entry.first->abort();
}

void CQGL_HRZ_Network::ClearSegList()
{
    // The requests are not aborted. Their answers find no entry any more, so Deliver emits neither
    // segment signal for them.
    mSegmentTable.clear();
}

int CQGL_HRZ_Network::ReceiveSegListSize() const
{
    return static_cast<int>(mSegmentTable.size());
}

void CQGL_HRZ_Network::ClearResponseSet(bool force)
{
    // Without force, up to 2000 keys are kept and the 2001st makes the next call empty the set.
    if (force || responseSet().size() > 2000)
        responseSet().clear();
}

void CQGL_HRZ_Network::AddToResponseSet(const SOsmTile &tile)
{
    responseSet().insert(tile);
}

int CQGL_HRZ_Network::ResponseSetSize()
{
    return static_cast<int>(responseSet().size());
}

std::string CQGL_HRZ_Network::GlobeHost() const
{
    return GlobalNetworkSettings().mGlobeServer;
}

bool CQGL_HRZ_Network::ToGlobeServer(QNetworkReply *reply) const
{
    // The setting names the host as the requests carry it, with the port when it has one.
    const QString server = QString::fromStdString(GlobeHost());
    // The authority includes a port given in the URL, so "host:8080" and "host" count as different
    // servers. With no server set nothing matches.
    return !server.isEmpty() && reply->url().authority().compare(server, Qt::CaseInsensitive) == 0;
}

void CQGL_HRZ_Network::WatchServer(int intervalMs)
{
    // Calling this again keeps the one timer and restarts it with the new interval. It is
    // single-shot because CheckServer chooses each following delay itself.
    if (!mWatchTimer) {
        mWatchTimer = new QTimer(this);
        mWatchTimer->setSingleShot(true);
        connect(mWatchTimer, &QTimer::timeout, this, &CQGL_HRZ_Network::CheckServer);
    }
    // At least 1 ms, so zero or a negative interval still gives a usable delay.
    mWatchIntervalMs = std::max(1, intervalMs);
    mWatchTimer->start(mWatchIntervalMs);
}

void CQGL_HRZ_Network::CheckServer()
{
    // A check under way ends with an answer or a failure; a later look follows either.
    if (!mConnected || mCheckReply || mVersionReply) {
        // Each way out of this method restarts the timer; a return without it would end the watch.
        // The timer exists only after WatchServer.
        mWatchTimer->start(mWatchIntervalMs);
        return;
    }
    // Heard from lately: looked at again when the interval has passed since.
    const QElapsedTimer &contact = lastServerContact();
    // With an interval of 30000 ms and the last contact 12000 ms ago, the next look comes in 18000
    // ms. A clock that was never started counts as a full interval, so the check goes out at once.
    const qint64 quiet = contact.isValid() ? contact.elapsed() : mWatchIntervalMs;
    if (quiet < mWatchIntervalMs) {
        mWatchTimer->start(int(mWatchIntervalMs - quiet));
        return;
    }
    // Both requests set a handle that the test at the top sees, so a second check is not started
    // while one is under way.
    if (mVersionInfoLoaded)
        mCheckReply = mServerTool.GetHttps(kCheckPath, true);
    else
        ReceiveVersionInfo(); // all else waits for this answer: it is the check
    mWatchTimer->start(mWatchIntervalMs);
}

void CQGL_HRZ_Network::RememberFile(QNetworkReply *reply, std::string key, std::string name,
                                    ENetDataType type)
{
    // Deliver finds the entry by the reply and passes the name and type on with the data.
    mFileTable.push_back({reply, std::move(key), std::move(name), type});
}

void CQGL_HRZ_Network::ReceiveVersionInfo()
{
    const std::string path = std::string("/cgi-bin/") + kVersionScript;
    // While this handle is set, CheckServer waits and Deliver does not take other requests'
    // failures as a sign that the server is gone.
    mVersionReply = mServerTool.GetHttps(path.c_str(), true);
}

void CQGL_HRZ_Network::RequestTownSegment(CSegment *segment, ELanguage language)
{
    // Returns without a signal, so the caller gets no answer for this segment.
    if (!mConnected || !segment)
        return;
    std::stringstream path;
    path << "/cgi-bin/segloader11tc?orte=1&level=" << segment->mLevel << "&xs=" << segment->mX
         << "&ys=" << segment->mY << "&lang=" << static_cast<int>(language);
    QNetworkReply *reply = mServerTool.Get(path.str().c_str());
    // The segment is stored beside its reply because the answer is matched by pointer only; both
    // the data and the failure signal take it from here.
    mSegmentTable.push_back({reply, *segment});
}

void CQGL_HRZ_Network::ReceiveTownSearchAnswer(const char *text)
{
    const std::string path = "/cgi-bin/segloader11tc?find=" + encoded(text);
    // Only the latest search is remembered. The answer to an earlier one still under way no longer
    // matches and is thrown away.
    mSearchReply = mServerTool.Get(path.c_str());
}

void CQGL_HRZ_Network::ReceiveSzeneList(const char *owner, bool publisher)
{
    const std::string path = "/cgi-bin/ifuserscenes?command=LIST&owner=" + encoded(owner);
    QNetworkReply *reply = mServerTool.GetAlt(GlobeHost().c_str(), path.c_str());
    // The request is the same either way; the file name and type alone tell the receiver which
    // list it gets.
    if (publisher)
        RememberFile(reply, owner ? owner : "", "reduzuruvevev.xml", ENETDATA_REDUZURUVEVEV);
    else
        RememberFile(reply, owner ? owner : "", "userszenen.xml", ENETDATA_USERSZENEN);
}

void CQGL_HRZ_Network::ReceiveSzeneXml(const char *owner, const char *name)
{
    const std::string path =
        "/cgi-bin/ifuserscenes?command=LOAD&owner=" + encoded(owner) + "&name=" + encodedName(name);
    // The answer comes through SignalFileData and is recognised by its type, as the name is empty.
    RememberFile(mServerTool.GetAlt(GlobeHost().c_str(), path.c_str()), owner ? owner : "", "",
                 ENETDATA_SZENE);
}

void CQGL_HRZ_Network::DeleteSzene(const char *owner, const char *name)
{
    const std::string path =
        "/cgi-bin/ifuserscenes?command=DELE&owner=" + encoded(owner) + "&name=" + encodedName(name);
    // The server's reply to the deletion also arrives as SignalFileData, with a type of its own.
    RememberFile(mServerTool.GetAlt(GlobeHost().c_str(), path.c_str()), owner ? owner : "", "",
                 ENETDATA_SZENE_DELETE);
}

void CQGL_HRZ_Network::PostSzeneData(const char *data, int length)
{
    // The bytes are copied, so the caller may release its buffer on return. Null data or a length
    // of zero or less gives an empty body; a negative length must not get through, as QByteArray
    // would then measure the text up to its terminator.
    const QByteArray body(data ? data : "", data && length > 0 ? length : 0);
    RememberFile(mServerTool.PostAlt(GlobeHost().c_str(), "/cgi-bin/ifuserscenes", body), "?", "",
                 ENETDATA_SZENE_SAVE);
}

void CQGL_HRZ_Network::PostSaveFile(SServerFileHeader *header, const char *data, int length,
                                    ENetDataType type)
{
    if (!header)
        return;
    // The header's memory is sent as it lies, followed directly by the data. Its field order,
    // sizes and padding are therefore part of the format, and a change to the struct changes what
    // the server receives.
    QByteArray body(reinterpret_cast<const char *>(header), sizeof(SServerFileHeader));
    if (data && length > 0)
        body.append(data, length);
    RememberFile(mServerTool.PostAlt(GlobeHost().c_str(), "/cgi-bin/iffiles", body), "?", "", type);
}

void CQGL_HRZ_Network::PostLoadFile(SServerFileHeader *header, ENetDataType type)
{
    if (!header)
        return;
    // Loading sends the header alone, which names the wanted file.
    const QByteArray body(reinterpret_cast<const char *>(header), sizeof(SServerFileHeader));
    // The length is bounded by the array, since a name that fills the field has no terminating
    // zero.
    const std::string file(header->mFile, strnlen(header->mFile, sizeof(header->mFile)));
    RememberFile(mServerTool.PostAlt(GlobeHost().c_str(), "/cgi-bin/iffiles", body), file, "", type);
}

void CQGL_HRZ_Network::RequestMaterialFile(const char *name)
{
    const std::string path = std::string("/files/") + encoded(name);
    mMaterialReply = mServerTool.Get(path.c_str());
}

bool CQGL_HRZ_Network::ReceiveOsmTile(SOsmTile tile)
{
    mTileTool.mHttps = false;
    // The flag is false before the first tile and after each satellite tile, so the tile server's
    // host is put back here before another source is requested.
    if (!mTileHostSet) {
        mTileTool.mHost = QString::fromStdString(GlobalVars.mOsmServer);
        mTileHostSet = true;
    }
    const SNetworkSettings &settings = GlobalNetworkSettings();
    std::stringstream path;
    std::stringstream shown;
    // Source 3 at level 5, x 16, y 10 gives "/cgi-bin/VurareTileCache.pl?osmroads/5/16/10.png".
    const auto tileTail = [&](const char *layer, const char *extension) {
        path << kTileScript << '?' << layer << '/' << tile.mLevel << '/' << tile.mX << '/' << tile.mY
             << extension;
    };
    switch (tile.mSource) {
    case 0:
        path << "/maptile/2.1/maptile/newest/satellite.day/" << tile.mLevel << '/' << tile.mX << '/'
             << tile.mY << "/256/jpg?app_id=" << encoded(settings.mSatAppId.c_str()) << "&app_code=";
        // The application code is a secret: the remembered path and the traces never show it.
        shown << path.str() << "***";
        // Has to follow the copy into shown: the other way round, the code would end up in
        // mLastTilePath.
        path << encoded(settings.mSatAppCode.c_str());
        mTileTool.mHost = QString::fromStdString(settings.mSatServer);
        // Makes the next call set the host again, as it now points to the satellite server.
        mTileHostSet = false;
        break;
    case 1: tileTail("mergephysical", ".jpg"); break;
    case 2:
        path << "/cgi-bin/getprofile_srtm1_cgi?" << tile.mLevel << '&' << tile.mX << '&' << tile.mY;
        break;
    case 3: tileTail("osmroads", ".png"); break;
    case 4: tileTail("osmtrains", ".png"); break;
    case 5: tileTail("osmborders", ".png"); break;
    case 6: tileTail("osmlocalborders", ".png"); break;
    default:
        // An unknown source sends nothing and leaves the counter and the remembered path
        // unchanged.
        return false;
    }
    mLastTilePath = tile.mSource == 0 ? shown.str() : path.str();

    // After 1000 counted calls, the next one resets the counter, empties the set and goes straight
    // on to the request. In the other branch a tile found in the set returns true with no request
    // sent, so true does not promise an answer.
    if (gTileRequests == 1000) {
        gTileRequests = 0;
        responseSet().clear();
    } else {
        ++gTileRequests;
        if (responseSet().count(tile))
            return true;
    }

    QNetworkReply *reply = tile.mSource == 0
        ? mTileTool.GetHttps(path.str().c_str(), settings.mSatHttps)
        : mTileTool.Get(path.str().c_str());
    // The time of the request is stored with the tile and handed to the receiver unchanged, next
    // to the answer.
    mTileTable[reply] = {reply, tile, static_cast<int>(GlobalTime().elapsed())};
    return true;
}

void CQGL_HRZ_Network::SlotProxyAuthenticationRequired(const QNetworkProxy &, QAuthenticator *authenticator)
{
    GlobalAnswerProxyAuthentication(authenticator);
}

void CQGL_HRZ_Network::SlotRequestFinished(QNetworkReply *reply)
{
    if (!reply)
        return;
    const bool globeServer = ToGlobeServer(reply);
    // Failed requests restart the clock too, so after any ended request CheckServer waits a full
    // interval.
    if (globeServer)
        lastServerContact().start();
    // While an error box is open nothing is delivered: its receivers may be mid-change.
    if (GlobalGetInitStage() != EINITSTAGE_ERRORBOX) {
        // Deliver comes before Forget because it needs the handles and tables to recognise the
        // reply.
        Deliver(reply);
        // After the answer, so that what it brings (the version reply's own line) does not
        // cover that the server is there again.
        if (globeServer && reply->error() == QNetworkReply::NoError)
            emit SignalServerReachable();
    } else {
        // A dropped town segment counts as failed, so that it is asked for again soon: left
        // waiting for an answer that never comes, its towns stayed away for half a minute
        // after a box that opened while they were on the way.
        for (const SRecSegment &segment : mSegmentTable)
            if (segment.mRecId == reply) {
                emit SignalSegmentFailed(segment.mSegment);
                break;
            }
    }
    // Done in the error-box case as well. An entry left behind would hold a pointer to a deleted
    // reply, and a new reply at the same address could be taken for the old request.
    Forget(reply);
    reply->close();
    // Deferred, because this slot is running inside a signal that the reply's request caused.
    reply->deleteLater();
}

bool CQGL_HRZ_Network::Deliver(QNetworkReply *reply)
{
    // Looked up before the error test, since both the failure trace and the tile's failure signal
    // need the entry.
    const auto tile = mTileTable.find(reply);
    const std::string contentType =
        reply->header(QNetworkRequest::ContentTypeHeader).toString().toStdString();
    const EContentType type = COsmApi::GetContentType(contentType);

    if (reply->error() != QNetworkReply::NoError) {
        TraceFailure(reply, tile == mTileTable.end() ? nullptr : &tile->second);
        if (tile != mTileTable.end()) {
            // A copy, so the key stays valid if the receiver calls CancelRequests and the entry
            // goes away.
            const SOsmTile key = tile->second.mTile;
            // The status is 0 when no HTTP answer arrived, for example when the host was not
            // found.
            emit SignalOsmTileFailed(key, reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt());
        }
        for (const SRecSegment &segment : mSegmentTable)
            if (segment.mRecId == reply) {
                emit SignalSegmentFailed(segment.mSegment);
                break;
            }
        // While a version request is under way its answer tells: an earlier request that
        // failed before the server came back says nothing of it now.
        if (reply == mVersionReply || (!mVersionReply && noConnection(reply->error()) && ToGlobeServer(reply)))
            emit SignalServerUnreachable();
        if (reply == mSearchReply)
            emit SignalTownSearchFailed(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt());
        return false;
    }
    // The body is not read; SlotRequestFinished emits SignalServerReachable afterwards if the
    // reply came from the globe server.
    if (reply == mCheckReply)
        return true; // the answer is the news
    if (reply == mSearchReply) {
        // The array is handed over with the signal and not deleted here, unlike a tile's body in
        // DeliverTile.
        emit SignalTownSearchData(new QByteArray(reply->readAll()));
        return true;
    }
    for (const SRecFile &file : mFileTable) {
        if (file.mRecId == reply) {
            // The loop ends right after the signal, so a receiver may start further file requests,
            // which add to this list, without disturbing the search.
            emit SignalFileData(new QByteArray(reply->readAll()), file.mName, file.mType);
            return true;
        }
    }
    if (tile != mTileTable.end()) {
        DeliverTile(reply, tile->second, type);
        return true;
    }
    if (reply == mVersionReply) {
        emit SignalVersionInfo(new QByteArray(reply->readAll()));
        return true;
    }
    if (reply == mMaterialReply) {
        emit SignalMaterialReceived(new QByteArray(reply->readAll()));
        return true;
    }
    if (mSegmentTable.empty())
        return false;
    for (SRecSegment &segment : mSegmentTable) {
        if (segment.mRecId == reply) {
            // The signal takes a changeable reference. The copy keeps the receiver's changes out
            // of the table and stays valid if the receiver calls ClearSegList.
            CSegment key = segment.mSegment;
            emit SignalSegmentData(new QByteArray(reply->readAll()), key);
            return true;
        }
    }
    // Reached by answers that match nothing, such as a segment whose entry was cleared while other
    // segments are still waiting.
    reply->readAll();
    return false;
}

void CQGL_HRZ_Network::DeliverTile(QNetworkReply *reply, const SOsmTileResponse &entry, EContentType type)
{
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // A content type that is not recognised is passed on as JPEG.
    if (type == ECONTENT_UNKNOWN)
        type = ECONTENT_JPEG;
    // Tile and time are copied because the entry lies in mTileTable, which a receiver can empty
    // through CancelRequests while the signal runs.
    const SOsmTile key = entry.mTile;
    const int time = entry.mTime;
    if (status == 200 || status == 203) {
        // This body lives only while the signal runs. A receiver must copy what it wants to keep,
        // and a queued connection would get a deleted pointer.
        auto *body = new QByteArray(reply->readAll());
        emit SignalOsmTileReceived(body, key, type, time);
        delete body;
    } else if (status == 204) {
        // Status 204 means success without content, so receivers of this signal must accept a null
        // body.
        emit SignalOsmTileReceived(nullptr, key, type, time);
    } else {
        // Reached by replies without a network error but with some other status; replies with an
        // error were already dealt with in Deliver.
        emit SignalOsmTileFailed(key, status);
    }
}

void CQGL_HRZ_Network::Forget(QNetworkReply *reply)
{
    // The tests are independent and a reply that is in none of the places is no problem, so this
    // can be called for every finished reply.
    if (reply == mSearchReply)
        mSearchReply = nullptr;
    if (reply == mVersionReply)
        mVersionReply = nullptr;
    if (reply == mMaterialReply)
        mMaterialReply = nullptr;
    if (reply == mCheckReply)
        mCheckReply = nullptr;
    mTileTable.erase(reply);
    mSegmentTable.remove_if([reply](const SRecSegment &entry) { return entry.mRecId == reply; });
    mFileTable.remove_if([reply](const SRecFile &entry) { return entry.mRecId == reply; });
}

void CQGL_HRZ_Network::TraceFailure(QNetworkReply *reply, const SOsmTileResponse *tile)
{
    std::stringstream line;
    line << "***** network error=" << static_cast<int>(reply->error())
         << " status=" << reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt()
         << " WWW-Authenticate=" << reply->rawHeader("WWW-Authenticate").constData();
    // Null for requests that are not tiles. The URL is not part of the line; for a satellite tile
    // it would contain the application code.
    if (tile)
        line << " tile=" << tile->mTile.ToString();
    GlobalDebug(line, 1);
}
