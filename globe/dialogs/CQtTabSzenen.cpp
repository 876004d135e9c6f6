/*
 * Builds the scene page and turns its buttons and table clicks into signals; loading, saving and
 * deleting scenes is left to the main widget's slots. InitSceneTable has to run before
 * FillSceneTable, which needs the wrapped table and the engine. FillSceneTable then points
 * mSzeneList at one of the engine's two lists and writes one row per entry, and SceneTableClicked
 * turns a row number back into an entry of that same list. So table and list must stay in step
 * between a fill and a click.
 */
#include "CQtTabSzenen.h"

#include "CG3D_Engine.h"
#include "CQtTabDialog.h" // the page's texts translate in the tab dialog's context
#include "CSimpleTableWidget.h"
#include "DialogTitleStrip.h"
#include "GlobalBoxes.h"
#include "QLineEditFocus.h"
#include "GlobalErrorLog.h"
#include "ResourcePaths.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

namespace {

// The status with which the program ends when the menu was set up without its table or engine.
constexpr int kSetupFailure = 1;
} // namespace

CQtTabSzenen::CQtTabSzenen(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("tab_Szenen"));
    auto *layout = new QGridLayout(this);
    reduzurUvevevButton = Named(new QRadioButton(CQtTabDialog::tr("Verlagsszenen"), this), "reduzurUvevevButton");
    eigeneSzenenButton = Named(new QRadioButton(CQtTabDialog::tr("Eigene Szenen"), this), "eigeneSzenenButton");
    sceneTable = Named(new QTableWidget(this), "sceneTable");
    sceneTable->setColumnCount(2);
    sceneTable->verticalHeader()->setVisible(false);
    // The publisher layout's second column is 2 pixels wide: no style minimum may widen it.
    sceneTable->horizontalHeader()->setMinimumSectionSize(0);
    pushButtonSzeneAus = Named(new QPushButton(CQtTabDialog::tr("Szene aus"), this), "pushButtonSzeneAus");
    sceneNameEdit = Named(new QLineEditFocus(this), "sceneNameEdit");
    szeneSpeichernButton = Named(new QPushButton(CQtTabDialog::tr("Szene speichern"), this), "szeneSpeichernButton");
    layout->addWidget(reduzurUvevevButton, 0, 0);
    layout->addWidget(eigeneSzenenButton, 0, 1);
    layout->addWidget(sceneTable, 1, 0, 1, 2);
    layout->addWidget(pushButtonSzeneAus, 2, 0);
    layout->addWidget(sceneNameEdit, 3, 0);
    layout->addWidget(szeneSpeichernButton, 3, 1);
}

// Defined here because the header only forward-declares CSimpleTableWidget, and the unique_ptr
// needs the complete type to delete it.
CQtTabSzenen::~CQtTabSzenen() = default;

void CQtTabSzenen::InitSceneTable(CG3D_Engine *engine, QObject *mainWidget)
{
    mEngine = engine;
    mSceneTable = std::make_unique<CSimpleTableWidget>(this);
    mSceneTable->Init(sceneTable);
    connect(szeneSpeichernButton, SIGNAL(clicked(bool)), this, SLOT(SlotSzeneSpeichernButton(bool)));
    connect(eigeneSzenenButton, SIGNAL(clicked(bool)), this, SLOT(SlotEigeneSzenenButton(bool)));
    connect(reduzurUvevevButton, SIGNAL(clicked(bool)), this, SLOT(SlotReduzurUvevevButton(bool)));
    ConnectToMainWidget(pushButtonSzeneAus, SIGNAL(clicked()), mainWidget, SLOT(SlotSzeneAus()));
    ConnectToMainWidget(this, SIGNAL(SignalSzeneSpeichern(QString)), mainWidget, SLOT(SlotSzeneSpeichern(QString)));
    ConnectToMainWidget(this, SIGNAL(SignalEigeneSzenen()), mainWidget, SLOT(SlotEigeneSzenen()));
    ConnectToMainWidget(this, SIGNAL(SignalReduzurUvevev()), mainWidget, SLOT(SlotReduzurUvevev()));
    ConnectToMainWidget(this, SIGNAL(SignalSzeneLoeschen(std::string)), mainWidget,
                        SLOT(SlotSzeneLoeschen(std::string)));
    ConnectToMainWidget(this, SIGNAL(SignalSzeneAktivieren(std::string, ESzeneType)), mainWidget,
                        SLOT(SlotSzeneAktivieren(std::string, ESzeneType)));
    // setChecked emits toggled but not clicked, so no slot runs and no signal goes out here;
    // filling the table takes a call of its own.
    reduzurUvevevButton->setChecked(true);
}

void CQtTabSzenen::SlotReduzurUvevevButton(bool on)
{
    if (on)
        emit SignalReduzurUvevev();
}

void CQtTabSzenen::SlotEigeneSzenenButton(bool on)
{
    if (on)
        emit SignalEigeneSzenen();
}

QString CQtTabSzenen::DisplayName(const SSzeneFile &entry)
{
    // Reading a name in the wrong encoding garbles umlauts: the UTF-8 bytes C3 BC are one letter,
    // ü, but two characters in Latin-1.
    return entry.mOwner == "lokal" ? QString::fromUtf8(entry.mName.c_str()) : QString::fromLatin1(entry.mName.c_str());
}

void CQtTabSzenen::FillSceneTable(ENetDataType type)
{
    if (!mSceneTable || !mEngine) {
        const char *text = !mSceneTable ? "mSceneTable = NULL" : "mG3DEngine = NULL";
        GlobalShowError(text);
        GlobalEndProgram(kSetupFailure, text);
        return;
    }
    mSceneTable->Clear();
    const bool german = mLanguage == ELANGUAGE_GERMAN;
    const bool publisher = type == ENETDATA_REDUZURUVEVEV;
    // A pointer to the engine's own list, not a copy: row numbers stay right only while that list
    // keeps its order and length.
    mSzeneList = publisher ? &mEngine->mVelmoraSzeneList : &mEngine->mUserSzeneList;
    QStringList headers;
    if (publisher)
        headers << (german ? QStringLiteral("Szene") : QStringLiteral("Scene"));
    else
        headers << (german ? QStringLiteral("Szene") : QStringLiteral("Scene"))
                << (german ? QStringLiteral("Löschen") : QStringLiteral("Delete"));
    mSceneTable->SetHeaders(headers);
    // Column widths in pixels: the trash column takes 60 for own scenes and shrinks to 2 for the
    // publisher's, which have nothing to delete.
    const int publisherWidths[2] = {330, 2};
    const int ownWidths[2] = {270, 60};
    mSceneTable->SetColumnWidths(publisher ? publisherWidths : ownWidths);
    // Any other type keeps the own scenes' headers and list, set above, but gets no rows.
    if (type != ENETDATA_REDUZURUVEVEV && type != ENETDATA_USERSZENEN)
        return;
    const QIcon trash(QString::fromUtf8(gpa("daten/icons/06_papierkorb.png")));
    for (int row = 0; row < int(mSzeneList->size()); ++row) {
        mSceneTable->SetItem(row, 0, DisplayName((*mSzeneList)[size_t(row)]));
        if (!publisher)
            mSceneTable->SetItem(row, 1, trash);
    }
}

void CQtTabSzenen::SceneTableClicked(int row, int column)
{
    if (!mSzeneList || row < 0 || row >= int(mSzeneList->size()))
        return;
    // Taken from the radio button, while the entry comes from the last filled list; the two have
    // to agree for the right type to be sent.
    const bool own = eigeneSzenenButton->isChecked();
    const SSzeneFile &entry = (*mSzeneList)[size_t(row)];
    // Copied before the question opens, because a refill of the list during it would leave entry
    // dangling.
    const std::string name = entry.mName;
    if (column == 1) {
        if (!own)
            return;
        const bool german = mLanguage == ELANGUAGE_GERMAN;
        const QString shown = DisplayName(entry);
        const QString question = german ? CQtTabDialog::tr("Szene ") + '"' + shown + '"' + CQtTabDialog::tr(" wirklich löschen?")
                                        : CQtTabDialog::tr("Delete scene ") + '"' + shown + '"' + QLatin1Char('?');
        if (ShowMessageBox(question.toUtf8().constData(), (german ? CQtTabDialog::tr("Ja") : CQtTabDialog::tr("Yes")).toUtf8().constData(),
                           (german ? CQtTabDialog::tr("Nein") : CQtTabDialog::tr("No")).toUtf8().constData()))
            emit SignalSzeneLoeschen(name);
        // Reached after yes and no alike, so a click in the trash column does not also activate
        // the scene.
        return;
    }
    emit SignalSzeneAktivieren(name, own ? ESZENE_USER : ESZENE_VELMORA);
}

void CQtTabSzenen::SlotSzeneSpeichernButton(bool)
{
    const QString text = sceneNameEdit->text();
    if (mScenesLocal)
        mEngine->FillUserSzeneList();
    // The question appears only for a name already taken; answering no leaves without a signal and
    // keeps the typed text.
    if (mEngine->UserSceneHasName(text.toStdString()) && !MessageBoxYesNo(CStr::t(1100)))
        return;
    if (text.isEmpty()) {
        GlobalShowErrorBox(mLanguage == ELANGUAGE_ENGLISH ? "Please enter a name for the scene"
                                                          : "Szenename muss angegeben werden");
        return;
    }
    emit SignalSzeneSpeichern(text);
    // Checking the button by code emits no clicked, so SignalEigeneSzenen is not sent from here.
    eigeneSzenenButton->setChecked(true);
}
