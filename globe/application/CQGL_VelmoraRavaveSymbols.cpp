// The main widget's part for placed symbols: drawing them, hit-testing clicks, the
// symbol dialogs (symbol properties, material links, fly paths) made on first use, and
// following a symbol's link to a web page or a material file of the globe server.
#include "CQGL_VelmoraRavave.h"

#include "CG3DResHelper.h"
#include "CG3D_Engine.h"
#include "CG3D_SymbolTable.h"
#include "CQGL_HRZ_Interface.h"
#include "CQtFlypathDialog.h"
#include "CQtKeyboardMini.h"
#include "CQtMaterialDialog.h"
#include "CQtSymbolEigenschaftenDialog.h"
#include "CQtTabDialog.h"
#include "CQtWerkzeugeDialog.h"
#include "GlobalMetrics.h"
#include "CQGL_HRZ_Network.h"
#include "CVelmoraMaps.h"
#include "GlobalBoxes.h"
#include "GlobalErrorLog.h"
#include "RavaveViewFlags.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

#include <algorithm>

#include <memory>

namespace {
// The overlay's tool mode while symbols are placed or edited.
const int kSymbolToolMode = 8;
// Above this distance a new traffic sign brings the view down.
constexpr double kTrafficSignMaxKm = 5.0;
} // namespace

void CQGL_VelmoraRavave::DrawSymbols(bool threeD)
{
    if (!mG3DEngine || mNightView)
        return;
    if (threeD)
        mG3DEngine->DrawSymbols3D(true);
    else if (mG3DEngine->GetFlag(EG3D_FLAG_INFOLAYER))
        mG3DEngine->DrawSymbols2D(true);
}

bool CQGL_VelmoraRavave::TestSymbolClick(int x, int y)
{
    if (!mG3DEngine || mHoldObject != 0 || !mG3DEngine->SymbolClicked(x, y, false))
        return false;
    // The link is followed when no second click comes within the countdown.
    mSingleClickCount = 20;
    return true;
}

CQtSymbolEigenschaftenDialog *CQGL_VelmoraRavave::SymbolPropertiesDialog()
{
    if (!mSymbolPropertiesDialog) {
        mSymbolPropertiesDialog = new CQtSymbolEigenschaftenDialog(this);
        mSymbolPropertiesDialog->Init();
        mSymbolPropertiesDialog->SetLanguage(ELanguage(mLanguage));
        AddDialog(mSymbolPropertiesDialog);
    }
    return mSymbolPropertiesDialog;
}

CQtFlypathDialog *CQGL_VelmoraRavave::FlypathDialog()
{
    if (!mFlypathDialog && mG3DEngine) {
        mFlypathDialog = new CQtFlypathDialog(this);
        mFlypathDialog->Init(mG3DEngine.get());
        mFlypathDialog->SetLanguage(ELanguage(mLanguage));
        AddDialog(mFlypathDialog);
    }
    return mFlypathDialog;
}

void CQGL_VelmoraRavave::ShowFlypathDialog(bool deletePath)
{
    CQtFlypathDialog *dialog = FlypathDialog();
    if (!dialog)
        return;
    for (QWidget *other : {static_cast<QWidget *>(mTabDialog), static_cast<QWidget *>(mWerkzeugeDialog),
                           static_cast<QWidget *>(mKeyboardMini), static_cast<QWidget *>(mSymbolPropertiesDialog)})
        if (other)
            other->hide();
    dialog->FillFlypathTable();
    dialog->show();
    if (deletePath)
        dialog->SlotDeletePath();
}

void CQGL_VelmoraRavave::SlotAddSymbol(unsigned int id, ESymbolType type)
{
    if (!mG3DEngine)
        return;
    CG3D_Engine &engine = *mG3DEngine;
    engine.UnselectPoly();
    engine.UnselectSymbol();
    engine.UnselectUserString();
    if (mGuiInterface)
        mGuiInterface->SetToolMode(kSymbolToolMode);
    if (!engine.AddSymbol(id, type))
        return;
    if (type != ESYMBOLTYPE_TRAFFIC_SIGN && type != ESYMBOLTYPE_3D) {
        if (mMaterialDialog)
            mMaterialDialog->InitSymbolEntry(engine.GetSelectedSymbolEntry());
    } else {
        CQtSymbolEigenschaftenDialog *dialog = SymbolPropertiesDialog();
        dialog->SetSymbolData(engine.GetSelectedSymbol(), true, ELanguage(mLanguage));
        ShowSymbolPropertiesDialog();
    }
    // The ground height under the new symbol would become its height; the tile client asks
    // for none, so the symbol keeps its own.
    mHeightPurpose = kHeightForSymbol;
    // A new traffic sign is placed where the streets can be seen.
    if (type == ESYMBOLTYPE_TRAFFIC_SIGN && engine.mAbstandErde > kTrafficSignMaxKm) {
        engine.SetAbstandErde(TrafficSignDistanceKm(engine));
        engine.ParamsChanged();
        ShowCameraOnPanel();
    }
    mClickObject = 2;
    engine.SetFlag(EG3D_FLAG_REDRAW, true);
}

double CQGL_VelmoraRavave::TrafficSignDistanceKm(const CG3D_Engine &engine)
{
    const double *box = engine.mHighResBox; // west, south, east, north
    const bool inside = engine.mFrontLong >= box[0] && engine.mFrontLong <= box[2] && engine.mFrontLati >= box[1] &&
                        engine.mFrontLati <= box[3];
    return inside ? 1.0 : 15.0;
}

void CQGL_VelmoraRavave::ShowSymbolPropertiesDialog()
{
    CQtSymbolEigenschaftenDialog *dialog = SymbolPropertiesDialog();
    // The first time in a run it comes up in the middle of the globe view, right of where
    // the main menu opens.
    if (!mSymbolDialogPlaced) {
        mSymbolDialogPlaced = true;
        dialog->showAtCenterPosition(MainMenuWidth() * 3 / 4, 0);
    }
    dialog->show();
}

void CQGL_VelmoraRavave::SlotGetSelectedSymbolHeight()
{
    // The placed entry carries the height; a new one finds its catalogue symbol only when drawn.
    if (!mG3DEngine || !mG3DEngine->GetSelectedSymbolEntry())
        return;
    mHeightPurpose = kHeightForSymbol;
    mG3DEngine->SetFlag(EG3D_FLAG_REDRAW, true);
}

void CQGL_VelmoraRavave::ActivateSymbol()
{
    CG3D_SymbolEntry *entry = mG3DEngine->GetSelectedSymbolEntry();
    if (!entry)
        return;
    // Symbols lying on the globe (traffic signs, 3D symbols) carry properties; the upright
    // ones carry links.
    const bool properties = entry->mFlags & CG3D_SymbolEntry::FLAG_3D;
    if (properties && mSymbolPropertiesDialog) {
        mSymbolPropertiesDialog->SetSymbolData(entry->mSymbol, true, ELanguage(mLanguage));
        mSymbolPropertiesDialog->show();
    } else if (!RedMode()) {
        CallSymbolLink();
    } else {
        // The red edition edits the material instead: the window shows the entry's fields.
        mClickObject = 2;
        if (mMaterialDialog)
            mMaterialDialog->InitDialogWithSymbol(entry);
    }
}

bool CQGL_VelmoraRavave::TestObjectClicked(int x, int y)
{
    if (!(mModifiers & Qt::ShiftModifier))
        return false;
    CG3D_Engine &engine = *mG3DEngine;
    mClickObject = 0;
    int glX = 0;
    int glY = 0;
    CG3D_Engine::MouseCoordinatesToOpenGL(x, y, &glX, &glY);
    if (engine.SymbolClicked(glX, glY, true)) {
        const int type = engine.GetClickedSymbolType();
        // Flat symbols are picked only in the material edition.
        if (type == 3 || (type == 2 && RedMode())) {
            engine.UnselectPoly();
            engine.UnselectUserString();
            mClickObject = 2;
            ActivateSymbol();
            return true;
        }
        if (type == 2)
            engine.UnselectSymbol();
        return false;
    }
    if (engine.UserStringClicked(glX, glY)) {
        engine.UnselectPoly();
        engine.UnselectSymbol();
        mClickObject = 1;
        return true;
    }
    // The lines of a fly path are the path itself: they are not picked while it is active.
    if (engine.GetFlypathMode() != EFLYPATHMODE_NONE)
        return false;
    if (engine.UserLineClicked(glX, LinePickY(glY))) {
        engine.UnselectSymbol();
        engine.UnselectUserString();
        // The whiteboard's dialog opens left of the picked line, and the pen gives way, unless
        // the user is on the tools dialog's delete page.
        if (!ToolsDialogShowsDeleteTab() && mGuiInterface) {
            mGuiInterface->SetWhiteboardXOffset(-200);
            if (mGuiInterface->Loaded())
                CG3DResHelper::InterfaceActivate("SbStiftImg", false);
        }
        mClickObject = 3;
        return true;
    }
    return false;
}

bool CQGL_VelmoraRavave::TestObjectClicked2(int x, int y)
{
    if (!(mModifiers & Qt::ShiftModifier))
        return false;
    CG3D_Engine &engine = *mG3DEngine;
    if (mFlypathDialog && mFlypathDialog->isVisible())
        return false;
    int glX = 0;
    int glY = 0;
    CG3D_Engine::MouseCoordinatesToOpenGL(x, y, &glX, &glY);
    if (engine.SymbolClicked(glX, glY, false) || engine.UserStringClicked(glX, glY))
        return true;
    return engine.UserLineClicked(glX, LinePickY(glY));
}

int CQGL_VelmoraRavave::LinePickY(int glY)
{
    return glY - int(-GlobalPanelHeight() / GlobalRetinaScaleFactor());
}

void CQGL_VelmoraRavave::DeselectAllObjects()
{
    if (!mG3DEngine)
        return;
    mG3DEngine->UnselectPoly();
    mG3DEngine->UnselectSymbol();
    mG3DEngine->UnselectUserString();
}

CQtWerkzeugeDialog *CQGL_VelmoraRavave::ToolsDialog() const
{
    return mWerkzeugeDialog;
}

bool CQGL_VelmoraRavave::ToolsDialogShowsDeleteTab() const
{
    constexpr int kDeletePage = 5;
    const CQtWerkzeugeDialog *tools = ToolsDialog();
    return tools && tools->isVisible() && tools->CurrentPage() == kDeletePage;
}

void CQGL_VelmoraRavave::ModifyObject()
{
    if (!mG3DEngine)
        return;
    CG3D_Engine &engine = *mG3DEngine;
    const int kind = mHoldAction.Kind();
    if (kind >= EMODIFY_MOVE_LEFT && kind <= EMODIFY_MOVE_DOWN) {
        const double step = engine.mAbstandErde / 8000.0;
        const double a[] = {-step, step, 0.0, 0.0};
        const double b[] = {0.0, 0.0, step, -step};
        engine.DrehRavave(a[kind - EMODIFY_MOVE_LEFT], b[kind - EMODIFY_MOVE_LEFT], 0.0, false);
    } else if (kind >= 1 && kind <= 4) {
        if (mClickObject == 2)
            engine.ModifySymbol(EModifyMode(kind));
        else if (mClickObject == 1)
            engine.ModifyString(EModifyMode(kind));
    }
    engine.SetFlag(EG3D_FLAG_REDRAW, true);
}

void CQGL_VelmoraRavave::SlotStartHoldAction(EModifyMode mode)
{
    mHoldAction.StartButtonHoldAction(mode);
    ModifyObject();
}

void CQGL_VelmoraRavave::SlotModifierButtonReleased()
{
    mHoldAction.FinishButtonHoldAction();
}

void CQGL_VelmoraRavave::SlotShowSymbolProperties(unsigned int id, bool)
{
    if (!mG3DEngine)
        return;
    CQtSymbolEigenschaftenDialog *dialog = SymbolPropertiesDialog();
    dialog->SetSymbolData(mG3DEngine->FindSymbol(id), false, ELanguage(mLanguage));
    ShowSymbolPropertiesDialog();
}

void CQGL_VelmoraRavave::SlotChangeSymbol()
{
    if (!mG3DEngine)
        return;
    CG3D_SymbolEntry *entry = mG3DEngine->GetSelectedSymbolEntry();
    if (entry && mMaterialDialog)
        mMaterialDialog->InitSymbolEntry(entry);
    mG3DEngine->SetFlag(EG3D_FLAG_REDRAW, true);
}

void CQGL_VelmoraRavave::SlotSymbolLoeschenClicked()
{
    if (!mG3DEngine)
        return;
    CG3D_Engine &engine = *mG3DEngine;
    const CG3D_Symbol *symbol = engine.GetSelectedSymbol();
    if (!symbol)
        return;
    const ESymbolType type = symbol->mType;
    const bool another = engine.DeleteSelectedSymbol();
    if (type == ESYMBOLTYPE_TRAFFIC_SIGN || type == ESYMBOLTYPE_3D) {
        if (mSymbolPropertiesDialog)
            mSymbolPropertiesDialog->SetSymbolData(engine.GetSelectedSymbol(), another, ELanguage(mLanguage));
    } else if (type == ESYMBOLTYPE_MATERIAL && mMaterialDialog) {
        mMaterialDialog->InitDialogWithSymbol(engine.GetSelectedSymbolEntry());
    }
    engine.SetFlag(EG3D_FLAG_REDRAW, true);
}

void CQGL_VelmoraRavave::SlotMaterialLinksClicked()
{
    if (!mG3DEngine)
        return;
    if (!mMaterialDialog) {
        mMaterialDialog = new CQtMaterialDialog(this);
        mMaterialDialog->Init(mG3DEngine->GetSymbolTable());
        AddDialog(mMaterialDialog);
    }
    mMaterialDialog->show();
    if (mGuiInterface)
        mGuiInterface->SetToolMode(kSymbolToolMode);
}

void CQGL_VelmoraRavave::SlotModifyObject(EModifyMode mode)
{
    SlotStartHoldAction(mode);
}

void CQGL_VelmoraRavave::SlotSetToolMode(EToolMode mode)
{
    // A stroke of the tool before does not go on with the new one.
    mToolActive = false;
    if (mGuiInterface)
        mGuiInterface->SetToolMode(int(mode));
}

void CQGL_VelmoraRavave::CallSymbolLink()
{
    if (!mG3DEngine)
        return;
    // The symbol a single click hit, else the selected one.
    const CG3D_SymbolEntry *entry = mG3DEngine->GetClickedSymbol();
    if (!entry)
        entry = mG3DEngine->GetSelectedSymbolEntry();
    if (!entry || !entry->mSymbol || entry->mLink.empty())
        return;
    if (entry->mSymbol->mLinkType == 1) {
        OpenWebPage(entry->mLink, "symbol link");
    } else if (entry->mSymbol->mLinkType == 2 && mNetwork) {
        // Links come from symbol tables and other users' scenes: only a plain file name is
        // asked for, so that the answer can only land in the temporary folder.
        if (!CVelmoraMaps::IsPlainFileName(entry->mLink)) {
            GlobalError("***** material link refused (not a plain file name): " + entry->mLink);
            return;
        }
        mRequestedMaterial = entry->mLink;
        mNetwork->RequestMaterialFile(entry->mLink.c_str());
    }
}

void CQGL_VelmoraRavave::SlotMaterialReceived(QByteArray *data)
{
    const std::unique_ptr<QByteArray> bytes(data);
    if (!bytes || !mG3DEngine || mRequestedMaterial.empty())
        return;
    // Saved for the user alone (mode 0600), under the plain name that was asked for.
    const std::string path =
        mG3DEngine->SaveTempFile(mRequestedMaterial.c_str(), bytes->constData(), unsigned(bytes->size()));
    mRequestedMaterial.clear();
    if (!path.empty())
        ExecFile(path);
}

bool CQGL_VelmoraRavave::OpenableMaterial(const std::string &fileName)
{
    // Documents, pictures and media the desktop shows in a viewer; never a program or script.
    static const char *const kDocuments[] = {"pdf", "png", "jpg", "jpeg", "gif",  "txt",  "htm",  "html",
                                             "mp3", "mp4", "odt", "ods",  "odp", "docx", "xlsx", "pptx"};
    const QString suffix = QFileInfo(QString::fromStdString(fileName)).suffix().toLower();
    return std::any_of(std::begin(kDocuments), std::end(kDocuments),
                       [&suffix](const char *document) { return suffix == QLatin1String(document); });
}

bool CQGL_VelmoraRavave::ExecFile(const std::string &path)
{
    const QString file = QString::fromLocal8Bit(path.c_str());
    const QString name = QFileInfo(file).fileName();
    if (!OpenableMaterial(name.toStdString())) {
        const QString refused = mLanguage == ELANGUAGE_ENGLISH ? QStringLiteral("This file is not opened: ")
                                                               : QString::fromUtf8("Diese Datei wird nicht geöffnet: ");
        GlobalShowErrorBox((refused + name).toUtf8().constData());
        return false;
    }
    return QDesktopServices::openUrl(QUrl::fromLocalFile(file));
}
