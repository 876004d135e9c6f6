/*
 * Manages the document maps laid over the globe: up to four slots of patches, blended into one
 * another by a phase, and the cache their files come from. A message is first stored in the cache,
 * a slot is then made active with SetActDocument, and CreateDocumentPatch adds cached maps to that
 * slot. Drawing takes the highest slot used so far and the phase, and gives at most two
 * neighbouring slots a weight.
 */
#include "CG3D_Engine.h"

#include "CG3D_VelmoraMap.h"
#include "CGL_DocumentPatch.h"
#include "CMapContainer.h"
#include "GlobalBoxes.h"
#include "GlobalPolygonTest.h"
#include "TraceHooks.h"

#include <cstdint>

namespace {

constexpr int kMapCacheMessage = 14;
constexpr int kMessageHeader = 8;

// Reads little-endian whatever the machine or alignment; the unsigned bytes keep values above 127
// from being sign-extended.
int32_t Int32At(const char *bytes)
{
    const auto *b = reinterpret_cast<const unsigned char *>(bytes);
    return int32_t(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24);
}

} // namespace

// With maxSlot 2 and phase 0.75, slots 1 and 2 get 0.5 each. A maxSlot outside 0 to 3 gives an
// empty list, so nothing is drawn.
std::vector<std::pair<int, float>> CG3D_Engine::DocumentPhaseWeights(int maxSlot, float phase)
{
    const float p = phase;
    // Two slots drawn as "slot with 1 - x, then slot + 1 with x".
    const auto pair = [](int slot, float x) { return std::vector<std::pair<int, float>>{{slot, 1.0f - x}, {slot + 1, x}}; };
    switch (maxSlot) {
    case 0:
        return {{0, 1.0f}};
    case 1:
        return pair(0, p);
    case 2:
        return p < 0.5f ? pair(0, 2.0f * p) : pair(1, (p - 0.5f) * 2.0f);
    case 3:
        if (p < 0.33f)
            return pair(0, 3.0f * p);
        if (p < 0.66f)
            return pair(1, (p - 0.33f) * 3.0f);
        return pair(2, (p - 0.66f) * 3.0f);
    default:
        return {};
    }
}

void CG3D_Engine::SetActDocument(int slot)
{
    // A fifth queued variant must not write past the four slots.
    if (slot < 0 || slot >= kDocumentSlots) {
        GlobalDebug(("***** SetActDocument: no slot " + std::to_string(slot)).c_str(), 1);
        return;
    }
    mActDocument = slot;
    mVelmoraMap[slot]->Clear();
    // The maximum only grows here; ClearDocumentMaps sets it back to 0.
    if (slot > mMaxVelmoraMap)
        mMaxVelmoraMap = slot;
}

void CG3D_Engine::ClearDocumentMaps()
{
    for (int slot = 0; slot <= mMaxVelmoraMap && slot < kDocumentSlots; ++slot)
        mVelmoraMap[slot]->Clear();
    mActDocument = 0;
    mMaxVelmoraMap = 0;
}

void CG3D_Engine::ClearMapSegmentNames()
{
    for (auto &names : mMapSegmentNames)
        names.clear();
}

void CG3D_Engine::SetDocumentTransparency(float transparency)
{
    for (auto &slot : mVelmoraMap)
        slot->SetTransparency(transparency);
}

float CG3D_Engine::GetDocumentTransparency() const
{
    return mVelmoraMap[mActDocument]->mTransparency;
}

void CG3D_Engine::DrawDocumentMaps()
{
    SetGlobalPolygonTest(false);
    for (const auto &[slot, weight] : DocumentPhaseWeights(mMaxVelmoraMap, mDocumentPhase)) {
        mVelmoraMap[slot]->mPhaseFactor = weight;
        mVelmoraMap[slot]->Draw();
    }
    SetGlobalPolygonTest(false);
}

void CG3D_Engine::DrawPhases(int slot, float x)
{
    // Both slots must exist, so the last slot cannot start a pair.
    if (slot < 0 || slot + 1 >= kDocumentSlots)
        return;
    mVelmoraMap[slot]->mPhaseFactor = 1.0f - x;
    mVelmoraMap[slot]->Draw();
    mVelmoraMap[slot + 1]->mPhaseFactor = x;
    mVelmoraMap[slot + 1]->Draw();
}

int CG3D_Engine::MapcacheSaveMessage(std::string name, const char *message, int size)
{
    // The type sits in bytes 4 to 7 and the content starts at byte 8. A null or too short message
    // counts as type -1 and is refused like a wrong type.
    const int type = message && size >= kMessageHeader ? Int32At(message + 4) : -1;
    if (type != kMapCacheMessage) {
        GlobalShowErrorBox(("Datei " + name + " kann nicht empfangen werden Msg=" + std::to_string(type)).c_str());
        return -1;
    }
    return GetDocumentInfo()->Cache().AddFile(name.c_str(), message + kMessageHeader, size - kMessageHeader);
}

void CG3D_Engine::CreateDocumentPatch(int index)
{
    CMapContainer container;
    CDataRect image;
    CDataRect mask;
    CDataRect relief;
    if (!container.ReadFromCache(GetDocumentInfo()->Cache(), index, &image, &mask, &relief))
        return;
    auto *patch = new CGL_DocumentPatch;
    // The patch goes to the active slot, so SetActDocument has to come first.
    mVelmoraMap[mActDocument]->AddPatch(patch);
    // Map-cache documents always stand in relief, whatever the relief display.
    patch->InitDocumentPatch(&container, &image, &mask, &relief, mProfileScale);
    // The pixels are released here, so the patch must not go on using these buffers after its
    // initialisation.
    image.DeleteData();
    mask.DeleteData();
    relief.DeleteData();
}

int CG3D_Engine::MapCacheIndex(std::string name)
{
    return GetDocumentInfo()->Cache().HasFile(name.c_str());
}

char *CG3D_Engine::GetMapcacheFile(int index, int *size)
{
    return GetDocumentInfo()->Cache().GetFile(index, size);
}
