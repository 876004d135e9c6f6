// The fly-path dialog, the material-links dialog and the symbol-properties dialog, each
// wired to a stand-in of the main widget that records what reaches its slots.
#include "CG3D_Engine.h"
#include "CG3D_SymbolTable.h"
#include "CGL_ToolDraw.h"
#include "ConnectWarnings.h"
#include "CQtFlypathDialog.h"
#include "CQtMaterialDialog.h"
#include "CQtSymbolEigenschaftenDialog.h"
#include "CStr.h"
#include "GlobalBoxes.h"
#include "GlobeResources.h"
#include "InterfaceTexts.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextEdit>

#include <memory>
#include <string>
#include <vector>

// The main widget's slots the three dialogs are wired to.
class MainWidgetStandIn : public QWidget
{
    Q_OBJECT

public:
    // Holds the calls in order of arrival. Signals from any of the three dialogs end up here, so a
    // test can check both their order and that nothing else was sent.
    QStringList calls;

public slots:
    void SlotSetToolMode(EToolMode mode) { calls << QStringLiteral("tool %1").arg(int(mode)); }
    void SlotFlypathLoaded() { calls << QStringLiteral("loaded"); }
    // The bool is written as a number, so switching the mode off reads "helicopter 0".
    void SlotSetHelicopterMode(bool on) { calls << QStringLiteral("helicopter %1").arg(on); }
    void SlotCancelFlugModus() { calls << QStringLiteral("cancel"); }
    void SlotCloseFlypathDialog() { calls << QStringLiteral("closed"); }
    void SlotLoadserverFlypath(const std::string &file) { calls << "load " + QString::fromStdString(file); }
    void SlotDeleteServerFlypath(const std::string &file) { calls << "delete " + QString::fromStdString(file); }
    void SlotSaveFlightPath(const std::string &file, const std::string &path)
    {
        // Only the last part of the path is kept, because the directory in front of it is a
        // temporary one with a different name in each run.
        calls << "save " + QString::fromStdString(file) + " " + QString::fromStdString(path).section('/', -1);
    }
    // Recorded as id and type number: "add 2000 1" is the first material icon, "add 3005 2" the
    // last symbol of the second set.
    void SlotAddSymbol(unsigned int id, ESymbolType type) { calls << QStringLiteral("add %1 %2").arg(id).arg(int(type)); }
    void SlotModifyObject(EModifyMode mode) { calls << QStringLiteral("modify %1").arg(int(mode)); }
    void SlotModifierButtonReleased() { calls << QStringLiteral("released"); }
    void SlotKeyPress(int) {}
    void SlotStartFlugModus() { calls << QStringLiteral("start"); }
    void SlotPauseFlugModus() { calls << QStringLiteral("pause"); }
    void SlotChangeSymbol() { calls << QStringLiteral("change"); }
    void SlotSymbolLoeschenClicked() { calls << QStringLiteral("delete symbol"); }
    void SlotGetSelectedSymbolHeight() { calls << QStringLiteral("height"); }
};

namespace {
// Answers every box with the button of `answer` and records the texts.
struct BoxAnswers {
    // Index of the button to press, counted from 0. It is read when a box appears, so a test may
    // change it between two clicks.
    int answer = 0;
    QStringList texts;
    // The runner refers to this object, so it has to be removed before the object is destroyed;
    // the fixture's TearDown does that.
    void Install()
    {
        GlobalSetBoxRunner([this](const SBoxRequest &request) {
            QStringList buttons;
            for (const SBoxButton &b : request.buttons)
                buttons << b.caption;
            texts << request.text + " [" + buttons.join('|') + "]";
            return answer;
        });
    }
};

// Runs the dialog with a real engine and real files, kept apart in a temporary directory. Two
// drawing tools are attached: one for the user's drawings and one for the fly path.
class FlypathDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mPrevious = qInstallMessageHandler(FailOnConnectWarnings);
        ASSERT_TRUE(mDir.isValid());
        mOldDir = QDir::currentPath();
        // The working directory is moved into the temporary one as well, so that relative paths do
        // not touch the place the test was started from.
        QDir::setCurrent(mDir.path());
        QDir(mDir.path()).mkpath("user/scenes");
        QDir(mDir.path()).mkpath("user/temp");
        mEngine = std::make_unique<CG3D_Engine>();
        mEngine->mPaths.mScenes = Path("user/scenes");
        mEngine->mPaths.mTemp = Path("user/temp");
        mEngine->AttachUserContent(&mDrawTool, &mFlyTool, nullptr);
        mEngine->mFlypathSaveMode = 0;
        // Reads the local list, so the paths and the save mode must be set before it.
        mEngine->InitFlypathsLokal();
        mBoxes.Install();
        // The flag is static and would otherwise carry the shrunken state of one test into the
        // next.
        CQtFlypathDialog::StaticMiniStatus = false;
    }
    void TearDown() override
    {
        // The dialog was given a plain pointer to the engine and must be gone before the engine
        // is.
        mDialog.reset();
        GlobalSetBoxRunner(nullptr);
        // Left before the temporary directory is removed, which happens when mDir is destroyed
        // after this method; some systems refuse to remove the current directory.
        QDir::setCurrent(mOldDir);
        mEngine.reset();
        qInstallMessageHandler(mPrevious);
    }
    std::string Path(const char *name) const { return mDir.filePath(QLatin1String(name)).toStdString(); }
    // Not part of SetUp, because Init fills the table: a test that wants rows at the start has to
    // save its paths or prepare the list first.
    void Open()
    {
        mDialog = std::make_unique<CQtFlypathDialog>(&mMain);
        mDialog->Init(mEngine.get());
    }
    // A path of two clicks in the fly-path tool, saved under `name`.
    void SavePath(const char *name)
    {
        DrawPath();
        EG3DError error = EG3DERROR_NONE;
        // A failed ASSERT leaves only this helper, not the calling test; the name in the message
        // tells which path was not saved.
        ASSERT_TRUE(mEngine->SaveFlypathLokal(name, &error)) << name;
    }
    void DrawPath()
    {
        mEngine->InitFlyTool();
        const float red[4] = {1, 0, 0, 1};
        // Removes what an earlier call has drawn, so that the tool holds exactly one polygon with
        // two points, however often this is called.
        mFlyTool.DeleteAll();
        mFlyTool.NewPolygon(mFlyTool.NewProperty(red, 2));
        mFlyTool.AddVertex(7.5, 47.5, 0.3, false);
        mFlyTool.AddVertex(6.9, 50.9, 0.3, false);
    }
    // Reads the first column without checking the cells, so it relies on every row having a name
    // cell.
    QStringList Names() const
    {
        QStringList names;
        for (int row = 0; row < mDialog->tableWidget->rowCount(); ++row)
            names << mDialog->tableWidget->item(row, 0)->text();
        return names;
    }
    QStringList Headers() const
    {
        return {mDialog->tableWidget->horizontalHeaderItem(0)->text(),
                mDialog->tableWidget->horizontalHeaderItem(1)->text()};
    }

    QtMessageHandler mPrevious = nullptr;
    QTemporaryDir mDir;
    QString mOldDir;
    // The engine gets the addresses of both tools. They are declared before it and TearDown resets
    // it early, so they outlive it.
    CGL_ToolDraw mDrawTool;
    CGL_ToolDraw mFlyTool;
    std::unique_ptr<CG3D_Engine> mEngine;
    MainWidgetStandIn mMain;
    BoxAnswers mBoxes;
    std::unique_ptr<CQtFlypathDialog> mDialog;
};
} // namespace

// Checks that the state the user sees, the speed chosen and the height of the window, survives
// hiding and shrinking.
TEST_F(FlypathDialogTest, SpeedModesAndShrinking)
{
    Open();
    EXPECT_EQ(mDialog->comboBoxSpeed->currentIndex(), 2);
    EXPECT_EQ(mDialog->comboBoxSpeed->count(), 10);
    EXPECT_EQ(mDialog->windowFlags() & (Qt::Tool | Qt::FramelessWindowHint), Qt::Tool | Qt::FramelessWindowHint);
    mDialog->comboBoxSpeed->setCurrentIndex(9);
    // Setting the index in code does not emit activated, which Qt sends only for a user's choice;
    // the test sends it by hand.
    emit mDialog->comboBoxSpeed->activated(9);
    EXPECT_EQ(mEngine->FlypathSpeedFactor(9), 0.92f);
    // A second opening keeps the user's choice; only Init selects "3".
    mDialog->show();
    mDialog->hide();
    EXPECT_EQ(mDialog->comboBoxSpeed->currentIndex(), 9);
    // Showing the dialog switches to tool 9 and hiding it back to tool 7. No other call was
    // recorded since the start, so the change of speed sends none.
    EXPECT_EQ(mMain.calls, (QStringList{"tool 9", "tool 7"}));

    mDialog->resize(400, 423);
    // Not shrunken yet, so there is nothing to restore and the height must stay.
    mDialog->Mini(false);
    EXPECT_EQ(mDialog->height(), 423);
    mDialog->Mini(true);
    EXPECT_EQ(mDialog->height(), CQtFlypathDialog::kMiniHeight);
    // A second shrink must not store the small height as the one to return to; otherwise the last
    // step would end at kMiniHeight and not at 423.
    mDialog->Mini(true);
    EXPECT_EQ(mDialog->height(), CQtFlypathDialog::kMiniHeight);
    mDialog->Mini(false);
    EXPECT_EQ(mDialog->height(), 423);
    EXPECT_FALSE(CQtFlypathDialog::StaticMiniStatus);
}

TEST_F(FlypathDialogTest, HeadersFollowTheLanguageOnEveryFill)
{
    Open();
    EXPECT_EQ(Headers(), (QStringList{"Flugpfad", "Loeschen"}));
    // The form's 270 + 60 pixels, the caption "Loeschen" whole: the name column gives way.
    const QTableWidget &table = *mDialog->tableWidget;
    // The total width is fixed at 330. If the caption of the delete column needs more than 60
    // pixels, say 70, the name column is left with 260.
    EXPECT_EQ(table.columnWidth(0) + table.columnWidth(1), 330);
    EXPECT_GE(table.columnWidth(1), std::max(60, table.horizontalHeader()->sectionSizeHint(1)));
    mDialog->SetLanguage(ELANGUAGE_ENGLISH);
    // The headers are checked after a refill, in both directions, so that a text set once at the
    // start would be noticed.
    mDialog->FillFlypathTable();
    EXPECT_EQ(Headers(), (QStringList{"Flypath", "Delete"}));
    mDialog->SetLanguage(ELANGUAGE_GERMAN);
    mDialog->FillFlypathTable();
    EXPECT_EQ(Headers(), (QStringList{"Flugpfad", "Loeschen"}));

    // The captions come from the interface texts for German and English only.
    ASSERT_TRUE(AddInterfaceTexts("161\tGeschwindigkeit:\tSpeed:\n163\tStop\tStop\n170\tFlugpfade\tFly paths\n190\tWeiter\tContinue\n"));
    // The language of the interface texts is a global setting apart from the dialog's own; both
    // have to be English for "Speed:" to appear.
    CStr::SetLanguage(ELANGUAGE_ENGLISH);
    const QString before = mDialog->labelSpeed->text();
    // A language that is neither German nor English leaves the captions from the interface texts
    // as they were, while the check box falls back to the German "Endlos".
    mDialog->SetLanguage(ELanguage(2));
    EXPECT_EQ(mDialog->labelSpeed->text(), before);
    EXPECT_EQ(mDialog->checkBoxEndless->text(), "Endlos");
    mDialog->SetLanguage(ELANGUAGE_ENGLISH);
    EXPECT_EQ(mDialog->labelSpeed->text(), "Speed:");
    EXPECT_EQ(mDialog->mTitle.WindowTitle->text(), "Fly paths");
    EXPECT_EQ(mDialog->checkBoxEndless->text(), "Endless");
    // The stop button has two captions: text 190 while paused and text 163 otherwise. Leaving the
    // pause must bring the second one back.
    mDialog->SetPausedMode(true);
    EXPECT_EQ(mDialog->pushButtonStop->text(), "Continue");
    mDialog->SetPausedMode(false);
    EXPECT_EQ(mDialog->pushButtonStop->text(), "Stop");
    // Set back because the setting is global and later tests expect German.
    CStr::SetLanguage(ELANGUAGE_GERMAN);
    mDialog->SetLanguage(ELANGUAGE_GERMAN);
    EXPECT_EQ(mDialog->checkBoxEndless->text(), "Endlos");
}

// The form's buttons are 22 pixels high; with the sample's style sheet (border and padding)
// each caption must keep its whole height, descenders included ("Flug speichern", "Stop").
TEST_F(FlypathDialogTest, ButtonCaptionsKeepTheirDescenders)
{
    Open();
    // The font a desktop without settings of its own gives the program: 9 points on a
    // 96-dpi screen (in pixels, so that the test's screen resolution does not matter).
    QFont font(QStringLiteral("Sans Serif"));
    // 9 points at 96 dots per inch are 9 * 96 / 72 = 12 pixels.
    font.setPixelSize(12);
    mDialog->setFont(font);
    mDialog->setStyleSheet(QString::fromUtf8(GlobeResources::styleSheet()));
    int checked = 0;
    for (QPushButton *button : mDialog->findChildren<QPushButton *>()) {
        // Buttons without a caption have no text that could be cut off.
        if (button->text().isEmpty())
            continue;
        // The dialog is not shown, so the style sheet has to be applied to the button explicitly
        // before it is measured.
        button->ensurePolished();
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        // The rectangle that border and padding leave for the caption. It must be at least as high
        // as a line of the font, which includes the descenders.
        const QRect contents = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        EXPECT_GE(contents.height(), button->fontMetrics().height()) << button->text().toStdString();
        ++checked;
    }
    // Makes sure that the loop really measured something: without buttons, or with empty captions,
    // it would pass without a single check.
    EXPECT_EQ(checked, 5);
}

TEST_F(FlypathDialogTest, LocalTableLoadsAndDeletes)
{
    // Both paths are saved before the dialog opens, so that Init finds them.
    SavePath("Alpen");
    SavePath("Rhein");
    Open();
    ASSERT_EQ(Names(), (QStringList{"Alpen", "Rhein"}));
    // Emptied first, so that the one polygon counted below can only come from the loaded file.
    mFlyTool.DeleteAll();
    mDialog->SlotTableCellClicked(0, 0);
    EXPECT_EQ(mMain.calls.count("loaded"), 1);
    EXPECT_EQ(mFlyTool.mPolygonList.size(), 1u);

    // Refusing keeps both rows. The same click is then repeated in English, still refused, to
    // check the other text before the deletion is confirmed.
    mBoxes.answer = 1; // "Nein"
    mDialog->SlotTableCellClicked(1, 1);
    EXPECT_EQ(mBoxes.texts.value(0), "Flugpfad \"Rhein\" wirklich loeschen? [Ja|Nein]");
    EXPECT_EQ(Names(), (QStringList{"Alpen", "Rhein"}));
    mDialog->SetLanguage(ELANGUAGE_ENGLISH);
    mDialog->SlotTableCellClicked(1, 1);
    EXPECT_EQ(mBoxes.texts.value(1), "Delete the fly path \"Rhein\"? [Yes|No]");
    mDialog->SetLanguage(ELANGUAGE_GERMAN);
    mBoxes.answer = 0;
    mDialog->SlotTableCellClicked(1, 1);
    EXPECT_EQ(Names(), (QStringList{"Alpen"}));
    // Rows beyond the list and an empty list do nothing.
    mDialog->SlotTableCellClicked(5, 0);
    mDialog->SlotTableCellClicked(-1, 1);
    // The answer is still 0, so this removes "Alpen", the last row, and leaves the table empty for
    // the next two clicks.
    mDialog->SlotTableCellClicked(0, 1);
    EXPECT_TRUE(Names().isEmpty());
    const int boxes = mBoxes.texts.size();
    // With no rows left, neither column may raise a box or load a path; the count of "loaded"
    // stays at the one from the first click.
    mDialog->SlotTableCellClicked(0, 1);
    mDialog->SlotTableCellClicked(0, 0);
    EXPECT_EQ(mBoxes.texts.size(), boxes);
    EXPECT_EQ(mMain.calls.count("loaded"), 1);
}

TEST_F(FlypathDialogTest, SavingLocally)
{
    Open();
    DrawPath();
    mDialog->lineEditName->setText(QStringLiteral("Rhein"));
    mDialog->SlotSavePath();
    EXPECT_EQ(Names(), (QStringList{"Rhein"}));
    EXPECT_TRUE(mBoxes.texts.isEmpty());

    mBoxes.answer = 1;
    // The name exists now, so the second save asks. The refused answer leaves the file alone, and
    // its bytes are read right after.
    mDialog->SlotSavePath();
    ASSERT_EQ(mBoxes.texts.size(), 1);
    EXPECT_TRUE(mBoxes.texts[0].startsWith("Name existiert. Ueberschreiben?"));
    std::string file;
    ASSERT_TRUE(mEngine->GetFlypathFilename("Rhein", &file));
    const QString path = QString::fromStdString(mEngine->mPaths.mScenes + "/" + file);
    // Opens the file anew on each call, so it returns what is on disk at that moment. If the file
    // cannot be opened, the result is empty and the size check below fails.
    const auto bytes = [&path] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray before = bytes();
    mFlyTool.AddVertex(4.5, 51.9, 0.3, false); // the path grows; "Nein" kept the old file
    mBoxes.answer = 0;
    mDialog->SlotSavePath();
    EXPECT_EQ(mBoxes.texts.size(), 2);
    EXPECT_EQ(Names(), (QStringList{"Rhein"}));
    ASSERT_TRUE(mEngine->GetFlypathFilename("Rhein", &file));
    // bytes() still reads the path from the first lookup, so this holds only if the overwrite went
    // into the same file. The third point makes the new content longer.
    EXPECT_GT(bytes().size(), before.size());

    // An empty name is saved, as the dialog does not refuse it.
    mDialog->lineEditName->clear();
    mDialog->SlotSavePath();
    EXPECT_EQ(Names().size(), 2);
}

TEST_F(FlypathDialogTest, ServerListAndSaving)
{
    // With mode 1 the dialog works on the server's list and hands loading, deleting and saving to
    // the main widget; with 0 it does them through the engine.
    mEngine->mFlypathSaveMode = 1;
    const std::string list = Path("user/temp/serverlist.txt");
    QFile file(QString::fromStdString(list));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // One entry of the list, separated by tabs: the third field is the name shown in the table,
    // the fourth the file that is passed to the main widget.
    file.write("SCENE\t7\tAlpen\t000007.xml\n");
    file.close();
    mEngine->InitFlypathsServer(list);
    Open();
    EXPECT_TRUE(Names().isEmpty()); // the server list arrives later
    mDialog->FillFlypathTable();
    ASSERT_EQ(Names(), (QStringList{"Alpen"}));
    mDialog->SlotTableCellClicked(0, 0);
    // The request names the file, not the "Alpen" shown in the row.
    EXPECT_EQ(mMain.calls.last(), "load 000007.xml");
    mBoxes.answer = 0;
    mDialog->SlotTableCellClicked(0, 1);
    EXPECT_EQ(mMain.calls.last(), "delete 000007.xml");
    std::string gone;
    // The entry is taken off the engine's list as soon as the deletion is sent, without waiting
    // for an answer of the server.
    EXPECT_FALSE(mEngine->GetFlypathFilename("Alpen", &gone));
    // The table still shows the row: a name the list no longer holds does nothing.
    const int calls = mMain.calls.size();
    mDialog->SlotTableCellClicked(0, 0);
    mDialog->SlotTableCellClicked(0, 1);
    EXPECT_EQ(mMain.calls.size(), calls);
    // Drops the question about the deletion, so that the checks below count only boxes raised by
    // saving.
    mBoxes.texts.clear();

    DrawPath();
    mDialog->lineEditName->setText(QStringLiteral("Nord"));
    mDialog->SlotSavePath();
    ASSERT_TRUE(mMain.calls.last().startsWith("save "));
    EXPECT_TRUE(mBoxes.texts.isEmpty()) << mBoxes.texts.join("; ").toStdString();
    mBoxes.answer = 1;
    // The first save has already put "Nord" on the list, so the second one asks. Refused, it sends
    // nothing and the count of saves stays at 1; confirmed, it rises to 2.
    mDialog->SlotSavePath();
    ASSERT_EQ(mBoxes.texts.size(), 1);
    EXPECT_TRUE(mBoxes.texts[0].startsWith("Name existiert. Ueberschreiben?"));
    EXPECT_EQ(mMain.calls.filter(QRegularExpression("^save ")).size(), 1);
    mBoxes.answer = 0;
    mDialog->SlotSavePath();
    EXPECT_TRUE(mMain.calls.last().startsWith("save "));
    EXPECT_EQ(mMain.calls.filter(QRegularExpression("^save ")).size(), 2);
}

TEST_F(FlypathDialogTest, ClosingAndDeletingThePath)
{
    Open();
    mEngine->SetAktDrawTool(1);
    DrawPath();
    mDialog->SlotDeletePath();
    // Deleting the path leaves helicopter mode first and then changes the tool; the drawing itself
    // is emptied without a question.
    EXPECT_EQ(mMain.calls, (QStringList{"helicopter 0", "tool 2"}));
    EXPECT_TRUE(mFlyTool.mPolygonList.empty());

    DrawPath();
    mMain.calls.clear();
    mDialog->SlotClose();
    // Closing ends a running flight before it reports that the dialog is closed, and it discards
    // the drawn path as well.
    EXPECT_EQ(mMain.calls, (QStringList{"cancel", "closed"}));
    EXPECT_TRUE(mFlyTool.mPolygonList.empty());
    EXPECT_EQ(mEngine->SetAktDrawTool(0), &mDrawTool);
    EXPECT_FALSE(mDialog->isVisible());
}

namespace {
// Supplies two small symbol sets from files: material icons for one dialog and map symbols for the
// other.
class SymbolDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mPrevious = qInstallMessageHandler(FailOnConnectWarnings);
        ASSERT_TRUE(mDir.isValid());
        // The sheet has room for four cells of 75 by 90 pixels. It has a single colour, so a pixel
        // of a cut-out picture can be checked without knowing its exact place.
        QImage sheet(300, 90, QImage::Format_ARGB32);
        sheet.fill(QColor(10, 20, 30));
        sheet.save(mDir.filePath("sheet.png"));
        // Three icons of type 1. The file names no start id, and the tests find them at 2000, 2001
        // and 2002, in the order of the lines.
        Write("icons.tabsv", "SYMBOLTYPE\t1\nTEXTURE\t1\tsheet.png\n"
                             "SYMBOL\t1\t2\t0,0,75,90\tArbeitsblatt\tWorksheet\nSYMBOL\t1\t1\t75,0,150,90\tWebseite\tWeb page\n"
                             "SYMBOL\t1\t2\t150,0,225,90\tKarte\tMap\n");
        // Six symbols of type 2 from id 3000, so "Leuchtturm" in the last line gets 3005. The
        // scale of 2.0 doubles a cell of 75 by 90 to a picture of 150 by 180.
        Write("wneu.tabsv", "STARTID\t3000\nSYMBOLTYPE\t2\nICONSCALE\t2.0\nTEXTURE\t1\tsheet.png\n"
                            "SYMBOL\t1\t0\t0,0,75,90\tBurg\tCastle\nSYMBOL\t1\t0\t75,0,150,90\tB\tB\n"
                            "SYMBOL\t1\t0\t75,0,150,90\tC\tC\nSYMBOL\t1\t0\t75,0,150,90\tD\tD\n"
                            "SYMBOL\t1\t0\t75,0,150,90\tE\tE\nSYMBOL\t1\t0\t75,0,150,90\tLeuchtturm\tLighthouse\n");
        ASSERT_TRUE(mTable.ReadSymbolSet(mDir.filePath("icons.tabsv").toStdString().c_str()));
        ASSERT_TRUE(mTable.ReadSymbolSet(mDir.filePath("wneu.tabsv").toStdString().c_str()));
    }
    void TearDown() override { qInstallMessageHandler(mPrevious); }
    // Writes into the fixture's temporary directory. The result of opening is not checked here; a
    // missing file shows up when SetUp reads the symbol sets.
    void Write(const char *name, const char *text)
    {
        QFile file(mDir.filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write(text);
    }

    QtMessageHandler mPrevious = nullptr;
    QTemporaryDir mDir;
    CG3D_SymbolTable mTable;
    MainWidgetStandIn mMain;
};
} // namespace

TEST(MaterialTexts, UnicodeAndLimits)
{
    // Text is stored as the decimal numbers of its UTF-16 units, separated by commas. A character
    // beyond 65535 takes two of them: U+1F30D minus 0x10000 is 0xF30D, which gives 0xD83C = 55356
    // and 0xDF0D = 57101.
    const struct {
        QString text;
        std::string stored;
    } cases[] = {{QStringLiteral("Grüße"), "71,114,252,223,101"},
                 {QString(), ""},
                 {QStringLiteral("A\nB"), "65,10,66"},
                 {QString::fromUcs4(U"\U0001F30D"), "55356,57101"}};
    for (const auto &c : cases) {
        EXPECT_EQ(CQtMaterialDialog::SetUnicodeText(c.text), c.stored) << c.stored;
        EXPECT_EQ(CQtMaterialDialog::GetUnicodeText(c.stored), c.text) << c.stored;
    }
    // A part that is no number becomes a character 0 and keeps its place, so the parts after it do
    // not shift. A number above 65535 does not fit into one unit and also gives 0.
    EXPECT_EQ(CQtMaterialDialog::GetUnicodeText("1,x,3"), (QString(QChar(1)) + QChar(0) + QChar(3)));
    EXPECT_EQ(CQtMaterialDialog::GetUnicodeText("70000"), QString(QChar(0)));
}

TEST_F(SymbolDialogTest, MaterialFieldsIntoTheEntryAndBack)
{
    CQtMaterialDialog dialog(&mMain);
    dialog.Init(&mTable);
    ASSERT_EQ(dialog.comboBoxKategorie->count(), 3);
    EXPECT_EQ(dialog.comboBoxKategorie->itemText(1), "Webseite");
    EXPECT_EQ(dialog.lineEditVonKm->text(), "0");
    EXPECT_EQ(dialog.lineEditBisKm->text(), "12800");
    // As long as no symbol has been placed or selected there is nothing to apply, delete or
    // correct in height.
    EXPECT_FALSE(dialog.pushButtonUebernehmen->isEnabled());
    EXPECT_FALSE(dialog.pushButtonLoeschen->isEnabled());
    EXPECT_FALSE(dialog.pushButtonHoeheKorrigieren->isEnabled());

    dialog.pushButtonEinsetzen->click();
    // The first category is active at the start, so its icon 2000 is inserted. The three buttons
    // are enabled by the same click.
    EXPECT_EQ(mMain.calls.last(), "add 2000 1");
    EXPECT_TRUE(dialog.pushButtonUebernehmen->isEnabled());
    EXPECT_TRUE(dialog.pushButtonLoeschen->isEnabled());
    EXPECT_TRUE(dialog.pushButtonHoeheKorrigieren->isEnabled());

    // Emitted by hand, as the test has no user to choose an entry. The category is taken from the
    // argument.
    emit dialog.comboBoxKategorie->activated(2);
    dialog.lineEditLink->setText(QStringLiteral("karte_europa.pdf"));
    dialog.lineEditTitel->setText(QStringLiteral("Flüsse Europas"));
    dialog.textEditText->setPlainText(QStringLiteral("Grüße"));
    dialog.lineEditVonKm->setText(QStringLiteral("abc"));
    dialog.lineEditBisKm->setText(QStringLiteral("0.5"));
    CG3D_SymbolEntry entry;
    // The entry starts with the icon of another category. Its id changes to 2002, and the old
    // pointer must be cleared because it would still lead to 2000.
    entry.mSymbol = mTable.FindSymbol(2000);
    dialog.InitSymbolEntry(&entry);
    EXPECT_EQ(entry.mId, 2002u);
    EXPECT_EQ(entry.mSymbol, nullptr);
    EXPECT_EQ(entry.mLink, "karte_europa.pdf");
    EXPECT_EQ(entry.mTitel, "Flüsse Europas");
    EXPECT_EQ(entry.mText, "71,114,252,223,101");
    // "abc" is no number and is read as 0; the entry is filled all the same.
    EXPECT_EQ(entry.mMinDist, 0.0f);
    EXPECT_EQ(entry.mMaxDist, 0.5f);
    // Without an entry the call must simply do nothing.
    dialog.InitSymbolEntry(nullptr);

    // An entry of the second category selects it and shows its fields.
    entry.mId = 2001;
    entry.mMaxDist = 12800.0f;
    // No selection: the fields are emptied and deleting is disabled, so nothing of the previous
    // entry can be applied to another one.
    dialog.InitDialogWithSymbol(nullptr);
    EXPECT_TRUE(dialog.lineEditTitel->text().isEmpty());
    EXPECT_FALSE(dialog.pushButtonLoeschen->isEnabled());
    dialog.InitDialogWithSymbol(&entry);
    // Id 2001 is the second icon, so index 1 is selected in the list and becomes the active
    // category.
    EXPECT_EQ(dialog.comboBoxKategorie->currentIndex(), 1);
    EXPECT_EQ(dialog.mActiveKategorie, 1);
    EXPECT_EQ(dialog.lineEditTitel->text(), "Flüsse Europas");
    EXPECT_EQ(dialog.textEditText->toPlainText(), "Grüße");
    EXPECT_EQ(dialog.lineEditVonKm->text(), "0");
    EXPECT_EQ(dialog.lineEditBisKm->text(), "12800");
    EXPECT_TRUE(dialog.pushButtonLoeschen->isEnabled());

    // Ids that are no material icon keep the category and never index beyond the list.
    for (unsigned id : {3005u, 1500u}) {
        entry.mId = id;
        entry.mTitel = "Fremd";
        dialog.InitDialogWithSymbol(&entry);
        EXPECT_EQ(dialog.mActiveKategorie, 1) << id;
        EXPECT_EQ(dialog.lineEditTitel->text(), "Fremd");
        dialog.pushButtonEinsetzen->click();
        EXPECT_EQ(mMain.calls.last(), "add 2001 1");
    }

    // Calling the signals directly imitates holding and releasing a button: pressing starts the
    // change, releasing sends its own message.
    dialog.buttonScalePlus->pressed();
    dialog.buttonScalePlus->released();
    dialog.buttonScaleMinus->pressed();
    EXPECT_EQ(mMain.calls.mid(mMain.calls.size() - 3), (QStringList{"modify 3", "released", "modify 4"}));
    dialog.mTitle.closeButton->click();
    EXPECT_EQ(mMain.calls.last(), "tool 7");
    QFocusEvent focus(QEvent::FocusIn);
    // The event is sent directly because a dialog that is not shown cannot get the focus. Getting
    // it switches to tool 8; closing has switched to tool 7.
    QCoreApplication::sendEvent(&dialog, &focus);
    EXPECT_EQ(mMain.calls.last(), "tool 8");
}

TEST_F(SymbolDialogTest, MaterialWithoutIcons)
{
    CG3D_SymbolTable empty;
    CQtMaterialDialog dialog(&mMain);
    // With an empty table there is no category to insert. The click must send nothing and enable
    // nothing, and an entry passed in keeps its id.
    dialog.Init(&empty);
    dialog.pushButtonEinsetzen->click();
    EXPECT_TRUE(mMain.calls.isEmpty());
    EXPECT_FALSE(dialog.pushButtonLoeschen->isEnabled());
    CG3D_SymbolEntry entry;
    entry.mId = 77;
    dialog.InitSymbolEntry(&entry);
    EXPECT_EQ(entry.mId, 77u);
}

TEST_F(SymbolDialogTest, SymbolPropertiesPictureNameAndButtons)
{
    CQtSymbolEigenschaftenDialog dialog(&mMain);
    dialog.Init();
    EXPECT_EQ(dialog.labelSymbol->text(), "Bild");
    // No symbol has been set yet, so there is no id to send.
    dialog.pushButtonEinsetzen->click();
    EXPECT_TRUE(mMain.calls.isEmpty());

    const CG3D_Symbol *castle = mTable.FindSymbol(3000);
    ASSERT_NE(castle, nullptr);
    // The second argument tells whether a symbol is selected that can be deleted: false disables
    // the delete button, true enables it further down.
    dialog.SetSymbolData(castle, false, ELANGUAGE_ENGLISH);
    ASSERT_FALSE(dialog.labelSymbol->pixmap(Qt::ReturnByValue).isNull());
    EXPECT_EQ(dialog.labelSymbol->pixmap(Qt::ReturnByValue).width(), 150);
    EXPECT_EQ(dialog.labelSymbol->pixmap(Qt::ReturnByValue).height(), 180);
    // The middle of the 150 by 180 picture must show the colour of the sheet.
    EXPECT_EQ(dialog.labelSymbol->pixmap(Qt::ReturnByValue).toImage().pixelColor(75, 90), QColor(10, 20, 30));
    EXPECT_EQ(dialog.labelSymbolText->text(), "Castle");
    EXPECT_FALSE(dialog.pushButtonLoeschen->isEnabled());

    // Without a symbol the last picture and name stay, the name even in its old language; only the
    // state of the delete button changes.
    dialog.SetSymbolData(nullptr, true, ELANGUAGE_GERMAN);
    EXPECT_EQ(dialog.labelSymbolText->text(), "Castle");
    EXPECT_EQ(dialog.labelSymbol->pixmap(Qt::ReturnByValue).width(), 150);
    EXPECT_TRUE(dialog.pushButtonLoeschen->isEnabled());
    dialog.SetSymbolData(mTable.FindSymbol(3005), false, ELANGUAGE_GERMAN);
    EXPECT_EQ(dialog.labelSymbolText->text(), "Leuchtturm");

    dialog.pushButtonEinsetzen->click();
    // Inserting enables deletion, although the last SetSymbolData had disabled it.
    EXPECT_TRUE(dialog.pushButtonLoeschen->isEnabled());
    EXPECT_EQ(mMain.calls.last(), "add 3005 2");
    for (QPushButton *b : {dialog.buttonScalePlus, dialog.buttonScaleMinus, dialog.buttonRotateRight,
                           dialog.buttonRotateLeft})
        emit b->pressed();
    // The numbers follow the order of the buttons in the loop: larger, smaller, right, left. The
    // last four entries are compared, so an extra call would shift them and be noticed.
    EXPECT_EQ(mMain.calls.mid(mMain.calls.size() - 4),
              (QStringList{"modify 3", "modify 4", "modify 2", "modify 1"}));

    ASSERT_TRUE(AddInterfaceTexts("2700\tSymbole\tSymbols\n2701\tGr\tSize\n2702\tDr\tTurn\n2703\tEin\tInsert\n2704\tL\tDelete\n"));
    CStr::SetLanguage(ELANGUAGE_ENGLISH);
    // A language other than German and English keeps the captions, although the interface texts
    // are already set to English.
    dialog.SetLanguage(ELanguage(2));
    EXPECT_EQ(dialog.pushButtonEinsetzen->text(), "Einsetzen");
    dialog.SetLanguage(ELANGUAGE_ENGLISH);
    EXPECT_EQ(dialog.pushButtonEinsetzen->text(), "Insert");
    EXPECT_EQ(dialog.mTitle.WindowTitle->text(), "Symbols");
    // The text language is global, so it is set back to German for the tests that follow.
    CStr::SetLanguage(ELANGUAGE_GERMAN);
}

#include "Globe_Symbol_Flypath_DialogsWidgetTest.moc"
