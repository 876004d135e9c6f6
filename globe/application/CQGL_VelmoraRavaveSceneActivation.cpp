// Putting a scene or an atlas map onto the globe: a scene from the server or from a local
// file brings its view, layers, drawings, symbols and atlas map; an atlas map asked for by
// its address (a hand-off file, the map test window, a scene) is loaded from the map-XML
// server and shown with its control beside the main menu.
#include "CQGL_VelmoraRavave.h"

#include "CG3D_Engine.h"
#include "CHRZSzene.h"
#include "CQGL_HRZ_Interface.h"
#include "CQGL_HRZ_MapsXml.h"
#include "CQGL_HRZ_Network.h"
#include "CQtTabDialog.h"
#include "CQtVelmoraMapsControl.h"
#include "NRavaveTools.h"
#include "SFlagValue.h"
#include "SServerAtlasInfo.h"

#include <QByteArray>

namespace {
// The engine's delete bits: symbols alone, and everything the user placed.
constexpr unsigned kDeleteSymbols = 0x04;
constexpr unsigned kDeleteEverything = ~0u;
// The atlas-map control's place beside the main menu.
constexpr int kMapControlOffset = 10;
} // namespace

void CQGL_VelmoraRavave::SlotLoadKarteExtern(const SAtlasKarte *karte)
{
    if (!karte)
        return;
    mLastKarte = *karte;
    ++mKartenRequests;
    // Before the server's atlas list has come no atlas is known: the map waits for the list.
    if (mNetwork && !mNetwork->mVersionInfoLoaded) {
        mKarteAwaitingAtlasList = *karte;
        return;
    }
    mKarteAwaitingAtlasList.reset();
    SServerAtlasInfo atlas;
    if (!mG3DEngine || !mG3DEngine->GetAtlasInfo(unsigned(karte->mAtlas), atlas))
        return;
    SlotKartenAus();
    if (mMapsXml)
        mMapsXml->GetSingleMap(atlas.mIsbn, karte->mTeil, karte->mSeite, karte->mKarte);
    ShowMapsControl();
}

void CQGL_VelmoraRavave::LoadKarteAwaitingAtlasList()
{
    if (!mKarteAwaitingAtlasList)
        return;
    const SAtlasKarte karte = *mKarteAwaitingAtlasList;
    mKarteAwaitingAtlasList.reset();
    // The request was counted when it came.
    --mKartenRequests;
    SlotLoadKarteExtern(&karte);
}

void CQGL_VelmoraRavave::ShowMapsControl()
{
    // A hand-off file's map may come before the first globe frame, which made the dialogs.
    CreateDialogs();
    if (!mVelmoraMapsCtrl)
        return;
    mAtlasMapArrived = false;
    if (mTabDialog)
        mVelmoraMapsCtrl->show(mTabDialog->GetPos(kMapControlOffset, 0));
    else
        mVelmoraMapsCtrl->show();
}

void CQGL_VelmoraRavave::SlotGetSeglist(const QString &name)
{
    // The server names its map files in Latin-1.
    if (mMapsXml)
        mMapsXml->GetSeglist(mGlobeServerHost.c_str(), name.toLatin1().constData(), true);
    ShowMapsControl();
}

void CQGL_VelmoraRavave::SlotSetActDocument(int slot)
{
    if (mG3DEngine)
        mG3DEngine->SetActDocument(slot);
}

void CQGL_VelmoraRavave::SlotSzeneAus()
{
    SlotKartenAus();
    if (mG3DEngine) {
        mG3DEngine->DeleteSzeneSymbols();
        mG3DEngine->DeleteSzeneDrawings();
        mG3DEngine->DeleteUserStrings();
    }
    SlotUpdateDraw();
}

void CQGL_VelmoraRavave::ActivateSzeneDataNet(const QByteArray &bytes)
{
    if (!mG3DEngine)
        return;
    SDocSzene document;
    std::set<SFlagValue> flags;
    // A scene that cannot be read changes nothing: the engine reports it, and the user's
    // symbols and the atlas map shown stay.
    if (!CHRZSzene::HoldsDocument(bytes.constData(), bytes.size())) {
        mG3DEngine->ActivateSzene(bytes.constData(), unsigned(bytes.size()), &document, flags);
        return;
    }
    // A scene of the server replaces the symbols; the user's drawings stay until the
    // scene's own replace them.
    mG3DEngine->ToolDelete(kDeleteSymbols, EG3D_HoldObject(0));
    SlotKartenAus();
    mG3DEngine->ActivateSzene(bytes.constData(), unsigned(bytes.size()), &document, flags);
    ActivateSceneInterfaceButtons(flags);
    ActivateDocScene(document);
}

bool CQGL_VelmoraRavave::ActivateSzeneDataLokal(const std::string &path)
{
    if (!mG3DEngine)
        return false;
    // A local scene starts from an empty globe.
    mG3DEngine->ToolDelete(kDeleteEverything, EG3D_HoldObject(0));
    SlotKartenAus();
    SDocSzene document;
    std::set<SFlagValue> flags;
    const bool read = mG3DEngine->ActivateSzeneLokal(path, &document, flags);
    ActivateSceneInterfaceButtons(flags);
    ActivateDocScene(document);
    return read;
}

void CQGL_VelmoraRavave::ActivateSceneInterfaceButtons(const std::set<SFlagValue> &flags)
{
    // The set is ordered by flag number; a number without a name is no layer.
    for (const SFlagValue &flag : flags)
        if (mG3DEngine && mG3DEngine->GetMapName(flag.mFlag))
            mG3DEngine->SwitchLegendButton(flag.mFlag, flag.mValue);
    if (mTabDialog)
        mTabDialog->SetButtons(flags);
}

void CQGL_VelmoraRavave::ActivateDocScene(const SDocSzene &document)
{
    if (document.mValid) {
        SAtlasKarte karte;
        karte.mAtlas = document.mAtlasCode;
        karte.mTeil = NRavaveTools::GetTeilNummer(document.mPageCode);
        karte.mSeite = NRavaveTools::GetSeitenzahl(document.mPageCode);
        karte.mKarte = NRavaveTools::GetKartenNummer(document.mPageCode);
        SlotLoadKarteExtern(&karte);
    } else if (mVelmoraMapsCtrl) {
        mVelmoraMapsCtrl->hide();
    }
    if (mGuiInterface)
        mGuiInterface->SetStrings();
}
