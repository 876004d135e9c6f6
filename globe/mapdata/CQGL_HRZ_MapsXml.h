#pragma once

#include "CQGL_HRZ_NetworkTool.h"
#include "SMapInfoFile.h"

#include <QObject>

#include <deque>
#include <set>
#include <string>

class QAuthenticator;
class QNetworkAccessManager;
class QNetworkProxy;
class QNetworkReply;

// The globe program's client for atlas maps draped over the globe: the signed map list and
// single-map answers of the map-XML server, and from the map-data service a map's segment
// list, its segments (one at a time from a queue), segment information for map outlines and
// the legend picture. Every answer goes, as a new byte array the receiver deletes, to one
// signal; the main widget (the parent) has the slots of the same names.
class CQGL_HRZ_MapsXml : public QObject
{
    Q_OBJECT
public:
    explicit CQGL_HRZ_MapsXml(QObject *parent = nullptr);

    // The signed request "/xml/?P&md5=D" on the map-XML tool.
    QNetworkReply *RequestXmlFile(const std::string &params);
    // The map list of an edition: the map-XML server's host over https from now on.
    QNetworkReply *GetMaplistXml(const std::string &isbn);
    // A map list was asked for and has not been answered yet.
    bool MapListPending() const { return mIdMapXml != nullptr; }
    // One map's description, on the client's host text (http until a map list was asked for).
    void GetSingleMap(std::string isbn, int part, int page, int map);
    // A map's segment list; the map name is the KMZ name without its extension. False, with
    // nothing sent, for a name that is no plain file name.
    bool GetSeglist(const char *server, const char *kmz, bool remember);
    bool GetSeglist(const char *server, int atlas, int pageCode);
    // The segment list of a map whose outline is wanted; the current map stays.
    bool GetSeglistInfo(const char *server, const SMapInfoFile &file);
    void GetSegment(const char *segment);
    void GetLegende();
    // Requests the next queued segment; false when the queue is empty.
    bool TestSegDeque();
    void NewSegList() { mSegmentReplies.clear(); }
    // The maps are switched off: queue and map name emptied, the pending segment aborted.
    void KartenAus();
    void CancelRequest();

    // The map name of an atlas number and a page code (page, map and letter index packed).
    static std::string MapNameOf(int atlas, int pageCode);
    // The KMZ name without everything from its last ".".
    static std::string MapNameOfKmz(const std::string &kmz);

    std::string mHost;                     // host of the single-map request
    std::deque<std::string> mMapSegDeque;  // segments of the current map still to fetch
    std::string mMapName;
    std::string mLegendName;
    std::string mCurrentSegment;
    bool mBusy = false;
    int mPart = 0;
    int mPage = 0;
    int mMap = 0;

signals:
    void SignalMapXmlRead(QByteArray *data);
    void SignalSingleMapReadXml(QByteArray *data);
    void SignalSegListRead(QByteArray *data);
    // The map-data service refused the map's segment list (an error status, no connection):
    // its body is no list and is not kept.
    void SignalSegListRefused(const std::string &map);
    void SignalSegInfoRead(QByteArray *data, SMapInfoFile file);
    void SignalLegendeRead(QByteArray *data);
    void SignalSegmentRead(QByteArray *data, const std::string &name);

public slots:
    void SlotRequestFinished(QNetworkReply *reply);
    void SlotProxyAuthenticationRequired(const QNetworkProxy &proxy, QAuthenticator *authenticator);
    void SlotRequestStarted(int) {}

private:
    QNetworkAccessManager *mXmlManager = nullptr;
    QNetworkAccessManager *mDataManager = nullptr;
    CQGL_HRZ_NetworkTool mXmlTool;
    CQGL_HRZ_NetworkTool mDataTool;
    QNetworkReply *mIdMapXml = nullptr;
    QNetworkReply *mIdSegList = nullptr;
    QNetworkReply *mIdSegInfo = nullptr;
    QNetworkReply *mIdSegment = nullptr;
    QNetworkReply *mIdLegende = nullptr;
    QNetworkReply *mIdSingleMapXml = nullptr;
    std::set<QNetworkReply *> mSegmentReplies; // compared only; released after they finish
    SMapInfoFile mSegInfo;
};
