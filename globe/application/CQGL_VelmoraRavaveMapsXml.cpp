// The main widget's side of the map-XML client: the map list, the single map, segment
// lists, segments and segment information it delivers go to the engine's document maps,
// and the main menu's map-load queue moves on. Every slot runs in the GUI thread; the
// client clears its reply handle before emitting, so a slot that spins a nested event loop
// may receive the next reply inside it.
#include "CQGL_VelmoraRavave.h"

#include "CG3D_Engine.h"
#include "CMapInfoXml.h"
#include "CQGL_HRZ_MapsXml.h"
#include "CQGL_HRZ_Network.h"
#include "CQtTabDialog.h"
#include "CQtVelmoraMapsControl.h"
#include "CQtWaitMessageDialog.h"
#include "GlobalStartState.h"
#include "RavaveViewFlags.h"
#include "TraceHooks.h"

#include <QByteArray>
#include <QMutex>
#include <QMutexLocker>

#include <deque>
#include <memory>
#include <sstream>

namespace {
// Map files of the three clients are stored one at a time.
QMutex &mapFileMutex()
{
    static QMutex mutex;
    return mutex;
}
// Long enough to read the map's name twice.
constexpr int kRefusedMapMessageTicks = 600;
} // namespace

void CQGL_VelmoraRavave::SlotMapXmlRead(QByteArray *data)
{
    std::unique_ptr<QByteArray> bytes(data);
    mG3DEngine->ParseMapXml(bytes->constData(), unsigned(bytes->size()));
    bytes.reset();
    if (mNetwork)
        mNetwork->mFileListReceived = true;
    ParseActionDeq();
    if (mWaitMessage)
        mWaitMessage->hide();
    if (GlobalMapInfo) {
        CG3D_Engine::ClearMapInfoVec();
        if (mTabDialog)
            mTabDialog->GetAllMapsInfo();
    }
}

void CQGL_VelmoraRavave::SlotSingleMapReadXml(QByteArray *data)
{
    {
        std::unique_ptr<QByteArray> bytes(data);
        mG3DEngine->ParseSingleMapXml(bytes->constData(), unsigned(bytes->size()));
    }
    // One record for the process: the atlas-map window keeps pointing at it.
    static CMapInfoXml map;
    if (!mG3DEngine->GetSingleMapInfoXml(&map, mMapsXml->mPart, mMapsXml->mMap))
        return;
    mMapsXml->GetSeglist(mGlobeServerHost.c_str(), map.mKmzName.c_str(), true);
    ShowMapsControl();
    if (mVelmoraMapsCtrl)
        mVelmoraMapsCtrl->SetDocument(&map);
}

void CQGL_VelmoraRavave::SlotSegListRead(QByteArray *data)
{
    std::deque<std::string> files;
    {
        std::unique_ptr<QByteArray> bytes(data);
        mG3DEngine->ParseSeglist(mMapsXml->mMapName, bytes->constData(), unsigned(bytes->size()), &files);
    }
    mMapsXml->mMapSegDeque.clear();
    mG3DEngine->TestSeglist(files, &mMapsXml->mMapSegDeque);
    mAtlasMapArrived = true;
    mMapsXml->mBusy = true;
    mG3DEngine->SetFlag(EG3D_FLAG_ATLASMAP, true);
    mMapsXml->NewSegList();
    if (!mMapsXml->TestSegDeque())
        GoOnWithMapQueue();
}

void CQGL_VelmoraRavave::SlotSegListRefused(const std::string &map)
{
    const CMapInfoXml *shown = mTabDialog ? mTabDialog->CurrentMap() : nullptr;
    const QString title = QString::fromStdString(shown && !shown->mTitle.empty() ? shown->mTitle : map);
    ShowMessage((mLanguage == ELANGUAGE_ENGLISH ? QStringLiteral("The map \"%1\" is not available from the server.")
                                                : QStringLiteral("Die Karte \"%1\" ist auf dem Server nicht vorhanden."))
                    .arg(title),
                kRefusedMapMessageTicks);
    // The last map of the choice refused and none arrived: nothing is shown, so neither the
    // map's control window (with its phase slider) nor its legend stay open.
    if (!mAtlasMapArrived && (!mTabDialog || mTabDialog->MapLoadDeque().empty())) {
        if (mVelmoraMapsCtrl)
            mVelmoraMapsCtrl->hide();
        if (mLegendeDialog)
            mLegendeDialog->hide();
    }
    mG3DEngine->SetFlag(EG3D_FLAG_REDRAW, true);
    GoOnWithMapQueue();
}

void CQGL_VelmoraRavave::SlotSegInfoRead(QByteArray *data, SMapInfoFile file)
{
    {
        std::unique_ptr<QByteArray> bytes(data);
        mG3DEngine->AddToSegInfo(file, bytes->constData(), unsigned(bytes->size()));
    }
    if (mTabDialog)
        mTabDialog->TestSegInfoQueue();
}

void CQGL_VelmoraRavave::SlotMapSegmentRead(QByteArray *data, const std::string &name)
{
    {
        // An aborted segment arrives empty: nothing is drawn, but the queue goes on.
        std::unique_ptr<QByteArray> bytes(data);
        mG3DEngine->ParseMapSegment(bytes->constData(), unsigned(bytes->size()), name);
    }
    mG3DEngine->SetFlag(EG3D_FLAG_REDRAW, true);
    if (!mMapsXml->TestSegDeque())
        GoOnWithMapQueue();
}

void CQGL_VelmoraRavave::GoOnWithMapQueue()
{
    if (mTabDialog)
        mTabDialog->TestMapQueue();
}

void CQGL_VelmoraRavave::SlotMapFile(SFileLoadInfo info)
{
    {
        QMutexLocker lock(&mapFileMutex());
        const int size = info.mData ? info.mData->size() : 0;
        std::stringstream trace;
        trace << "SlotMapFile Datei empfangen Server:" << info.mServer << "  Groesse:" << size;
        GlobalDebug(trace, 1);
        if (info.mData && mG3DEngine) {
            const int index = mG3DEngine->MapcacheSaveMessage(info.mFileName, info.mData->constData(), size);
            // A file the cache refused keeps its bytes and builds nothing.
            if (index >= 0) {
                info.mData->clear();
                mG3DEngine->CreateDocumentPatch(index);
            }
        }
    }
    if (mG3DEngine)
        mG3DEngine->SetFlag(EG3D_FLAG_REDRAW, true);
}
