/*
 * Builds the fly path window and turns its clicks into engine calls and into signals to the main
 * widget. Init has to run before the slots, which use mEngine without a test. The engine's
 * mFlypathSaveMode splits the work: in local mode the dialog saves, loads and deletes through the
 * engine itself and refills the table, while in server mode it gets the file names from the engine
 * and hands them to the main widget by signal. The table shows mFlypathList row for row, so a
 * clicked row is an index into that list.
 */
#include "CQtFlypathDialog.h"

#include "CG3D_Engine.h"
#include "CSimpleTableWidget.h"
#include "CStr.h"
#include "GlobalBoxes.h"
#include "ResourcePaths.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

bool CQtFlypathDialog::StaticMiniStatus = false;
// Meaningful only while StaticMiniStatus is true: Mini stores the height before it sets the flag
// and reads it back only under the flag.
int CQtFlypathDialog::StaticOrigHeight = 0;

namespace {
// Passed to ToolDelete by both SlotDeletePath and SlotClose, so the two remove the same kind of
// object.
constexpr int kFlypathDeleteFlag = 0x10;
} // namespace

CQtFlypathDialog::CQtFlypathDialog(QWidget *parent)
    : CQtStandardDialog(parent)
{
    setObjectName(QStringLiteral("CQtFlypathDialog"));
    resize(400, 423);
    // Fixed places, as the form has them: shrunk for a flight the dialog keeps its title,
    // the speed and the flight buttons, and a layout would refuse the small height.
    mTitle.Build(this, nullptr);
    labelSpeed = new QLabel(this);
    labelSpeed->setObjectName(QStringLiteral("labelSpeed"));
    comboBoxSpeed = new QComboBox(this);
    comboBoxSpeed->setObjectName(QStringLiteral("comboBoxSpeed"));
    // The entries "1" to "10" have the indexes 0 to 9, and the engine is given the index: choosing
    // "3" sends 2.
    for (int i = 1; i <= 10; ++i)
        comboBoxSpeed->addItem(QString::number(i));
    const auto button = [this](const char *name) {
        auto *b = new QPushButton(this);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    pushButtonStart = button("pushButtonStart");
    pushButtonStop = button("pushButtonStop");
    pushButtonFlugliste = button("pushButtonFlugliste");
    pushButtonSave = button("pushButtonSave");
    pushButtonDeletePath = button("pushButtonDeletePath");
    checkBoxShowLine = new QCheckBox(this);
    checkBoxShowLine->setObjectName(QStringLiteral("checkBoxShowLine"));
    checkBoxEndless = new QCheckBox(this);
    checkBoxEndless->setObjectName(QStringLiteral("checkBoxEndless"));
    line = new QFrame(this);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    lineEditName = new QLineEdit(this);
    lineEditName->setObjectName(QStringLiteral("lineEditName"));
    tableWidget = new QTableWidget(this);
    tableWidget->setObjectName(QStringLiteral("tableWidget"));
    // Column 0 holds the name and column 1 the delete icon; SlotTableCellClicked tells the two
    // actions apart by these numbers.
    tableWidget->setColumnCount(2);
    tableWidget->verticalHeader()->setVisible(false);
    // The places fit kMiniHeight, which is 67: the flight buttons end at 44 + 22 = 66 and stay
    // visible, while the next row starts at 72 and is cut off. Moving a row means checking that
    // height again.
    const struct {
        QWidget *widget;
        QRect place;
    } places[] = {{labelSpeed, {10, 22, 140, 20}},          {comboBoxSpeed, {155, 22, 60, 20}},
                  {pushButtonStart, {10, 44, 120, 22}},     {pushButtonStop, {140, 44, 120, 22}},
                  {pushButtonFlugliste, {270, 44, 120, 22}}, {pushButtonSave, {10, 72, 130, 22}},
                  {checkBoxShowLine, {150, 72, 160, 22}},   {checkBoxEndless, {315, 72, 75, 22}},
                  {pushButtonDeletePath, {10, 100, 180, 22}}, {line, {10, 128, 380, 3}},
                  {lineEditName, {10, 136, 380, 22}},       {tableWidget, {10, 164, 380, 249}}};
    for (const auto &p : places)
        p.widget->setGeometry(p.place);
    RetranslateUi();
}

CQtFlypathDialog::~CQtFlypathDialog() = default;

// Sets the captions through tr(). SetLanguage writes the same widgets from the numbered texts, so
// whichever ran last decides what is shown.
void CQtFlypathDialog::RetranslateUi()
{
    mTitle.WindowTitle->setText(tr("Flugpfade"));
    labelSpeed->setText(tr("Geschwindigkeit:"));
    pushButtonStart->setText(tr("Start"));
    pushButtonStop->setText(tr("Stop"));
    pushButtonFlugliste->setText(tr("Flugliste"));
    pushButtonSave->setText(tr("Flug speichern"));
    checkBoxShowLine->setText(tr("Fluglinie anzeigen"));
    checkBoxEndless->setText(tr("Endlos"));
    pushButtonDeletePath->setText(tr("Fluglinie löschen"));
    tableWidget->setHorizontalHeaderLabels({tr("Flugname"), tr("Löschen")});
}

// Meant for one call per dialog, since a second would double the connections and make one click
// act twice. The engine must not be null and is stored first, because Local and FillFlypathTable
// read it further down.
void CQtFlypathDialog::Init(CG3D_Engine *engine)
{
    mEngine = engine;
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    connect(mTitle.hideButton, SIGNAL(clicked()), this, SLOT(SlotMinimize()));
    connect(mTitle.closeButton, SIGNAL(clicked()), this, SLOT(SlotClose()));
    ConnectToMainWidget(pushButtonStart, SIGNAL(clicked()), mParent, SLOT(SlotStartFlugModus()));
    // The stop button pauses the flight, which is why SetPausedMode changes its caption.
    // Cancelling is the job of the Flugliste button below.
    ConnectToMainWidget(pushButtonStop, SIGNAL(clicked()), mParent, SLOT(SlotPauseFlugModus()));
    ConnectToMainWidget(pushButtonFlugliste, SIGNAL(clicked()), mParent, SLOT(SlotCancelFlugModus()));
    connect(pushButtonSave, SIGNAL(clicked()), this, SLOT(SlotSavePath()));
    connect(checkBoxShowLine, SIGNAL(clicked()), this, SLOT(SlotShowLine()));
    connect(checkBoxEndless, SIGNAL(clicked()), this, SLOT(SlotEndless()));
    connect(pushButtonDeletePath, SIGNAL(clicked()), this, SLOT(SlotDeletePath()));

    ConnectToMainWidget(this, SIGNAL(SignalSetToolMode(EToolMode)), mParent, SLOT(SlotSetToolMode(EToolMode)));
    ConnectToMainWidget(this, SIGNAL(SignalFlypathLoaded()), mParent, SLOT(SlotFlypathLoaded()));
    ConnectToMainWidget(this, SIGNAL(SignalSetHelicopterMode(bool)), mParent, SLOT(SlotSetHelicopterMode(bool)));
    ConnectToMainWidget(this, SIGNAL(SignalCancelFlugModus()), mParent, SLOT(SlotCancelFlugModus()));
    ConnectToMainWidget(this, SIGNAL(SignalCloseFlypathDialog()), mParent, SLOT(SlotCloseFlypathDialog()));
    // Qt drops const and & when it normalises a signature, so std::string here matches the signals
    // declared with const std::string &.
    ConnectToMainWidget(this, SIGNAL(SignalLoadserverFlypath(std::string)), mParent,
                        SLOT(SlotLoadserverFlypath(std::string)));
    ConnectToMainWidget(this, SIGNAL(SignalDeleteServerFlypath(std::string)), mParent,
                        SLOT(SlotDeleteServerFlypath(std::string)));
    ConnectToMainWidget(this, SIGNAL(SignalSaveFlightPath(std::string, std::string)), mParent,
                        SLOT(SlotSaveFlightPath(std::string, std::string)));

    // Must exist before FillFlypathTable is called below, which returns at once without it.
    mTable = std::make_unique<CSimpleTableWidget>(this);
    mTable->Init(tableWidget);
    // Speed "3" only when the dialog is made; later openings keep the user's choice.
    comboBoxSpeed->setCurrentIndex(2);
    // activated() reports only a choice by the user, so setting the index in code does not reach
    // the engine and the same index is passed by hand.
    mEngine->ChangeFlypathSpeed(2);
    connect(comboBoxSpeed, SIGNAL(activated(int)), this, SLOT(SlotSetSpeed(int)));
    mEngine->InitFlyTool();
    // Matches the check box, which starts unchecked.
    mEngine->SetShowFlypath(false);
    // In server mode the table stays empty here until FillFlypathTable is called from outside.
    if (Local())
        FillFlypathTable();
    QWidget *white[] = {checkBoxShowLine, checkBoxEndless, nullptr};
    SetWhiteColor(white);
}

// A mode other than 0 counts as not local, and so does a missing engine. SlotSavePath is stricter
// and acts on modes 0 and 1 alone.
bool CQtFlypathDialog::Local() const
{
    return mEngine && mEngine->mFlypathSaveMode == 0;
}

// The language is stored even when it is neither German nor English; the captions then stay as
// they are, but the table headers and the delete question still go by the stored value.
void CQtFlypathDialog::SetLanguage(ELanguage language)
{
    mLanguage = language;
    if (language != ELANGUAGE_GERMAN && language != ELANGUAGE_ENGLISH)
        return;
    const auto text = [](unsigned id) { return QString::fromUtf8(CStr::t(id)); };
    labelSpeed->setText(text(161));
    pushButtonStart->setText(text(162));
    pushButtonStop->setText(text(163));
    pushButtonFlugliste->setText(text(164));
    pushButtonSave->setText(text(165));
    pushButtonDeletePath->setText(text(166));
    checkBoxShowLine->setText(text(167));
    // The one caption the interface texts have no number for.
    checkBoxEndless->setText(language == ELANGUAGE_ENGLISH ? QStringLiteral("Endless") : tr("Endlos"));
    tableWidget->setHorizontalHeaderLabels({text(168), text(169)});
    mTitle.WindowTitle->setText(text(170));
}

void CQtFlypathDialog::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
    CQtStandardDialog::changeEvent(event);
}

// The key is passed on as a signal and the base class is not called, so its own key handling does
// not run for keys that reach the dialog.
void CQtFlypathDialog::keyPressEvent(QKeyEvent *event)
{
    emit SignalKeyPress(event->key());
}

// QWidget::show is not virtual: a call through a QWidget pointer would show the window without
// switching the tool mode. The same holds for hide.
void CQtFlypathDialog::show()
{
    emit SignalSetToolMode(TOOLMODE_FLUGPFAD);
    CQtStandardDialog::show();
}

void CQtFlypathDialog::hide()
{
    emit SignalSetToolMode(TOOLMODE_CURSOR);
    QWidget::hide();
}

void CQtFlypathDialog::FillFlypathTable()
{
    if (!mEngine || !mTable)
        return;
    mEngine->FillFlypathList(&mFlypathList);
    mTable->Clear();
    // Any language other than German gets the English headers.
    QStringList headers = mLanguage == ELANGUAGE_GERMAN ? QStringList{QStringLiteral("Flugpfad"), QStringLiteral("Loeschen")}
                                                         : QStringList{QStringLiteral("Flypath"), QStringLiteral("Delete")};
    mTable->SetHeaders(headers);
    const int widths[2] = {270, 60};
    mTable->SetColumnWidths(widths);
    const QIcon trash(QString::fromUtf8(gpa("daten/icons/06_papierkorb.png")));
    // Row and list index must stay equal, because a click looks the name up by its row. Sorting
    // the table alone would load or delete the wrong path.
    for (int row = 0; row < int(mFlypathList.size()); ++row) {
        mTable->SetItem(row, 0, QString::fromStdString(mFlypathList[size_t(row)].mName));
        mTable->SetItem(row, 1, trash);
    }
    mTable->FitColumnsToTexts();
}

// Text 163 is also what SetLanguage gives this button, so leaving the pause restores the normal
// caption.
void CQtFlypathDialog::SetPausedMode(bool paused)
{
    pushButtonStop->setText(QString::fromUtf8(CStr::t(paused ? 190 : 163)));
}

// Repeated calls are harmless because of the flag. From a height of 423, Mini(true) stores 423 and
// shrinks to 67; a second Mini(true) does nothing, where it would otherwise store 67; Mini(false)
// goes back to 423.
void CQtFlypathDialog::Mini(bool small)
{
    if (small && !StaticMiniStatus) {
        StaticOrigHeight = height();
        SetDialogHeight(kMiniHeight);
        StaticMiniStatus = true;
    } else if (!small && StaticMiniStatus) {
        SetDialogHeight(StaticOrigHeight);
        StaticMiniStatus = false;
    }
}

void CQtFlypathDialog::SlotSetSpeed(int index)
{
    mEngine->ChangeFlypathSpeed(index);
}

void CQtFlypathDialog::SlotShowLine()
{
    mEngine->SetShowFlypath(checkBoxShowLine->isChecked());
}

void CQtFlypathDialog::SlotEndless()
{
    mEngine->SetFlypathEndless(checkBoxEndless->isChecked());
}

// Concerns the path drawn on the globe. Saved paths and the table are left alone; those are
// deleted through the table's second column.
void CQtFlypathDialog::SlotDeletePath()
{
    emit SignalSetHelicopterMode(false);
    emit SignalSetToolMode(TOOLMODE_POLY);
    mEngine->ToolDelete(kFlypathDeleteFlag, EG3D_HOLD_NONE);
}

// Tries to save without overwriting first and asks the user only if the engine reports that the
// name exists. Other errors end the attempt without a message from here.
void CQtFlypathDialog::SlotSavePath()
{
    const std::string name = lineEditName->text().toStdString();
    EG3DError error = EG3DERROR_NONE;
    if (mEngine->mFlypathSaveMode == 1) {
        std::string file, path;
        // The last argument allows overwriting: false on the first try, true after the user has
        // agreed. On success file and path are filled in, and the signal hands them to the main
        // widget.
        if (mEngine->SaveFlypathServer(name, &error, &file, &path, false)) {
            emit SignalSaveFlightPath(file, path);
        } else if (error == EG3DERROR_NAME_EXISTS && MessageBoxYesNo("Name existiert. Ueberschreiben?")) {
            if (mEngine->SaveFlypathServer(name, &error, &file, &path, true))
                emit SignalSaveFlightPath(file, path);
        }
    } else if (mEngine->mFlypathSaveMode == 0) {
        // The local call has no overwrite argument, so after a yes the old path is deleted and the
        // new one saved under the free name.
        if (!mEngine->SaveFlypathLokal(name, &error) && error == EG3DERROR_NAME_EXISTS
            && MessageBoxYesNo("Name existiert. Ueberschreiben?")) {
            mEngine->FlypathLoeschenLokal(name);
            mEngine->SaveFlypathLokal(name, &error);
        }
        FillFlypathTable();
    }
}

// A click in column 1 deletes after a question, a click in another column loads the path. Rows
// outside the list are ignored, which also covers an empty list.
void CQtFlypathDialog::SlotTableCellClicked(int row, int column)
{
    if (row < 0 || row >= int(mFlypathList.size()))
        return;
    // A copy, so the name stays valid when FillFlypathTable replaces the list.
    const std::string name = mFlypathList[size_t(row)].mName;
    std::string file;
    if (column == 1) {
        const bool english = mLanguage == ELANGUAGE_ENGLISH;
        const std::string question = english ? "Delete the fly path \"" + name + "\"?"
                                             : "Flugpfad \"" + name + "\" wirklich loeschen?";
        if (!ShowMessageBox(question.c_str(), english ? "Yes" : "Ja", english ? "No" : "Nein"))
            return;
        if (!Local()) {
            // The file name is looked up before the engine deletes the entry, because the signal
            // needs it afterwards. If the lookup fails, nothing is deleted.
            if (mEngine->GetFlypathFilename(name, &file)) {
                mEngine->FlypathLoeschenServer(name);
                emit SignalDeleteServerFlypath(file);
            }
        } else {
            mEngine->FlypathLoeschenLokal(name);
            FillFlypathTable();
        }
        return;
    }
    // A server path is only requested here, so SignalFlypathLoaded is not sent. A local one is
    // loaded by the engine directly and reported at once.
    if (!Local()) {
        if (mEngine->GetFlypathFilename(name, &file))
            emit SignalLoadserverFlypath(file);
    } else {
        mEngine->LoadFlyPath(name);
        emit SignalFlypathLoaded();
    }
}

// The flight is cancelled before ToolDelete removes the path, and the draw tool is reset to 0
// before the window closes.
void CQtFlypathDialog::SlotClose()
{
    emit SignalCancelFlugModus();
    emit SignalCloseFlypathDialog();
    mEngine->ToolDelete(kFlypathDeleteFlag, EG3D_HOLD_NONE);
    mEngine->SetAktDrawTool(0);
    close();
}
