// The engine's atlas-map lists: the map-XML server's answers kept in the temporary folder and
// read into map records and themes, the map file list of the globe server, web links to maps.
#include "CG3D_Engine.h"

#include "CMapListXml.h"
#include "CVelmoraMaps.h"
#include "CUrlTool.h"
#include "NStringTool.h"

// Fills the document that GetMapInfoXml reads, so this or ParseSavedMapXml has to run before it.
void CG3D_Engine::ParseMapXml(const char *data, unsigned size)
{
    CMapListXml::StoreAndRead(CMapListXml::MapListDocument(), mPaths.mTemp + GlobalPathDif() + "maplist.xml", data,
                              size);
}

// Uses a document of its own, so fetching a single map leaves the map list as it is.
// GetSingleMapInfoXml reads from here.
void CG3D_Engine::ParseSingleMapXml(const char *data, unsigned size)
{
    CMapListXml::StoreAndRead(CMapListXml::SingleMapDocument(), mPaths.mTemp + GlobalPathDif() + "singlemap.xml",
                              data, size);
}

// Reads the copies in the program's data folder, not the answers stored in the temp folder, into
// the same two documents. The path is relative, so it depends on the working directory. A mode
// other than list or single does nothing.
void CG3D_Engine::ParseSavedMapXml(EXmlMapMode mode)
{
    if (mode == EXML_MAP_MODE_LIST)
        CMapListXml::ReadFile(CMapListXml::MapListDocument(), std::string("daten") + GlobalPathDif() + "maplist.xml");
    else if (mode == EXML_MAP_MODE_SINGLE)
        CMapListXml::ReadFile(CMapListXml::SingleMapDocument(),
                              std::string("daten") + GlobalPathDif() + "singlemap.xml");
}

void CG3D_Engine::GetMapInfoXml(std::vector<CMapInfoXml> &maps)
{
    CMapListXml::GetMapInfoXml(CMapListXml::MapListDocument(), maps);
}

bool CG3D_Engine::GetSingleMapInfoXml(CMapInfoXml *out, int part, int map)
{
    return CMapListXml::GetSingleMapInfoXml(CMapListXml::SingleMapDocument(), out, part, map);
}

void CG3D_Engine::CreateThemenSetXml(const std::vector<CMapInfoXml> &maps, std::vector<SThemenInfo> &themes)
{
    CMapListXml::CreateThemenSetXml(maps, themes);
}

void CG3D_Engine::FindSameMaps(CMapInfoXml &map, std::vector<CMapInfoXml> &maps)
{
    CMapListXml::FindSameMaps(map, maps);
}

bool CG3D_Engine::TestUniqueMap(const std::vector<CMapInfoXml> &maps, const CMapInfoXml &map)
{
    return CMapListXml::TestUniqueMap(maps, map);
}

// Creates the map collection on first use, so callers need no null test. An object already set in
// mVelmoraMaps is used as it is, and only one made here is owned by the engine.
CVelmoraMaps *CG3D_Engine::GetDocumentInfo()
{
    if (!mVelmoraMaps) {
        mOwnVelmoraMaps = std::make_unique<CVelmoraMaps>();
        mVelmoraMaps = mOwnVelmoraMaps.get();
    }
    return mVelmoraMaps;
}

void CG3D_Engine::SaveFilelist(std::string name, ENetDataType kind, const char *data, int size)
{
    GetDocumentInfo()->SaveFilelist(name, kind, data, size, mPaths.mVelmoraMapsDir, mPaths.mTemp);
}

std::string CG3D_Engine::BuildKartenUrl(int atlas, int page, int map) const
{
    SServerAtlasInfo info;
    // The sign is tested before the cast, since -1 would turn into a huge unsigned index. An
    // unknown atlas gives an empty string.
    if (atlas < 0 || !GetAtlasInfo(unsigned(atlas), info))
        return {};
    // Only the text value needs encoding; page and map are plain numbers, as in
    // "&seite=12&kartennr=3".
    return "http://" + info.mMapHost + "/kartenansicht.xtp?artId=" + CUrlTool::EncodeURLValue(info.mIsbn.c_str())
        + "&seite=" + std::to_string(page) + "&kartennr=" + std::to_string(map);
}

void CG3D_Engine::ParseFilelist()
{
    CVelmoraMaps *maps = GetDocumentInfo();
    // Works on the list that the collection itself holds as stored, so no data is passed in.
    maps->ParseFilelist(maps->StoredFilelist());
}

// The caller owns the returned vector and has to delete it; it is never null, but may be empty.
std::vector<SDownloadFile> *CG3D_Engine::GetDownloadList(const CDocumentInfo *info)
{
    auto *list = new std::vector<SDownloadFile>;
    GetDocumentInfo()->CreateDownloadFilelist(info, list, mPaths.mVelmoraMapsDir);
    return list;
}

void CG3D_Engine::CreateDownloadInfo(SDownloadFile *file, std::string name)
{
    GetDocumentInfo()->CreateDownloadInfo(file, mPaths.mVelmoraMapsDir, name);
}
