/*
 * Brings maps made of segments from received data onto the globe. A segment list is stored on
 * disk, compared by date with its predecessor and opens mMapPackage; its names are then looked up
 * there, and missing segments are added to the package as they arrive. Each segment read becomes a
 * patch of the active document, so mActDocument and the current package decide where everything
 * goes. A separate part collects map regions in one global list and searches it by position.
 */
#include "CG3D_Engine.h"

#include "CG3D_VelmoraMap.h"
#include "CGL_DocumentPatch.h"
#include "CGraflibJpeg.h"
#include "CGraflibTga.h"
#include "CMapSegment.h"
#include "CSegmentList.h"
#include "CVelmoraMaps.h"
#include "EngineConstants.h"
#include "RavaveViewFlags.h"
#include "TraceHooks.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QString>

#include <cmath>
#include <cstring>
#include <sstream>

namespace {

// Decodes the bytes of a path with Qt's rule for file names, so that names with special characters
// reach the right file.
QString Native(const std::string &path)
{
    return QFile::decodeName(path.c_str());
}

// Replaces a file as a whole or not at all: until the commit the former content stays, and a short
// write is thrown away. Size 0 produces an empty file.
bool WriteWhole(const std::string &path, const char *data, unsigned size)
{
    QSaveFile file(Native(path));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (size > 0 && file.write(data, qint64(size)) != qint64(size)) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace

// The code is the part before the first underscore: "AB_12_3" gives "AB". Without an underscore
// the result is false and code stays untouched.
bool CG3D_Engine::GetAtlasCode(const std::string &map, std::string *code)
{
    const size_t underscore = map.find('_');
    if (underscore == std::string::npos)
        return false;
    if (code)
        *code = map.substr(0, underscore);
    return true;
}

void CG3D_Engine::InitKmzParsing(std::string map)
{
    mKmzMap = std::move(map);
    std::string code;
    if (!GetAtlasCode(mKmzMap, &code))
        return;
    mKmzAtlas = code;
    // The folder has to exist before ParseSeglist writes the list and the package index into it.
    QDir().mkpath(Native(mPaths.mVelmoraMapsDir + "/" + mKmzAtlas + "/" + mKmzMap));
}

// Map "AB_12" with ".txt" gives AB/AB_12/AB_12.txt below the maps folder, so InitKmzParsing has to
// set the map first.
std::string CG3D_Engine::GetMapFilename(const char *ext) const
{
    return mPaths.mVelmoraMapsDir + "/" + mKmzAtlas + "/" + mKmzMap + "/" + mKmzMap + (ext ? ext : "");
}

std::string CG3D_Engine::GetMapExtraFilename(const char *name) const
{
    return mPaths.mVelmoraMapsDir + "/" + mKmzAtlas + "/" + mKmzMap + "/" + (name ? name : "");
}

// Returns 0 both for an unreadable list and for one without a date.
int CG3D_Engine::GetSegmentListDate(const std::string &path)
{
    CSegmentList list;
    if (!list.ReadFile(path) || !list.mHasDate)
        return 0;
    return list.mDate;
}

// Stores and reads a new segment list and returns whether its date differs from the stored one.
// The names are appended to files, not put in place of its content.
bool CG3D_Engine::ParseSeglist(const std::string &map, const char *data, unsigned size,
                               std::deque<std::string> *files)
{
    if (size == 0 || !data)
        return false;
    // The name becomes a folder and file name: nothing but a plain name may reach the disk.
    if (!CVelmoraMaps::IsPlainFileName(map)) {
        GlobalDebug(("***** ParseSeglist: map name refused: " + map).c_str(), kTraceLoading);
        return false;
    }
    InitKmzParsing(map);
    const std::string listPath = GetMapFilename(".txt");
    // The old date has to be read now, because the write below replaces the file it comes from.
    const int oldDate = QFile::exists(Native(listPath)) ? GetSegmentListDate(listPath) : 0;
    if (!WriteWhole(listPath, data, size))
        GlobalDebug(("***** ParseSeglist: cannot write " + listPath).c_str(), kTraceLoading);

    CSegmentList list;
    // Reading goes through the file, not the data. After a failed write the former list is
    // therefore read again, and its unchanged date reports no change.
    list.ReadFile(listPath);
    if (files)
        files->insert(files->end(), list.mFiles.begin(), list.mFiles.end());
    const int newDate = list.mDate;
    mMapPackage.Init(GetMapFilename(".idx").c_str(), newDate != oldDate);

    if (GetFlag(EG3D_FLAG_FLYTOMAP) && !GetFlag(EG3D_FLAG_RELIEFSCALE)) {
        // A target given in the list takes precedence over the regions, of which the last one is
        // used.
        if (list.mHasFlyTo) {
            StartFly(list.mFlyLongitude, list.mFlyLatitude, list.mFlyDistance);
        } else if (!list.mRegions.empty()) {
            const SLatLonBox region = list.mRegions.back();
            StartFly(&region);
        }
    }
    // Clearing the flag suppresses the flight for one list only; from here on the next list flies
    // again.
    SetFlag(EG3D_FLAG_FLYTOMAP, true);
    return newDate != oldDate;
}

// Shows the segments already in the package and reports the others as missing. The names become
// the active document's new list.
void CG3D_Engine::TestSeglist(const std::deque<std::string> &files, std::deque<std::string> *missing)
{
    std::vector<std::string> &names = mMapSegmentNames[mActDocument];
    names.clear();
    for (const std::string &name : files) {
        // The test stands first because it also creates the patch, which has to happen even
        // without a missing list.
        if (!TestMapSegment(name) && missing)
            missing->push_back(name);
        // Missing names are kept too, so that RecreateMapSegments finds them once their data has
        // arrived.
        names.push_back(name);
    }
}

// Looks the name up in the package and builds the patch from the offset found. False means that
// the segment is absent or could not be read.
bool CG3D_Engine::TestMapSegment(const std::string &name)
{
    SFilePackageElem entry;
    entry.name = name;
    if (!mMapPackage.Get(&entry))
        return false;
    if (!CreateMapSegment(mMapPackage.DataPath(), unsigned(entry.offset)))
        return false;
    SetFlag(EG3D_FLAG_REDRAW, true);
    return true;
}

bool CG3D_Engine::CreateMapSegment(const std::string &dataFile, unsigned offset)
{
    CMapSegment segment;
    CGraflibJpeg graphics;
    CGraflibTga alpha;
    CGraflibTga profile;
    if (!segment.ReadMapSegment(dataFile.c_str(), offset, &graphics, &alpha, &profile)) {
        // A failed read may already have filled some of the images, so all three are released here
        // as well.
        graphics.DeleteData();
        alpha.DeleteData();
        profile.DeleteData();
        return false;
    }
    auto *patch = new CGL_DocumentPatch;
    mVelmoraMap[mActDocument]->AddPatch(patch);
    // With the profile display off the patch gets a scale of 0.
    const double scale = GetFlag(EG3D_FLAG_PROFILESHOW) ? double(mProfileScale) : 0.0;
    patch->InitDocumentPatch(&segment.mBox, &graphics, &alpha, &profile, scale);
    graphics.DeleteData();
    alpha.DeleteData();
    profile.DeleteData();
    return true;
}

bool CG3D_Engine::ParseMapSegment(const char *data, unsigned size, std::string name)
{
    // The size is tested before the compare, which reads four bytes.
    if (!data || size < 4 || std::memcmp(data, "MSEG", 4) != 0)
        return false;
    const int offset = mMapPackage.Add(name.c_str(), data, size);
    if (offset < 0)
        return false;
    // The result is not passed on: true means that the segment is stored in the package, not that
    // it is visible.
    CreateMapSegment(mMapPackage.DataPath(), unsigned(offset));
    return true;
}

// Builds the patches of all used slots again from the remembered names. mMaxVelmoraMap is the last
// used slot, hence the inclusive bound, and kDocumentSlots limits it.
void CG3D_Engine::RecreateMapSegments()
{
    const int active = mActDocument;
    for (int slot = 0; slot <= mMaxVelmoraMap && slot < kDocumentSlots; ++slot)
        mVelmoraMap[slot]->Clear();
    for (int slot = 0; slot <= mMaxVelmoraMap && slot < kDocumentSlots; ++slot) {
        // TestMapSegment works on the active document, so each slot is made active in turn and the
        // former one restored at the end.
        mActDocument = slot;
        for (const std::string &name : mMapSegmentNames[slot])
            TestMapSegment(name);
    }
    mActDocument = active;
}

void CG3D_Engine::AddToSegInfo(const SMapInfoFile &file, const char *data, unsigned size)
{
    if (!CVelmoraMaps::IsPlainFileName(file.mKmzFile)) {
        GlobalDebug(("***** AddToSegInfo: file name refused: " + file.mKmzFile).c_str(), kTraceLoading);
        return;
    }
    const std::string path = mPaths.mTemp + "/" + file.mKmzFile;
    // Without data the size counts as 0, so an empty file is written.
    if (!WriteWhole(path, data, data ? size : 0))
        GlobalDebug(("***** AddToSegInfo: cannot write " + path).c_str(), kTraceLoading);
    CSegmentList list;
    list.ReadFile(path);
    for (const SLatLonBox &region : list.mRegions) {
        // Each region gets its own copy of the record with its own borders, so a map with three
        // regions appears three times.
        SMapInfoFile record = file;
        record.mNorth = region.mNorth;
        record.mSouth = region.mSouth;
        record.mEast = region.mEast;
        record.mWest = region.mWest;
        GlobalMapInfoVec().push_back(record);
    }
}

// Finds the records whose box holds the position; a point exactly on a border does not count. The
// pointers lead into the global list and become invalid with ClearMapInfoVec.
void CG3D_Engine::InsideMapinfo(double longitude, double latitude, std::vector<SMapInfoFile *> *maps) const
{
    if (!maps)
        return;
    maps->clear();
    for (SMapInfoFile &record : GlobalMapInfoVec()) {
        if (!(record.mWest < longitude && longitude < record.mEast && record.mSouth < latitude
              && latitude < record.mNorth))
            continue;
        // At distance 20000 a map of 360 by 180 degrees is taken and one of 40 by 30 is not; at
        // 5000 it is the other way round.
        const double width = std::fabs(record.mWest - record.mEast);
        const double height = std::fabs(record.mNorth - record.mSouth);
        // From far away only maps of the whole world; closer only the others.
        const bool take = mAbstandErde > 10000.0 ? width > 240.0 && height > 120.0 : width < 240.0 || height < 120.0;
        if (take)
            maps->push_back(&record);
    }
}

void CG3D_Engine::ClearMapInfoVec()
{
    GlobalMapInfoVec().clear();
}
