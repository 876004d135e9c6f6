// Scenes on the globe server: the publisher's and the user's own lists, saving the current
// view as an own scene, opening and deleting scenes, and what the server answers to each.
#include "CQGL_VelmoraRavave.h"

#include "CFileIO.h"
#include "CG3D_Engine.h"
#include "CMapInfoXml.h"
#include "CQGL_HRZ_Interface.h"
#include "CQGL_HRZ_Network.h"
#include "CQtTabDialog.h"
#include "CQtTabSzenen.h"
#include "GlobalBoxes.h"
#include "NRavaveTools.h"
#include "SDocSzene.h"
#include "SFlagValue.h"
#include "SSzeneFile.h"
#include "TraceHooks.h"

#include <QByteArray>

#include <cstdlib>
#include <memory>
#include <set>
#include <utility>

void CQGL_VelmoraRavave::SlotReduzurUvevev()
{
    if (mNetwork)
        mNetwork->ReceiveSzeneList(kPublisherSceneOwner, true);
}

void CQGL_VelmoraRavave::SlotEigeneSzenen()
{
    // The owner's name selects the list, here the user's own, and the flag tells it from the
    // publisher's.
    if (mNetwork)
        mNetwork->ReceiveSzeneList(mUserName.c_str(), false);
}

// Describes the atlas map on show for saving with a scene. Without a map or an engine the record
// keeps its defaults.
SDocSzene CQGL_VelmoraRavave::SceneMapRecord() const
{
    SDocSzene record;
    const CMapInfoXml *map = mTabDialog ? mTabDialog->CurrentMap() : nullptr;
    if (!map || !mG3DEngine)
        return record;
    std::string atlas;
    // If no code is found for the map's name, the default atlas code remains.
    if (CG3D_Engine::GetAtlasCode(map->mKmzName, &atlas))
        record.mAtlasCode = std::atoi(atlas.c_str());
    // Packs part, page and map into one number, which ActivateDocScene takes apart again when the
    // scene is opened.
    record.mPageCode = NRavaveTools::MakeSeitencode(unsigned(map->mPart), unsigned(map->mPage), unsigned(map->mMap), 0);
    record.mTransparency = mG3DEngine->GetDocumentTransparency();
    return record;
}

// Saves in three steps: the engine writes the view to an XML file, the file is read back, and its
// bytes are posted to the server.
void CQGL_VelmoraRavave::SlotSzeneSpeichern(QString name)
{
    if (!mG3DEngine)
        return;
    const SDocSzene record = SceneMapRecord();
    std::set<std::pair<int, bool>> shown;
    if (mGuiInterface)
        mGuiInterface->GetFlags(shown);
    std::set<SFlagValue> flags;
    for (const std::pair<int, bool> &flag : shown)
        flags.insert({flag.first, flag.second});
    // The server keeps scene names in Latin-1, as it lists them.
    const QByteArray latin1 = name.toLatin1();
    const std::string path =
        mG3DEngine->CreateSceneXmlFile(std::string(latin1.constData(), size_t(latin1.size())), mUserName, &record, flags);
    int size = 0;
    // The pointer takes ownership of the buffer, so it is released on every path.
    const std::unique_ptr<char[]> bytes(CFileIO::ReadFile(path, &size));
    if (bytes && mNetwork)
        mNetwork->PostSzeneData(bytes.get(), size);
    else if (!bytes)
        GlobalShowErrorBox(("Szenedatei nicht gelesen:" + path).c_str());
    // The list is requested in every case, even when reading the file failed.
    SlotEigeneSzenen();
}

void CQGL_VelmoraRavave::SlotSzeneAktivieren(std::string name, ESzeneType type)
{
    if (!mNetwork)
        return;
    // The type decides under which owner the scene is looked up; any other type requests nothing.
    if (type == ESZENE_VELMORA)
        mNetwork->ReceiveSzeneXml(kPublisherSceneOwner, name.c_str());
    else if (type == ESZENE_USER)
        mNetwork->ReceiveSzeneXml(mUserName.c_str(), name.c_str());
}

void CQGL_VelmoraRavave::SlotSzeneLoeschen(std::string name)
{
    // Deletion always goes to the user's own name, so a publisher's scene cannot be addressed
    // here.
    if (mNetwork)
        mNetwork->DeleteSzene(mUserName.c_str(), name.c_str());
}

void CQGL_VelmoraRavave::FillSceneTable(ENetDataType kind)
{
    if (mTabDialog && mTabDialog->Ui().tab_Szenen)
        mTabDialog->Ui().tab_Szenen->FillSceneTable(kind);
}

void CQGL_VelmoraRavave::SzeneListAnswer(ENetDataType kind, const QByteArray &data)
{
    // The engine must take in the new list before the table of the same kind is filled. It has to
    // exist when an answer arrives.
    mG3DEngine->ParseSzeneList(kind, data.constData(), unsigned(data.size()));
    FillSceneTable(kind);
}

void CQGL_VelmoraRavave::SzeneSavedAnswer(const QByteArray &data)
{
    // Kept for a look in the user's temporary folder; the resource folder stays untouched.
    mG3DEngine->SaveTempFile("szenespeichernmsg.txt", data.constData(), unsigned(data.size()));
    // The answer to saving is itself the user's scene list, so it is handled like one.
    SzeneListAnswer(ENETDATA_USERSZENEN, data);
}

void CQGL_VelmoraRavave::SzeneDeletedAnswer()
{
    GlobalShowErrorBox(mLanguage == ELANGUAGE_ENGLISH ? "Scene deleted" : "Szene geloescht");
    // This answer brings no list along, so a fresh one is requested to remove the deleted scene
    // from the table.
    SlotEigeneSzenen();
}
