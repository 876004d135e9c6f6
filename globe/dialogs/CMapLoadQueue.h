#pragma once

#include "CMapInfoXml.h"
#include "SMapInfoFile.h"

#include <deque>
#include <string>

class CG3D_Engine;
class CQGL_HRZ_MapsXml;

// The main menu's queue of atlas maps to load: the variants waiting for their segment
// lists, the maps whose outlines (segment information) are still to fetch, and the map the
// atlas-map window shows. One request of each kind is out at a time; the main widget's
// receiving slots move the queues on.
class CMapLoadQueue
{
public:
    CMapLoadQueue(CG3D_Engine &engine, CQGL_HRZ_MapsXml &client);

    void SetHost(const std::string &host) { mHost = host; }

    // A variant waits for the current map; it gets the next document slot when it starts.
    void AddVariant(const std::string &kmzName);
    // Starts the next waiting variant's segment list; false when none waits.
    bool TestMapQueue();
    int PendingVariants() const { return int(mVariants.size()); }

    // Queues the outlines of every map of the map list and requests the first.
    void GetAllMapsInfo();
    bool TestSegInfoQueue();
    int PendingSegInfos() const { return int(mSegInfos.size()); }

    void SetDocument(const CMapInfoXml &map) { mDocument = map; mHasDocument = true; }
    const CMapInfoXml *Document() const { return mHasDocument ? &mDocument : nullptr; }

private:
    CG3D_Engine &mEngine;
    CQGL_HRZ_MapsXml &mClient;
    std::string mHost;
    std::deque<std::string> mVariants;
    std::deque<SMapInfoFile> mSegInfos;
    CMapInfoXml mDocument;
    bool mHasDocument = false;
};
