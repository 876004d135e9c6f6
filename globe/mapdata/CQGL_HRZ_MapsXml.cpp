/*
 * Builds the requests for atlas maps and sorts their answers. Each request stores its reply
 * pointer in a handle of its own kind, and a newer request of that kind overwrites it. Replies of
 * both network managers end in SlotRequestFinished, which compares the pointer with the handles,
 * clears the matching one and emits that kind's signal. A reply that matches no handle is just
 * released. For segments, GetSeglist sets the map name, the queue is filled from outside, and each
 * TestSegDeque call takes one name from it and asks for that segment.
 */
#include "CQGL_HRZ_MapsXml.h"

#include "CMd5.h"
#include "CVelmoraMaps.h"
#include "NRavaveTools.h"
#include "QtConnectIfPresent.h"
#include "SNetworkSettings.h"
#include "SProxyConf.h"
#include "TraceHooks.h"

#include <QAuthenticator>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>

#include <cstdio>

namespace {

constexpr int kMapsXmlTraceLevel = 1;

// A name from an answer or a caller goes into a request path: plain names only.
bool Plain(const std::string &name, const char *what)
{
    if (CVelmoraMaps::IsPlainFileName(name))
        return true;
    // Callers test the name before they change any member, so a refusal leaves the current map and
    // its pending requests as they were.
    GlobalDebug((std::string("***** CQGL_HRZ_MapsXml: ") + what + " refused: " + name).c_str(), kMapsXmlTraceLevel);
    return false;
}

} // namespace

// The tools are built from the manager pointers, so the managers must stay declared ahead of the
// tools in the class: members are initialised in declaration order, not in the order written here.
CQGL_HRZ_MapsXml::CQGL_HRZ_MapsXml(QObject *parent)
    : QObject(parent)
    , mXmlManager(new QNetworkAccessManager(this))
    , mDataManager(new QNetworkAccessManager(this))
    , mXmlTool(mXmlManager)
    , mDataTool(mDataManager)
{
    mXmlTool.mNoPort = true;
    mXmlTool.mHttps = false;
    mDataTool.mNoPort = true;
    mDataTool.mHttps = false;
    // Both managers report to the same slot, because replies are told apart by their handles and
    // not by the manager they came from.
    for (QNetworkAccessManager *manager : {mXmlManager, mDataManager}) {
        connect(manager, &QNetworkAccessManager::finished, this, &CQGL_HRZ_MapsXml::SlotRequestFinished);
        connect(manager, &QNetworkAccessManager::proxyAuthenticationRequired, this,
                &CQGL_HRZ_MapsXml::SlotProxyAuthenticationRequired);
    }
    // These signatures are matched as text at run time, so a changed parameter list in a signal or
    // slot is not caught by the compiler and has to be repeated here.
    ConnectIfPresent(this, SIGNAL(SignalMapXmlRead(QByteArray *)), parent, SLOT(SlotMapXmlRead(QByteArray *)));
    ConnectIfPresent(this, SIGNAL(SignalSingleMapReadXml(QByteArray *)), parent,
                     SLOT(SlotSingleMapReadXml(QByteArray *)));
    ConnectIfPresent(this, SIGNAL(SignalSegListRead(QByteArray *)), parent, SLOT(SlotSegListRead(QByteArray *)));
    ConnectIfPresent(this, SIGNAL(SignalSegListRefused(std::string)), parent,
                     SLOT(SlotSegListRefused(std::string)));
    ConnectIfPresent(this, SIGNAL(SignalSegInfoRead(QByteArray *, SMapInfoFile)), parent,
                     SLOT(SlotSegInfoRead(QByteArray *, SMapInfoFile)));
    ConnectIfPresent(this, SIGNAL(SignalLegendeRead(QByteArray *)), parent, SLOT(SlotLegendeRead(QByteArray *)));
    // The slot's name differs from the signal's here: SlotMapSegmentRead receives
    // SignalSegmentRead.
    ConnectIfPresent(this, SIGNAL(SignalSegmentRead(QByteArray *, const std::string &)), parent,
                     SLOT(SlotMapSegmentRead(QByteArray *, const std::string &)));
}

QNetworkReply *CQGL_HRZ_MapsXml::RequestXmlFile(const std::string &params)
{
    // The phrase is only mixed into the digest: it is never sent or traced.
    const std::string signing = params + "&Passwort=" + GlobalNetworkSettings().mMapXmlPhrase;
    // The digest covers the parameters byte for byte as they are sent, followed by the phrase.
    // Parameters changed or reordered after this point would no longer fit it.
    CMd5 md5;
    md5.Update(signing.data(), unsigned(signing.size()));
    md5.Final();
    const std::string path = "/xml/?" + params + "&md5=" + md5.GetDigestString();
    return mXmlTool.Get(path.c_str());
}

QNetworkReply *CQGL_HRZ_MapsXml::GetMaplistXml(const std::string &isbn)
{
    // Set on each call, since GetSingleMap points the same tool at mHost.
    mXmlTool.mHost = QString::fromStdString(GlobalNetworkSettings().mMapXmlServer);
    mXmlTool.mHttps = true;
    mIdMapXml = RequestXmlFile("ISBN=" + isbn);
    return mIdMapXml;
}

void CQGL_HRZ_MapsXml::GetSingleMap(std::string isbn, int part, int page, int map)
{
    // The part number is not in the request. Part, page and map are stored so that they can be
    // looked up when the answer arrives; a second call before then overwrites them.
    mXmlTool.mHost = QString::fromStdString(mHost);
    mPart = part;
    mPage = page;
    mMap = map;
    mIdSingleMapXml =
        RequestXmlFile("ISBN=" + isbn + "&Seite=" + std::to_string(page) + "&Karte=" + std::to_string(map));
}

std::string CQGL_HRZ_MapsXml::MapNameOfKmz(const std::string &kmz)
{
    // Only the last extension goes: "a.b.kmz" gives "a.b", and a name without a dot is returned
    // whole.
    const size_t dot = kmz.find_last_of('.');
    return dot == std::string::npos ? kmz : kmz.substr(0, dot);
}

std::string CQGL_HRZ_MapsXml::MapNameOf(int atlas, int pageCode)
{
    int page = 0;
    int map = 0;
    int letter = 0;
    // Splits the packed code. Atlas 12 with page 7, map 2 and letter 1 gives "12_007_2a": the page
    // is padded to three digits, and 96 + 1 is the character code of "a". Letter 0 adds nothing.
    NRavaveTools::MakeSubSeiten(pageCode, &page, &map, &letter);
    char name[64];
    std::snprintf(name, sizeof name, "%d_%03d_%d", atlas, page, map);
    std::string text = name;
    if (letter > 0)
        text += char(96 + letter);
    return text;
}

bool CQGL_HRZ_MapsXml::GetSeglist(const char *server, const char *kmz, bool remember)
{
    const std::string name = MapNameOfKmz(kmz ? kmz : "");
    if (!Plain(name, "map name"))
        return false;
    // GetSegment sends this name with each segment, so from here on segment requests belong to the
    // new map.
    mMapName = name;
    // Without remember the legend name stays with the earlier map, and GetLegende goes on asking
    // for that map's legend.
    if (remember)
        mLegendName = mMapName;
    mDataTool.mHost = QString::fromLatin1(server ? server : "");
    mIdSegList = mDataTool.Get(("/cgi-bin/ImMapfiles?file=" + mMapName).c_str());
    return true;
}

bool CQGL_HRZ_MapsXml::GetSeglist(const char *server, int atlas, int pageCode)
{
    return GetSeglist(server, MapNameOf(atlas, pageCode).c_str(), true);
}

bool CQGL_HRZ_MapsXml::GetSeglistInfo(const char *server, const SMapInfoFile &file)
{
    const std::string name = MapNameOfKmz(file.mKmzFile);
    if (!Plain(name, "map name"))
        return false;
    // Starts from a default object, so fields other than these three do not carry over from the
    // previous request. There is one such record: a second call before the answer replaces both it
    // and the handle, and the first answer is then dropped.
    mSegInfo = SMapInfoFile();
    mSegInfo.mTheme = file.mTheme;
    mSegInfo.mTitle = file.mTitle;
    mSegInfo.mKmzFile = file.mKmzFile;
    mDataTool.mHost = QString::fromLatin1(server ? server : "");
    mIdSegInfo = mDataTool.Get(("/cgi-bin/ImMapfiles?file=" + name).c_str());
    return true;
}

void CQGL_HRZ_MapsXml::GetSegment(const char *segment)
{
    const std::string name = segment ? segment : "";
    if (!Plain(name, "segment name") || !Plain(mMapName, "map name"))
        return;
    // One name is kept for the one segment under way; SlotRequestFinished hands it out with the
    // data.
    mCurrentSegment = name;
    mIdSegment = mDataTool.Get(("/cgi-bin/ImMapfiles?seg=" + name + "&file=" + mMapName).c_str());
    // Marks the reply as belonging to the current list. NewSegList empties this set, after which a
    // late segment still matches its handle but its data is deleted instead of delivered.
    mSegmentReplies.insert(mIdSegment);
    mBusy = true;
}

void CQGL_HRZ_MapsXml::GetLegende()
{
    if (!Plain(mLegendName, "legend name"))
        return;
    mIdLegende = mDataTool.Get(("/cgi-bin/ImMapfiles?leg=" + mLegendName).c_str());
}

bool CQGL_HRZ_MapsXml::TestSegDeque()
{
    if (mMapSegDeque.empty())
        return false;
    // Copied before the pop, which destroys the queue's own string.
    const std::string next = mMapSegDeque.front();
    mMapSegDeque.pop_front();
    GetSegment(next.c_str());
    return true;
}

void CQGL_HRZ_MapsXml::KartenAus()
{
    // The state is emptied before the abort, because the abort runs SlotRequestFinished at once. A
    // receiver that then calls TestSegDeque finds an empty queue and starts nothing new.
    mBusy = false;
    mMapSegDeque.clear();
    mMapName.clear();
    CancelRequest();
}

void CQGL_HRZ_MapsXml::CancelRequest()
{
    // Abort finishes the reply at once; its empty body reaches the segment slot.
    if (mIdSegment)
        mIdSegment->abort();
}

void CQGL_HRZ_MapsXml::SlotRequestFinished(QNetworkReply *reply)
{
    if (!reply)
        return;
    // Each handle is cleared before its signal, so a receiver that runs a nested event loop
    // finds the client consistent when another reply finishes meanwhile.
    const auto take = [reply](QNetworkReply *&handle) {
        // The reference is to the member itself, so this also frees the slot for a new request
        // made by the receiver.
        handle = nullptr;
        // An aborted reply is closed and has no body.
        return new QByteArray(reply->isOpen() ? reply->readAll() : QByteArray());
    };
    if (reply == mIdMapXml) {
        emit SignalMapXmlRead(take(mIdMapXml));
    } else if (reply == mIdSegList) {
        QByteArray *data = take(mIdSegList);
        // A cancelled request is no refusal: its empty body falls to the next branch and is
        // dropped without a signal.
        if (reply->error() != QNetworkReply::NoError && reply->error() != QNetworkReply::OperationCanceledError) {
            delete data;
            emit SignalSegListRefused(mMapName);
        } else if (data->isEmpty()) {
            delete data;
        } else {
            emit SignalSegListRead(data);
        }
    } else if (reply == mIdSegInfo) {
        QByteArray *data = take(mIdSegInfo);
        if (data->isEmpty())
            delete data;
        else
            emit SignalSegInfoRead(data, mSegInfo);
    } else if (reply == mIdSegment) {
        QByteArray *data = take(mIdSegment);
        // Only membership is tested here, not the error: an aborted or failed segment still
        // reaches the receiver, possibly with an empty body.
        if (mSegmentReplies.count(reply)) {
            // A copy: the first receiver asks for the next segment, which replaces the name.
            const std::string name = mCurrentSegment;
            emit SignalSegmentRead(data, name);
        }
        else
            delete data; // a segment of a list that has been replaced
    } else if (reply == mIdLegende) {
        emit SignalLegendeRead(take(mIdLegende));
    } else if (reply == mIdSingleMapXml) {
        emit SignalSingleMapReadXml(take(mIdSingleMapXml));
    }
    // Removed before the reply is deleted, since a later reply could get the same address and
    // would pass for a segment of the current list. Deletion is deferred because this slot runs
    // inside the reply's own signal.
    mSegmentReplies.erase(reply);
    reply->deleteLater();
}

void CQGL_HRZ_MapsXml::SlotProxyAuthenticationRequired(const QNetworkProxy &, QAuthenticator *authenticator)
{
    GlobalAnswerProxyAuthentication(authenticator);
}
