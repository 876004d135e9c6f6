// The fly-path mode of the main widget: the dialog's run, pause and cancel, the user's fly
// paths and their list on the globe server, and the one receiver of every file-like answer
// of the globe server.
#include "CQGL_VelmoraRavave.h"

#include "CFileIO.h"
#include "CG3D_Engine.h"
#include "CQGL_HRZ_Interface.h"
#include "CQGL_HRZ_Network.h"
#include "CQtFlypathDialog.h"
#include "CQtLegendeDialog.h"
#include "CQtWaitMessageDialog.h"
#include "ENetDataType.h"
#include "GlobalBoxes.h"
#include "SServerFileHeader.h"
#include "TraceHooks.h"

#include <QByteArray>

#include <memory>

namespace {
const char *const kFlightFolder = "flights";
const char *const kFlightListFile = "flypaths.txt";
// Where a received list is read from, in the user's temporary folder.
const char *const kFlightListTempFile = "flighlist_temp.txt";
constexpr int kFlightListSaveMode = 1;

// The header holds no name longer than its field, and a cut name would address another
// file on the server: such a request is not sent at all.
bool FillHeader(SServerFileHeader &header, EServerFileCommand command, const std::string &user, const char *folder,
                const char *file)
{
    if (header.SetParams(command, user.c_str(), folder, file) != 0)
        return true;
    GlobalDebug(("***** server file not sent, a name does not fit its header: " + user + "/"
                 + (folder ? folder : "") + "/" + (file ? file : ""))
                    .c_str(),
                0);
    return false;
}

} // namespace

void CQGL_VelmoraRavave::SaveServerFile(const char *folder, const char *file, const char *data, int length,
                                        ENetDataType kind)
{
    // One header serves every save of the run.
    if (!mNetwork || !FillHeader(mSaveHeader, ESERVERFILE_SAVE, mUserName, folder, file))
        return;
    mNetwork->PostSaveFile(&mSaveHeader, data, length, kind);
}

void CQGL_VelmoraRavave::LoadServerFile(const char *folder, const char *file, ENetDataType kind)
{
    SServerFileHeader header;
    if (!mNetwork || !FillHeader(header, ESERVERFILE_LOAD, mUserName, folder, file))
        return;
    mNetwork->PostLoadFile(&header, kind);
}

void CQGL_VelmoraRavave::DeleteServerFile(const char *folder, const char *file, ENetDataType)
{
    // Whatever the caller asks for, the answer to a deletion is handled as a deleted fly
    // path, which brings the list on the server up to date.
    SServerFileHeader header;
    if (!mNetwork || !FillHeader(header, ESERVERFILE_DELETE, mUserName, folder, file))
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

void CQGL_VelmoraRavave::SlotNetFileData(QByteArray *data, std::string name, ENetDataType kind)
{
    // No lock: everything runs on the GUI thread and each answer has its own array. A box
    // opened below spins a loop of its own, which may deliver the next answer into this
    // slot before this one returns.
    const std::unique_ptr<QByteArray> bytes(data);
    if (!bytes || !mG3DEngine)
        return;
    switch (kind) {
    case ENETDATA_FILELIST:
        MapFileListAnswer(name, *bytes);
        break;
    case ENETDATA_REDUZURUVEVEV:
    case ENETDATA_USERSZENEN:
        SzeneListAnswer(kind, *bytes);
        break;
    case ENETDATA_SZENE:
        ActivateSzeneDataNet(*bytes);
        break;
    case ENETDATA_LEGENDE:
        LegendeAnswer(*bytes);
        break;
    case ENETDATA_SZENE_SAVE:
        SzeneSavedAnswer(*bytes);
        break;
    case ENETDATA_SZENE_DELETE:
        SzeneDeletedAnswer();
        break;
    default:
        ProcessFlightFileData(bytes.get(), kind);
        break;
    }
}

void CQGL_VelmoraRavave::MapFileListAnswer(const std::string &name, const QByteArray &data)
{
    mG3DEngine->SaveFilelist(name, ENETDATA_FILELIST, data.constData(), data.size());
    if (mNetworkMaps)
        mNetworkMaps->mFileListReceived = true;
    if (mWaitMessage)
        mWaitMessage->hide();
    ParseActionDeq();
}

void CQGL_VelmoraRavave::LegendeAnswer(const QByteArray &data)
{
    // The picture closes the answer; the engine tells how long it is.
    const int length = mG3DEngine->TestLegendData(data.constData(), data.size());
    if (length < 0 || length > data.size()) {
        GlobalShowErrorBox(mLanguage == ELANGUAGE_ENGLISH ? "The key could not be received"
                                                          : "Legende konnte nicht empfangen werden");
        return;
    }
    if (mLegendeDialog)
        mLegendeDialog->SetBitmap(data.right(length), (mG3DEngine->GetMapDir() + "/legende.jpg").c_str());
}

void CQGL_VelmoraRavave::GetFlightListAnswer(QByteArray *data)
{
    if (data->startsWith("ERROR")) {
        const int slash = data->indexOf('/');
        GlobalDebug(("***** fly-path list missing: " + data->mid(slash + 1).toStdString()).c_str(), 0);
        // The list a user has is kept. A user without a list on the server yet starts an
        // empty one, so that the first path can be saved and the list follows it there.
        if (!mG3DEngine->mFlypathsServer) {
            const std::string path = mG3DEngine->SaveTempFile(kFlightListTempFile, "", 0);
            if (!path.empty())
                mG3DEngine->InitFlypathsServer(path);
        }
        return;
    }
    const std::string path = mG3DEngine->SaveTempFile(kFlightListTempFile, data->constData(), unsigned(data->size()));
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
    ShowFlypathDialog(true);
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
    // The whiteboard face's tool buttons show the cursor tool again.
    if (mSmartGuiMode && mGuiInterface)
        mGuiInterface->ResetWhiteboardToolmode();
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
