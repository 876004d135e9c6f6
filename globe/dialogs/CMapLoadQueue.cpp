/*
 * Feeds map requests to the client from two first-in-first-out queues, one for variants and one
 * for outlines. Each Test method takes entries off the front until the client accepts one, then
 * returns, so a further call is needed for the next. An entry leaves its queue before it is
 * requested, and a refused one is not tried again.
 */
#include "CMapLoadQueue.h"

#include "CG3D_Engine.h"
#include "CQGL_HRZ_MapsXml.h"

#include <vector>

namespace {
// Slot numbers wrap at this count: after slot 3 comes (3 + 1) % 4 = 0.
constexpr int kDocumentSlots = 4;
}

CMapLoadQueue::CMapLoadQueue(CG3D_Engine &engine, CQGL_HRZ_MapsXml &client) : mEngine(engine), mClient(client) {}

void CMapLoadQueue::AddVariant(const std::string &kmzName)
{
    mVariants.push_back(kmzName);
}

bool CMapLoadQueue::TestMapQueue()
{
    while (!mVariants.empty()) {
        const std::string next = mVariants.front();
        mVariants.pop_front();
        // Each further variant of the shown map is drawn into its own slot (phase blending).
        mEngine.SetActDocument((mEngine.ActDocument() + 1) % kDocumentSlots);
        if (mClient.GetSeglist(mHost.c_str(), next.c_str(), true))
            return true;
    }
    return false;
}

void CMapLoadQueue::GetAllMapsInfo()
{
    std::vector<CMapInfoXml> maps;
    mEngine.GetMapInfoXml(maps);
    // A repeated call replaces the outlines still waiting instead of queuing them twice.
    mSegInfos.clear();
    for (const CMapInfoXml &map : maps) {
        if (!map.mHasKmz)
            continue;
        SMapInfoFile file;
        file.mTheme = map.mTheme;
        file.mTitle = map.mTitle;
        file.mKmzFile = map.mKmzName;
        mSegInfos.push_back(file);
    }
    TestSegInfoQueue();
}

bool CMapLoadQueue::TestSegInfoQueue()
{
    while (!mSegInfos.empty()) {
        const SMapInfoFile next = mSegInfos.front();
        mSegInfos.pop_front();
        if (mClient.GetSeglistInfo(mHost.c_str(), next))
            return true;
    }
    return false;
}
