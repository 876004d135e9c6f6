// The fly-path mode of the main widget: the dialog's run, pause and cancel, and the user's
// fly paths and their list on the globe server.
#include "CQGL_VelmoraRavave.h"

#include "CFileIO.h"
#include "CG3D_Engine.h"
#include "CQGL_HRZ_Interface.h"
#include "CQGL_HRZ_Network.h"
#include "CQtFlypathDialog.h"
#include "ENetDataType.h"
#include "SServerFileHeader.h"
#include "TraceHooks.h"

#include <QByteArray>

#include <memory>

namespace {
const char *const kFlightFolder = "flights";
const char *const kFlightListFile = "flypaths.txt";
constexpr int kFlightListSaveMode = 1;
} // namespace

void CQGL_VelmoraRavave::SaveServerFile(const char *folder, const char *file, const char *data, int length,
                                        ENetDataType kind)
{
    // A name the header cannot hold sends nothing rather than a cut name.
    if (!mNetwork || !mSaveHeader.SetParams(ESERVERFILE_SAVE, mUserName.c_str(), folder, file))
        return;
    mNetwork->PostSaveFile(&mSaveHeader, data, length, kind);
}

void CQGL_VelmoraRavave::LoadServerFile(const char *folder, const char *file, ENetDataType kind)
{
    SServerFileHeader header;
    if (!mNetwork || !header.SetParams(ESERVERFILE_LOAD, mUserName.c_str(), folder, file))
        return;
    mNetwork->PostLoadFile(&header, kind);
}

void CQGL_VelmoraRavave::DeleteServerFile(const char *folder, const char *file, ENetDataType)
{
    SServerFileHeader header;
    if (!mNetwork || !header.SetParams(ESERVERFILE_DELETE, mUserName.c_str(), folder, file))
        return;
    mNetwork->PostLoadFile(&header, ENETDATA_FLIGHTPATH_DELETE);
}

void CQGL_VelmoraRavave::GetFlightList()
{
    if (mG3DEngine && mG3DEngine->mFlypathSaveMode == kFlightListSaveMode)
        LoadServerFile(kFlightFolder, kFlightListFile, ENETDATA_FLIGHTLIST);
}

void CQGL_VelmoraRavave::SaveFlightList()
{
    if (!mG3DEngine)
        return;
    const std::string path = mG3DEngine->WriteFlightList();
    int size = 0;
    const std::unique_ptr<char[]> bytes(CFileIO::ReadFile(path, &size));
    if (bytes)
        SaveServerFile(kFlightFolder, kFlightListFile, bytes.get(), size, ENETDATA_FLIGHTLIST_SAVE);
}

void CQGL_VelmoraRavave::SlotLoadserverFlypath(const std::string &name)
{
    LoadServerFile(kFlightFolder, name.c_str(), ENETDATA_FLIGHTPATH);
}

void CQGL_VelmoraRavave::SlotSaveFlightPath(const std::string &name, const std::string &localFile)
{
    int size = 0;
    const std::unique_ptr<char[]> bytes(CFileIO::ReadFile(localFile, &size));
    if (bytes)
        SaveServerFile(kFlightFolder, name.c_str(), bytes.get(), size, ENETDATA_FLIGHTPATH_SAVE);
}

void CQGL_VelmoraRavave::SlotDeleteServerFlypath(const std::string &name)
{
    DeleteServerFile(kFlightFolder, name.c_str(), ENETDATA_FLIGHTPATH_DELETE);
}

bool CQGL_VelmoraRavave::ProcessFlightFileData(QByteArray *data, ENetDataType kind)
{
    switch (kind) {
    case ENETDATA_FLIGHTLIST:
        GetFlightListAnswer(data);
        return true;
    case ENETDATA_FLIGHTPATH:
        LoadserverFlypathAnswer(data);
        return true;
    case ENETDATA_FLIGHTLIST_SAVE:
        GlobalDebug(("fly-path list saved: " + data->toStdString()).c_str(), 0);
        return true;
    case ENETDATA_FLIGHTPATH_SAVE:
    case ENETDATA_FLIGHTPATH_DELETE:
        // The list on the server follows every change.
        if (mFlypathDialog)
            mFlypathDialog->FillFlypathTable();
        SaveFlightList();
        return true;
    default:
        return false;
    }
}

void CQGL_VelmoraRavave::SlotNetFileData(QByteArray *data, std::string, ENetDataType kind)
{
    const std::unique_ptr<QByteArray> bytes(data);
    if (!bytes)
        return;
    ProcessFlightFileData(bytes.get(), kind);
}

void CQGL_VelmoraRavave::GetFlightListAnswer(QByteArray *data)
{
    if (data->startsWith("ERROR")) {
        const int slash = data->indexOf('/');
        GlobalDebug(("***** fly-path list missing: " + data->mid(slash + 1).toStdString()).c_str(), 0);
        return;
    }
    const std::string path = mG3DEngine->SaveTempFile("flighlist_temp.txt", data->constData(), unsigned(data->size()));
    if (path.empty())
        return;
    mG3DEngine->InitFlypathsServer(path);
    if (mFlypathDialog)
        mFlypathDialog->FillFlypathTable();
}

void CQGL_VelmoraRavave::LoadserverFlypathAnswer(QByteArray *data)
{
    if (mG3DEngine->LoadFlyPath(data->constData(), unsigned(data->size())))
        SlotFlypathLoaded();
}

void CQGL_VelmoraRavave::SlotShowFlypathDialog()
{
    if (!FlypathDialog())
        return;
    GetFlightList();
    mFlyPathRunning = false;
    mMovieRecording = false;
    mG3DEngine->InitFlyTool();
    mG3DEngine->StopFlypath();
    ShowFlypathDialog();
}

void CQGL_VelmoraRavave::SlotStartFlugModus()
{
    if (!mG3DEngine || !mG3DEngine->InitFlyPath())
        return;
    mFlyPathRunning = true;
    mG3DEngine->SaveCamera();
    if (mFlypathDialog) {
        mFlypathDialog->StartFlyMode();
        mFlypathDialog->SetPausedMode(false);
    }
    SlotSetToolMode(TOOLMODE_CURSOR);
    mG3DEngine->SetFlypathMode(EFLYPATHMODE_FLY);
    SetArrowCursor();
}

void CQGL_VelmoraRavave::SlotPauseFlugModus()
{
    if (!mG3DEngine)
        return;
    if (mFlyPathRunning) {
        mFlyPathRunning = false;
        mG3DEngine->SetFlypathMode(EFLYPATHMODE_PAUSE);
        if (mFlypathDialog)
            mFlypathDialog->SetPausedMode(true);
    } else {
        mFlyPathRunning = true;
        if (mFlypathDialog)
            mFlypathDialog->SetPausedMode(false);
        mG3DEngine->SetFlypathMode(EFLYPATHMODE_FLY);
    }
    mMovieRecording = false;
}

void CQGL_VelmoraRavave::SlotCancelFlugModus()
{
    if (!mFlypathDialog || !mG3DEngine)
        return;
    mG3DEngine->StopFlypath();
    mG3DEngine->SetFlypathMode(EFLYPATHMODE_STOP);
    mFlypathDialog->StopFlyMode();
    mFlyPathRunning = false;
    SlotSetToolMode(TOOLMODE_FLUGPFAD);
    mMovieRecording = false;
}

void CQGL_VelmoraRavave::SlotCloseFlugDialog()
{
    if (!mFlypathDialog || !mFlypathDialog->isVisible())
        return;
    SlotCancelFlugModus();
    mFlypathDialog->hide();
    mG3DEngine->ToolDelete(16, EG3D_HoldObject(0));
    mG3DEngine->SetAktDrawTool(0);
}

void CQGL_VelmoraRavave::SlotCloseFlypathDialog()
{
    if (mG3DEngine)
        mG3DEngine->SetFlypathMode(EFLYPATHMODE_NONE);
    SlotSetToolMode(TOOLMODE_CURSOR);
    SetArrowCursor();
}

void CQGL_VelmoraRavave::SlotFlypathLoaded()
{
    // The loaded path is not continued by the next point.
    if (mGuiInterface)
        mGuiInterface->GetToolNewLine();
}

void CQGL_VelmoraRavave::SlotSetHelicopterMode(bool on)
{
    mFlyPathRunning = on;
    mMovieRecording = false;
}
