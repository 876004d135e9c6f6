// Primary-school mode: the reduced interface and the choice of the federal state's
// edition before the globe runs.
#include "CQGL_VelmoraRavave.h"

#include "CG3DResHelper.h"
#include "CG3D_Engine.h"
#include "CG3D_Vars.h"
#include "CQGL_HRZ_Interface.h"
#include "CQGL_HRZ_Network.h"
#include "CQtBundeslandDialog.h"
#include "CQtTabDialog.h"
#include "GlobalBoxes.h"
#include "GlobalStartState.h"
#include "RavaveViewFlags.h"

namespace {
// The edition the federal-state choice starts on.
constexpr unsigned kDefaultPrimaryEdition = EATLAS_GS_BY;
} // namespace

void CQGL_VelmoraRavave::StartGrundschulModus()
{
    GlobalGrundschule = true;
    SetInterfaceGrundschule();
    int edition = 0;
    if (CG3D_Vars::GetVarInt("ATLASNUMMER", &edition)) {
        mUserAtlascode = edition;
        StartGrundschuleRunmode();
        return;
    }
    mUserAtlascode = int(kDefaultPrimaryEdition);
    SlotBundeslandDialog();
}

void CQGL_VelmoraRavave::SetInterfaceGrundschule()
{
    if (mGuiInterface && mGuiInterface->Loaded()) {
        for (const char *name : {"VelmoraImgBtEn", "VelmoraImgBt", "LongStr", "FlypathBt", "LatiStr"})
            CG3DResHelper::InterfaceActivate(name, false);
        for (const char *name : {"VelmoraImgBtGS", "VerkehrsZeichBt"})
            CG3DResHelper::InterfaceActivate(name, true);
    }
    // The menu takes the primary-school face before the first globe frame ends.
    CreateDialogs();
    if (mTabDialog)
        mTabDialog->GrundschulModus();
    ShowSearchInput(true);
}

void CQGL_VelmoraRavave::StartGrundschuleRunmode()
{
    mAppMode = EAPPMODE_RUN;
    // The owner of the scenes and fly paths saved on the server in primary-school mode.
    mUserName = "Grundschule";
    mAtlasCodesVec.push_back(unsigned(mUserAtlascode));
    if (mG3DEngine)
        mG3DEngine->SetFlag(EG3D_FLAG_REDRAW, true);
}

void CQGL_VelmoraRavave::SlotBundeslandDialog()
{
    if (!mBundeslandDialog) {
        mBundeslandDialog = new CQtBundeslandDialog(this);
        // Before the globe runs the choice is compulsory.
        mBundeslandDialog->Init(EAtlasNummer(mUserAtlascode), mAppMode != EAPPMODE_RUN);
    }
    mBundeslandDialog->show();
}

void CQGL_VelmoraRavave::SlotGrundschulAtlasAuswahl()
{
    if (!mBundeslandDialog)
        return;
    const EAtlasNummer edition = mBundeslandDialog->GetSelectedBundesland();
    mBundeslandDialog->close();
    CG3D_Vars::SaveVarInt("ATLASNUMMER", int(edition));
    // The chosen edition is the user's before the run starts, so the run's atlas list holds it.
    mUserAtlascode = int(edition);
    if (mAppMode == EAPPMODE_RUN) {
        // The main menu's map list is read again for the new edition.
        if (mTabDialog)
            mTabDialog->ResetKartenListe();
        if (mNetwork)
            mNetwork->mFileListReceived = false;
    } else {
        StartGrundschuleRunmode();
    }
    GlobalShowError("Die Änderung der Atlasauswahl wird erst nach einem Neustart des Programms wirksam.");
}
