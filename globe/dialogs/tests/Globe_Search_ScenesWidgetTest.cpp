// The main menu's scene and search pages, the search box and the result window. The place
// search runs against the globe-server stand-in on loopback; label searches are answered by
// a small table of labels.
#include "CG3D_Engine.h"
#include "CGlobeServer.h"
#include "CLabelSearchSource.h"
#include "ConnectWarnings.h"
#include "CPositionInput.h"
#include "CQGL_HRZ_Network.h"
#include "CQtSucheingabeDialog.h"
#include "CQtSuchergebnisDialog.h"
#include "CQtTabSuche.h"
#include "CQtTabSzenen.h"
#include "CServerMessages.h"
#include "CSimpleTableWidget.h"
#include "CStr.h"
#include "GlobalBoxes.h"
#include "GlobalErrorLog.h"
#include "GlobalStartState.h"
#include "InterfaceTexts.h"
#include "QLineEditFocus.h"
#include "SNetworkSettings.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QUrl>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The main widget's slots the pages and windows are wired to.
class SearchMainStandIn : public QWidget
{
    Q_OBJECT

public:
    // One string per recorded slot call, in order of arrival. Tests compare the whole list, so it
    // proves the order of calls and also that nothing else arrived; an empty list means no
    // recording slot was reached.
    QStringList calls;

public slots:
    void SlotSzeneSpeichern(const QString &name) { calls << "save " + name; }
    void SlotEigeneSzenen() { calls << QStringLiteral("own list"); }
    void SlotReduzurUvevev() { calls << QStringLiteral("publisher list"); }
    // The name arrives as raw bytes and is decoded as UTF-8 for the record. A name in Latin-1
    // therefore appears with a replacement character, and an expected text must go through the
    // same conversion to match.
    void SlotSzeneLoeschen(std::string name) { calls << "delete " + QString::fromStdString(name); }
    void SlotSzeneAktivieren(std::string name, ESzeneType type)
    {
        // The scene type is recorded as its enum number, so a click on a publisher scene reads
        // "activate Alpen 1" and one on an own scene ends in 0.
        calls << QStringLiteral("activate %1 %2").arg(QString::fromStdString(name)).arg(int(type));
    }
    void SlotSzeneAus() { calls << QStringLiteral("scene off"); }
    void SlotSuchDialog(const QString &text) { calls << "search " + text; }
    // x is the longitude and y the latitude. QString::arg writes doubles with six significant
    // digits, so -33.866666... is recorded as -33.8667.
    void SlotGotoPosition(CG3D_Position<double> p) { calls << QStringLiteral("goto %1 %2 %3").arg(p.x).arg(p.y).arg(p.z); }
    void SlotSucheOkButton() { calls << QStringLiteral("search ok"); }
    void SlotSuchergebnisClicked() { calls << QStringLiteral("clicked"); }
    void SlotCloseWhiteboardControl() { calls << QStringLiteral("close whiteboard"); }
    void SlotRedraw() { calls << QStringLiteral("redraw"); }
    // Leaves no entry on purpose of the comparison: key presses would otherwise show up in lists
    // that are checked as a whole.
    void SlotKeyPress(int) {}
    void SlotActivateKeyboard(QLineEdit *field, QPushButton *partner, EHrzDialog kind)
    {
        // The fields and buttons are recorded by object name, which shows which button was paired
        // with which field without comparing pointers.
        calls << QStringLiteral("keyboard %1 %2 %3").arg(field->objectName(), partner->objectName()).arg(int(kind));
    }
};

namespace {
// Every box is answered with button `answer`; the texts and buttons are kept.
struct Boxes {
    // Zero-based index into the request's buttons: for a box with [Ja|Nein], 0 confirms and 1
    // refuses. The runner reads it at the time of the box, so a test can change it between two
    // clicks.
    int answer = 0;
    QStringList seen;
    // The runner keeps a pointer to this object. It has to be replaced before the object dies,
    // which the fixture does in TearDown by setting a null runner.
    void Install()
    {
        GlobalSetBoxRunner([this](const SBoxRequest &request) {
            QStringList buttons;
            for (const SBoxButton &b : request.buttons)
                buttons << b.caption;
            // Text and captions become one string, such as "Szene \"Übung\" wirklich löschen?
            // [Ja|Nein]". A request that lists no buttons ends in "[]".
            seen << request.text + " [" + buttons.join('|') + "]";
            return answer;
        });
    }
};

// The owner matters for the own scenes: the test below expects the name of an entry owned by
// "lokal" to be read as UTF-8 and the name of one without owner as Latin-1.
SSzeneFile Scene(const std::string &name, const std::string &owner = std::string())
{
    SSzeneFile entry;
    entry.mName = name;
    entry.mOwner = owner;
    return entry;
}

class Pages : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Installed ahead of the two Init calls, so that warnings raised while the pages are being
        // wired pass through the handler. The previous handler is kept for TearDown.
        mPrevious = qInstallMessageHandler(FailOnConnectWarnings);
        mEngine = std::make_unique<CG3D_Engine>();
        mBoxes.Install();
        mScenes.InitSceneTable(mEngine.get(), &mMain);
        mSearch.Init(&mMain);
        // Whatever the wiring itself may have recorded is dropped, so that each test starts with
        // an empty list.
        mMain.calls.clear();
    }
    void TearDown() override
    {
        // The installed runner points into mBoxes, which dies with the fixture right after this;
        // later boxes must not reach it.
        GlobalSetBoxRunner(nullptr);
        qInstallMessageHandler(mPrevious);
    }
    QTableWidget &Table() { return *mScenes.sceneTable; }

    QtMessageHandler mPrevious = nullptr;
    // Members are destroyed in reverse order of declaration. The engine and the main widget stand
    // before the pages, so they outlive the pages that were given pointers to them.
    std::unique_ptr<CG3D_Engine> mEngine;
    SearchMainStandIn mMain;
    Boxes mBoxes;
    CQtTabSzenen mScenes;
    CQtTabSuche mSearch;
};
} // namespace

// The engine holds the two lists separately and FillSceneTable picks one by its argument. The test
// fills both first and then checks that each view shows its own list, its own columns and its own
// effect of a click.
TEST_F(Pages, PublisherAndOwnSceneTables)
{
    EXPECT_TRUE(mScenes.reduzurUvevevButton->isChecked());
    mEngine->mVelmoraSzeneList = {Scene("Rhein"), Scene("Alpen")};
    // The literal is split after \x9C because a hex escape takes in all hex digits that follow,
    // and the "b" of "bung" is one. "K\xF6ln" needs no split, as "l" is not a hex digit.
    mEngine->mUserSzeneList = {Scene("\xC3\x9C" "bung", "lokal"), Scene("K\xF6ln")};

    mScenes.FillSceneTable(ENETDATA_REDUZURUVEVEV);
    EXPECT_EQ(Table().rowCount(), 2);
    EXPECT_EQ(Table().horizontalHeaderItem(0)->text(), "Szene");
    EXPECT_EQ(Table().columnWidth(0), 330);
    // Publisher scenes cannot be deleted: the second column shrinks to 2 pixels and gets no cell.
    // A click that still lands in it must raise no box and reach no slot.
    EXPECT_EQ(Table().columnWidth(1), 2);
    EXPECT_EQ(Table().item(1, 0)->text(), "Alpen");
    EXPECT_EQ(Table().item(1, 1), nullptr);
    mScenes.SceneTableClicked(1, 1);
    EXPECT_TRUE(mMain.calls.isEmpty());
    EXPECT_TRUE(mBoxes.seen.isEmpty());
    mScenes.SceneTableClicked(1, 0);
    EXPECT_EQ(mMain.calls, (QStringList{"activate Alpen 1"}));

    // setChecked emits toggled but not clicked, so this changes the mode without the user's click
    // on the button; the table is filled by hand in the next step.
    mScenes.eigeneSzenenButton->setChecked(true);
    mScenes.FillSceneTable(ENETDATA_USERSZENEN);
    ASSERT_EQ(Table().rowCount(), 2);
    EXPECT_EQ(Table().columnWidth(0), 270);
    EXPECT_EQ(Table().columnWidth(1), 60);
    EXPECT_EQ(Table().horizontalHeaderItem(1)->text(), "Löschen");
    EXPECT_EQ(Table().item(0, 0)->text(), "Übung"); // this computer's names are UTF-8
    EXPECT_EQ(Table().item(1, 0)->text(), "Köln");  // the server's Latin-1
    EXPECT_NE(Table().item(0, 1), nullptr);

    mMain.calls.clear();
    // 1 is "Nein": the question is asked, but no delete reaches the main widget. The same click
    // with 0, "Ja", then sends it.
    mBoxes.answer = 1;
    mScenes.SceneTableClicked(0, 1);
    EXPECT_EQ(mBoxes.seen.value(0), "Szene \"Übung\" wirklich löschen? [Ja|Nein]");
    EXPECT_TRUE(mMain.calls.isEmpty());
    mBoxes.answer = 0;
    mScenes.SceneTableClicked(0, 1);
    EXPECT_EQ(mMain.calls, (QStringList{"delete \xC3\x9C" "bung"}));
    mScenes.SceneTableClicked(1, 0);
    // The name is passed on in its original Latin-1 bytes, although the table shows it decoded.
    // The expected text is built with fromStdString because the slot decodes the same bytes that
    // way.
    EXPECT_EQ(mMain.calls.last(), "activate " + QString::fromStdString("K\xF6ln") + " 0");

    mScenes.SetLanguage(ELANGUAGE_ENGLISH);
    mScenes.FillSceneTable(ENETDATA_USERSZENEN);
    EXPECT_EQ(Table().horizontalHeaderItem(1)->text(), "Delete");
    // The answer is still 0, so this click also records a delete. The count for the checks below
    // is therefore taken only afterwards.
    mScenes.SceneTableClicked(1, 1);
    EXPECT_EQ(mBoxes.seen.last(), "Delete scene \"" + QString::fromLatin1("K\xF6ln") + "\"? [Yes|No]");
    const int calls = mMain.calls.size();
    // The table has rows 0 and 1. Row 2 lies just past the end and -1 before the start; both must
    // be ignored in either column.
    mScenes.SceneTableClicked(2, 0);
    mScenes.SceneTableClicked(-1, 1);
    EXPECT_EQ(mMain.calls.size(), calls);
}

TEST_F(Pages, SavingAScene)
{
    mEngine->mUserSzeneList = {Scene("Alpen", "lokal")};
    mScenes.sceneNameEdit->clear();
    mScenes.szeneSpeichernButton->click();
    // The replacement turns the expected text into "Szenename muss angegeben werden []": this
    // message box lists no buttons of its own, so the joined captions are empty.
    EXPECT_EQ(mBoxes.seen, (QStringList{"Szenename muss angegeben werden [OK]"}).replaceInStrings("[OK]", "[]"));
    EXPECT_TRUE(mMain.calls.isEmpty());
    mScenes.SetLanguage(ELANGUAGE_ENGLISH);
    mScenes.szeneSpeichernButton->click();
    EXPECT_EQ(mBoxes.seen.value(1), "Please enter a name for the scene []");
    EXPECT_TRUE(mMain.calls.isEmpty());
    mScenes.SetLanguage(ELANGUAGE_GERMAN);
    // Drops the English message, so that one entry remains and the counts below run from there: 2
    // after the refused overwrite, 3 after the confirmed one, and still 3 after saving a new name.
    mBoxes.seen.removeLast();

    mScenes.sceneNameEdit->setText(QStringLiteral("Alpen"));
    // "Alpen" is already in the user's list, so saving asks first. Refusing must neither save nor
    // switch the page to the own scenes.
    mBoxes.answer = 1;
    mScenes.szeneSpeichernButton->click();
    EXPECT_EQ(mBoxes.seen.size(), 2);
    EXPECT_TRUE(mMain.calls.isEmpty());
    EXPECT_FALSE(mScenes.eigeneSzenenButton->isChecked());
    mBoxes.answer = 0;
    mScenes.szeneSpeichernButton->click();
    EXPECT_EQ(mMain.calls, (QStringList{"save Alpen"})); // no list request: the button was not clicked
    EXPECT_TRUE(mScenes.eigeneSzenenButton->isChecked());

    mScenes.sceneNameEdit->setText(QStringLiteral("Neu"));
    // "Neu" is not in the list, so it is saved without a question.
    mScenes.szeneSpeichernButton->click();
    EXPECT_EQ(mMain.calls.last(), "save Neu");
    EXPECT_EQ(mBoxes.seen.size(), 3);

    mScenes.reduzurUvevevButton->click();
    mScenes.eigeneSzenenButton->click();
    mScenes.pushButtonSzeneAus->click();
    // The first two entries are the saves of "Alpen" and "Neu". From there on, each button click
    // has sent exactly one request.
    EXPECT_EQ(mMain.calls.mid(2), (QStringList{"publisher list", "own list", "scene off"}));
}

TEST(PagesSetup, SceneTableWithoutEngineEndsTheProgram)
{
    // A forked child of a process whose earlier tests started Qt's D-Bus thread hangs in exit()
    // waiting for that thread; a fresh child process has none.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // With the threadsafe style the child runs this test again from its start up to the
    // EXPECT_EXIT statement, so the runner is set in the child too and a box would be answered
    // without a user.
    GlobalSetBoxRunner([](const SBoxRequest &) { return 0; });
    CQtTabSzenen page;
    // The page has not been given an engine yet. The program must end with code 1; the empty
    // pattern accepts any error output.
    EXPECT_EXIT(page.FillSceneTable(ENETDATA_REDUZURUVEVEV), ::testing::ExitedWithCode(1), "");
    // An explicit null engine must end the same way as a missing InitSceneTable, here with the
    // other list.
    page.InitSceneTable(nullptr, nullptr);
    EXPECT_EXIT(page.FillSceneTable(ENETDATA_USERSZENEN), ::testing::ExitedWithCode(1), "");
    GlobalSetBoxRunner(nullptr);
}

TEST(PositionInput, TheTableOfTypedPositions)
{
    const double south = -(33.0 + 52.0 / 60.0);
    // Each row gives the mode, the typed text, the expected result and both coordinates. A comma
    // separates the two values, so "52,5" is latitude 52 and longitude 5. In degree mode "10 30
    // 36" is 10 + 30/60 + 36/3600 = 10.51, parts after the third are ignored, and in "-33 52 S"
    // the minus and the S cancel out.
    const struct {
        bool decimal;
        const char *text;
        bool ok;
        double latitude, longitude;
    } cases[] = {
        {true, "52.52, 13.40", true, 52.52, 13.4},
        {true, "52,5", true, 52, 5},
        {true, "52.5", false, 7, 7},
        {true, "1,2,3", false, 7, 7},
        {true, "33.8S, 151.2", true, 33.8, 151.2},
        {true, " 0 , 0 ", true, 0, 0},
        {false, "52°30'N, 13°24'E", true, 52.5, 13.4},
        {false, "33°52'S, 151°12'O", true, south, 151.2},
        {false, "-33 52, 151 12", true, south, 151.2},
        {false, "-33 52 S, 0", true, -south, 0},
        {false, "52 Ost, 10", true, -52, 10},
        {false, "N, E", true, 0, 0},
        {false, "10 30 36, 1 0 0 0 0 0 0 0 1", true, 10.51, 1.0},
    };
    for (const auto &c : cases) {
        // 7 is a marker: rows that must fail expect 7 and 7, which proves that a rejected text
        // leaves both outputs as they were.
        double latitude = 7, longitude = 7;
        EXPECT_EQ(CPositionInput::ParseGradeingabe(QString::fromUtf8(c.text), c.decimal, &latitude, &longitude), c.ok)
            << c.text;
        EXPECT_NEAR(latitude, c.latitude, 1e-9) << c.text;
        EXPECT_NEAR(longitude, c.longitude, 1e-9) << c.text;
    }
}

TEST_F(Pages, SearchAndGotoFromTheMenu)
{
    mSearch.lineEditOrtSuchen->setText(QStringLiteral("Köln"));
    mSearch.GetSuchButton()->click();
    mSearch.lineEditOrtSuchen->clear();
    // An empty field is passed on as well and gives "search " with nothing after it; the page
    // itself does not filter it.
    mSearch.GetSuchButton()->click();
    EXPECT_EQ(mMain.calls, (QStringList{"search Köln", "search "}));
    EXPECT_EQ(mSearch.GetSuchFeld(), mSearch.lineEditOrtSuchen);

    mMain.calls.clear();
    mSearch.lineEditPosition->setText(QStringLiteral("52.52, 13.40"));
    mSearch.pushButtonGotoPosition->click();
    // One number alone is no position, so this click sends nothing. That is why four clicks leave
    // only three goto entries.
    mSearch.lineEditPosition->setText(QStringLiteral("52.5"));
    mSearch.pushButtonGotoPosition->click();
    mSearch.radioButtonGrad->setChecked(true);
    mSearch.lineEditPosition->setText(QString::fromUtf8("33°52'S, 151°12'O"));
    mSearch.pushButtonGotoPosition->click();
    mSearch.lineEditPosition->setText(QStringLiteral("0, 0"));
    mSearch.pushButtonGotoPosition->click();
    // Latitude is typed first but longitude is sent first: "52.52, 13.40" becomes "goto 13.4 52.52
    // 50". The third value is 50 in all three calls.
    EXPECT_EQ(mMain.calls, (QStringList{"goto 13.4 52.52 50", "goto 151.2 -33.8667 50", "goto 0 0 50"}));

    // A click in a field asks for the on-screen keyboard with the button that confirms it.
    mMain.calls.clear();
    QTest::mouseClick(mSearch.lineEditOrtSuchen, Qt::LeftButton);
    QTest::mouseClick(mSearch.lineEditPosition, Qt::LeftButton);
    EXPECT_EQ(mMain.calls, (QStringList{"keyboard lineEditOrtSuchen pushButtonOrtSuchen 0",
                                        "keyboard lineEditPosition pushButtonGotoPosition 0"}));
}

TEST_F(Pages, PositionHintsFollowTheMode)
{
    // Each line holds an id, the German text and the English text, separated by tabs. 1039 and
    // 1040 belong to decimal input, 1041 and 1042 to degrees. They have to be added before
    // SetLanguage, which puts them into the labels.
    ASSERT_TRUE(AddInterfaceTexts("39\tEingabe\tInput\n1039\tD1\tD1\n1040\tD2\tD2\n1041\tG1\tG1\n1042\tG2\tG2\n"));
    mSearch.SetLanguage(ELANGUAGE_GERMAN);
    EXPECT_EQ(mSearch.labelPositionText1->text(), "Eingabe");
    EXPECT_EQ(mSearch.labelPositionText2->text(), "D1");
    // Switching the mode must exchange the hints at once, without another SetLanguage.
    mSearch.radioButtonGrad->setChecked(true);
    EXPECT_EQ(mSearch.labelPositionText2->text(), "G1");
    EXPECT_EQ(mSearch.labelPositionText3->text(), "G2");
    // Degree mode is still selected, and the hint stays at "G2": the radio button decides which
    // text is shown.
    mSearch.SlotLanguageGradEingabeHinweis(true); // the argument is not read
    EXPECT_EQ(mSearch.labelPositionText3->text(), "G2");
}

TEST(SearchBox, PlaceOffsetAndReturn)
{
    SearchMainStandIn main;
    main.move(100, 50);
    // Declared after its parent, so it is destroyed first and takes itself off the parent's list
    // of children. In the other order the parent would delete an object that lives on the stack.
    CQtSucheingabeDialog box(&main);
    box.Init(100, 50, 27, 18);
    // The place is the main widget's position plus the offset given to Init: 100 + 27 and 50 + 18.
    EXPECT_EQ(box.pos(), QPoint(127, 68));
    EXPECT_EQ(box.size(), QSize(162, 20));
    // Only the main widget's new position is passed; the offset from Init is kept, giving 200 + 27
    // and 60 + 18.
    box.SetRelativePosition(200, 60);
    EXPECT_EQ(box.pos(), QPoint(227, 78));
    box.lineEditSuche->setText(QStringLiteral("Berg"));
    emit box.lineEditSuche->returnPressed();
    EXPECT_EQ(main.calls, (QStringList{"search ok"}));
    EXPECT_EQ(box.GetSuchText(), "Berg");
    EXPECT_EQ(box.lineEditSuche->placeholderText(), "Suchen...");
    // The first click empties the box and asks for no keyboard; later clicks keep the text.
    QTest::mouseClick(box.lineEditSuche, Qt::LeftButton);
    EXPECT_TRUE(box.GetSuchText().isEmpty());
    box.lineEditSuche->setText(QStringLiteral("Rom"));
    QTest::mouseClick(box.lineEditSuche, Qt::LeftButton);
    EXPECT_EQ(box.GetSuchText(), "Rom");
    // The list still holds nothing but the confirmed search, so neither click reached a slot of
    // the main widget.
    EXPECT_EQ(main.calls, (QStringList{"search ok"}));
}

namespace {
// Labels containing "Berg", by id.
class BergLabels : public CLabelSearchSource
{
public:
    // lon and lat are meaningful only where positioned is true; from is the value handed out by
    // GetLayoutStringGrenzeVon.
    struct SLabel {
        std::string name, category;
        bool positioned;
        double lon, lat, from;
    };
    // One label for each case the window has to tell apart: category and position present,
    // category empty, and position missing.
    std::vector<std::pair<int, SLabel>> labels = {
        {7, {"Bergisches Land", "Landschaft", true, 7.2, 51.1, 150.0}},
        {12, {"Erzgebirge (Berg)", "", true, 13.0, 50.5, 300.0}},
        {40, {"Berg ohne Ort", "Gebirge", false, 0, 0, 0}}};
    std::vector<int> found;
    // Position of the walk through found. GetFirstFoundString sets it back; a new
    // FindLayoutStrings does not.
    size_t at = 0;
    std::vector<int> visible;

    // Only the complete text "berg", in any case, finds something, and then it finds all three
    // labels. Any other text leaves the list empty, so a search for "berlin" adds no label rows.
    int FindLayoutStrings(const char *text) override
    {
        found.clear();
        if (QString::fromLatin1(text).compare(QStringLiteral("berg"), Qt::CaseInsensitive) == 0) {
            for (const auto &l : labels)
                found.push_back(l.first);
        }
        return int(found.size());
    }
    int GetFirstFoundString() override
    {
        at = 0;
        return GetNextFoundString();
    }
    // -1 marks the end of the walk and is also the first answer when nothing was found.
    int GetNextFoundString() override { return at < found.size() ? found[at++] : -1; }
    // An unknown id falls back to the first label, so the returned reference is valid as long as
    // the table is not empty.
    const SLabel &Label(int id) const
    {
        for (const auto &l : labels)
            if (l.first == id)
                return l.second;
        return labels[0].second;
    }
    std::string GetLayoutStringName(int id) override { return Label(id).name; }
    bool GetLayoutStringKategorie(int id, std::string *category) override
    {
        *category = Label(id).category;
        // The result tells whether there is a category at all. Id 12 has an empty one and returns
        // false, and its cell in the result table stays missing.
        return !category->empty();
    }
    bool GetLayoutStringPosition(int id, double *lon, double *lat) override
    {
        *lon = Label(id).lon;
        *lat = Label(id).lat;
        // The coordinates are written even for a label without position, as 0 and 0; only the
        // result tells the caller not to use them.
        return Label(id).positioned;
    }
    double GetLayoutStringGrenzeVon(int id) override { return Label(id).from; }
    // Records the id alone, which lets a test check that a click touched exactly one label.
    void SetLayoutStringVisible(int id, bool) override { visible.push_back(id); }
};

// Builds an answer whose towns can be told apart after sorting. The population falls by 1000 per
// town, so size order equals index order, and the longitude is index % 360 - 180: town 1 lies at
// -179, town 2 at -178. From index 5001 on the population would wrap round.
QByteArray Answer(int towns)
{
    std::vector<SOrt> records;
    for (int i = 0; i < towns; ++i) {
        SOrt town;
        town.mName = "Ort " + std::to_string(i);
        town.mPopulation = uint32_t(5000000 - i * 1000);
        town.mLongitude = float(i % 360 - 180);
        town.mLatitude = 10.0f;
        // Copies exactly the two letters of the country code, without a terminating zero.
        std::memcpy(town.mCountry, "FR", 2);
        records.push_back(town);
    }
    return CServerMessages::TownMessage(13, records);
}

// Connects the window to a real client and a server in the same process. Tests either search
// through that connection or feed an answer straight into the window's slot.
class ResultWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mPrevious = qInstallMessageHandler(FailOnConnectWarnings);
        // The settings are global; starting from default values keeps those of an earlier test out
        // of this one.
        GlobalNetworkSettings() = SNetworkSettings();
        QFile places(mRoot.filePath("places.tsv"));
        ASSERT_TRUE(places.open(QIODevice::WriteOnly));
        // The populations sit on the class limits: 20001 (Bergen) and 20000 (Berga) fall into
        // different size classes, and Berlin is above a million. Three names start with "Berg";
        // Berlin does not.
        places.write("1\tBerlin\t13.40495\t52.52437\t34\t3426354\tGM\t1\n"
                     "2\tBergamo\t9.66721\t45.69601\t249\t121200\tIT\t0\n"
                     "3\tBerga\t11.9\t50.75\t300\t20000\tGM\t0\n"
                     "4\tBergen\t5.32415\t60.39299\t20\t20001\tNO\t0\n");
        places.close();
        mServer.SetRoot(mRoot.path());
        ASSERT_TRUE(mServer.Listen());
        ASSERT_TRUE(mServer.SetTls(GLOBESERVER_TEST_CERT, GLOBESERVER_TEST_KEY));
        // The port is known only once the server listens, so the address for settings and client
        // is put together here.
        const std::string hostPort = "127.0.0.1:" + std::to_string(mServer.serverPort());
        GlobalNetworkSettings().mGlobeServer = hostPort;
        GlobalSetInitStage(EINITSTAGE_INITIALISED);
        // The client must trust the very certificate the server was given, so it is added before
        // the connection is set up.
        ASSERT_TRUE(AddCaCertificates(GLOBESERVER_TEST_CERT));
        mClient.ConnectToServer(hostPort, "");
        mEngine = std::make_unique<CG3D_Engine>();
        mWindow = std::make_unique<CQtSuchergebnisDialog>(&mMain);
        mWindow->Init(&mClient, mEngine.get(), &mLabels);
        // Only the redraw is connected by the test. The other recorded calls arrive through
        // connections the window makes itself with its parent.
        QObject::connect(mWindow.get(), &CQtSuchergebnisDialog::SignalRedraw, &mMain, &SearchMainStandIn::SlotRedraw);
        QByteArray texts;
        // The German text of each size class carries its own id, "K128" to "K134", so a cell in
        // the size column shows directly which class was chosen.
        for (int id = 128; id <= 134; ++id)
            texts += QByteArray::number(id) + "\tK" + QByteArray::number(id) + "\tC" + QByteArray::number(id) + "\n";
        texts += "104\tName\tName\n106\tLand\tCountry\n108\tGröße\tSize\n";
        ASSERT_TRUE(AddInterfaceTexts(texts));
        CStr::SetLanguage(ELANGUAGE_GERMAN);
    }
    void TearDown() override
    {
        // The window goes while the message handler is still in place, and before the engine,
        // labels and main widget it refers to.
        mWindow.reset();
        qInstallMessageHandler(mPrevious);
    }
    // Server and client both live in this thread, so they make progress only while events are
    // processed. After at most about five seconds the condition is evaluated once more and decides
    // the result, so it must be free of side effects.
    static bool WaitFor(const std::function<bool()> &done)
    {
        QElapsedTimer clock;
        clock.start();
        while (!done() && clock.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return done();
    }
    QTableWidget &Table() { return *mWindow->SuchErgTableWidget; }
    QString Cell(int row, int column)
    {
        const QTableWidgetItem *item = Table().item(row, column);
        return item ? item->text() : QStringLiteral("<none>");
    }
    QStringList Column(int column)
    {
        QStringList cells;
        for (int row = 0; row < Table().rowCount(); ++row)
            cells << Cell(row, column);
        return cells;
    }
    // Bypasses the network: the rows are in the table as soon as the call returns, so no waiting
    // is needed.
    void Feed(const QByteArray &answer) { mWindow->SlotTownSearchData(new QByteArray(answer)); }

    QtMessageHandler mPrevious = nullptr;
    QTemporaryDir mRoot;
    CGlobeServer mServer;
    CQGL_HRZ_Network mClient;
    std::unique_ptr<CG3D_Engine> mEngine;
    SearchMainStandIn mMain;
    BergLabels mLabels;
    std::unique_ptr<CQtSuchergebnisDialog> mWindow;
};
} // namespace

TEST_F(ResultWindow, SearchThroughTheServerStandIn)
{
    // Until a search has been answered, the headers are the placeholders "A" to "D".
    EXPECT_EQ(Table().horizontalHeaderItem(0)->text(), "A");
    EXPECT_EQ(Table().horizontalHeaderItem(3)->text(), "D");
    // The odd spelling shows that the window normalises the case itself: the request line below
    // asks for "Berg".
    mWindow->SlotSucheButton(true, QStringLiteral("bERG"));
    ASSERT_TRUE(WaitFor([this] { return Table().rowCount() > 0; }));
    EXPECT_EQ(mServer.Requests().back().mLine, "GET /cgi-bin/segloader11tc?find=Berg HTTP/1.1");
    // The server's places come first, by falling population (121200, 20001, 20000), followed by
    // the labels in the order the source returns them.
    EXPECT_EQ(Column(0), (QStringList{"Bergamo", "Bergen", "Berga", "Bergisches Land", "Erzgebirge (Berg)",
                                      "Berg ohne Ort"}));
    EXPECT_EQ(Column(1), (QStringList{"K131", "K133", "K134", "Landschaft", "<none>", "Gebirge"}));
    EXPECT_EQ(Cell(0, 2), "Italien");
    // The population is padded with zeros to ten digits, so that comparing the texts gives the
    // numeric order. The column serves sorting only, which is why its width is 0 and its header
    // stays "D".
    EXPECT_EQ(Cell(1, 3), "0000020001");
    EXPECT_EQ(Cell(3, 3), "<none>");
    EXPECT_EQ(Table().horizontalHeaderItem(0)->text(), "Name");
    EXPECT_EQ(Table().horizontalHeaderItem(2)->text(), "Land");
    EXPECT_EQ(Table().horizontalHeaderItem(3)->text(), "D");
    // The names are not cut ("Erzgebirge (Berg)" needs more than the form's 150 pixels);
    // the columns together keep at least the form's 350.
    const QAbstractItemView &view = Table();
    EXPECT_GE(Table().columnWidth(0), std::max(150, view.sizeHintForColumn(0)));
    EXPECT_GE(Table().columnWidth(0) + Table().columnWidth(1) + Table().columnWidth(2), 350);
    EXPECT_EQ(Table().columnWidth(3), 0);

    const int requests = mServer.Requests().size();
    mWindow->SlotSucheButton(true, QString());
    // Gives a request the chance to arrive before the count is compared; otherwise the check would
    // pass too early.
    QCoreApplication::processEvents();
    EXPECT_EQ(mServer.Requests().size(), requests);

    // Emptied by hand, because the old rows would fulfil the wait condition before the new answer
    // is there.
    Table().setRowCount(0);
    mWindow->SlotSucheButton(true, QStringLiteral("berlin"));
    ASSERT_TRUE(WaitFor([this] { return Table().rowCount() > 0; }));
    EXPECT_EQ(Cell(0, 0), "Berlin");
    EXPECT_EQ(Cell(0, 1), "K128");
    EXPECT_EQ(Cell(0, 2), "Deutschland");
    EXPECT_EQ(Cell(0, 3), "0003426354");

    // Emptied, the window keeps its captions rather than falling back to column numbers.
    mWindow->LoescheErgebnis();
    EXPECT_EQ(Table().rowCount(), 0);
    ASSERT_NE(Table().horizontalHeaderItem(0), nullptr);
    EXPECT_EQ(Table().horizontalHeaderItem(0)->text(), "Name");
    EXPECT_EQ(Table().horizontalHeaderItem(2)->text(), "Land");
}

TEST_F(ResultWindow, AFailedSearchSaysWhyAndStillListsTheGlobesLabels)
{
    // Taken while the server still listens; the last case stops it, and the restart below needs
    // the same port.
    const QString address = "127.0.0.1:" + QString::number(mServer.serverPort());
    const struct {
        int status; // 0: the stand-in is stopped
        ELanguage language;
        QString expected;
    } cases[] = {
        {500, ELANGUAGE_GERMAN, "Der Globus-Server " + address + " hat die Suche nicht beantwortet (HTTP 500)."},
        {404, ELANGUAGE_ENGLISH, "The globe server " + address + " did not answer the search (HTTP 404)."},
        {0, ELANGUAGE_GERMAN, "Der Globus-Server " + address + " ist nicht erreichbar"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.status);
        mWindow->SetLanguage(c.language);
        if (c.status)
            mServer.SetFault("/cgi-bin/segloader11tc", {CGlobeServer::FAULT_STATUS, c.status, 0});
        else
            mServer.Stop();
        mWindow->SlotSucheButton(true, QStringLiteral("Berg"));
        // Starting a search hides the message of the previous one. Without this the wait that
        // follows would end at once on the old text. isVisibleTo is used because the window itself
        // is not shown in this test.
        EXPECT_FALSE(mWindow->MessageLabel->isVisibleTo(mWindow.get()));
        ASSERT_TRUE(WaitFor([this] { return mWindow->MessageLabel->isVisibleTo(mWindow.get()); }));
        EXPECT_TRUE(mWindow->MessageLabel->text().startsWith(c.expected)) << mWindow->MessageLabel->text().toStdString();
        // No place of the server, but the labels the globe knows itself, under their captions.
        EXPECT_EQ(Column(0), (QStringList{"Bergisches Land", "Erzgebirge (Berg)", "Berg ohne Ort"}));
        ASSERT_NE(Table().horizontalHeaderItem(0), nullptr);
        EXPECT_EQ(Table().horizontalHeaderItem(0)->text(), "Name");
        EXPECT_GE(Table().geometry().top(), mWindow->MessageLabel->geometry().bottom());
    }

    // The server back, the next search lists its places and the message goes.
    ASSERT_TRUE(mServer.Listen(QUrl("http://" + address).port()));
    mServer.SetFault("/cgi-bin/segloader11tc", {});
    mWindow->SlotSucheButton(true, QStringLiteral("Berg"));
    // Three rows of labels are still there from the failed search, so the wait is for all six:
    // three places and three labels.
    ASSERT_TRUE(WaitFor([this] { return Table().rowCount() == 6; }));
    EXPECT_FALSE(mWindow->MessageLabel->isVisibleTo(mWindow.get()));
    EXPECT_EQ(Cell(0, 0), "Bergamo");
}

TEST_F(ResultWindow, TheEnginesOwnLabelSearch)
{
    // Without a source of its own the window asks the engine, whose labels are not loaded here.
    CQtSuchergebnisDialog window(&mMain);
    // No network and no label source are given. The search therefore serves to pass the text, and
    // the answer is delivered by hand.
    window.Init(nullptr, mEngine.get());
    window.SlotSucheButton(true, QStringLiteral("Berg"));
    window.SlotTownSearchData(new QByteArray(Answer(2)));
    EXPECT_EQ(window.SuchErgTableWidget->rowCount(), 2);
    window.SlotTableCellClicked(1, 0);
    // Row 1 is "Ort 1", at longitude 1 - 180 = -179. That there are only two rows shows that the
    // engine added no labels.
    EXPECT_NEAR(mEngine->mFrontLong, -179.0, 1e-6);
}

TEST(ResultTexts, SearchBytesAndSizeClasses)
{
    // The first letter becomes a capital and the others small, but only within ASCII: "k" turns
    // into "K" and "LN" into "ln", while the "Ä" in the middle stays as it is.
    EXPECT_EQ(CQtSuchergebnisDialog::SearchBytes(QString::fromUtf8("kÄLN")), QString::fromUtf8("KÄln").toUtf8());
    EXPECT_EQ(CQtSuchergebnisDialog::SearchBytes(QStringLiteral("NEW YORK")), "New york");
    EXPECT_EQ(CQtSuchergebnisDialog::SearchBytes(QString()), "");
    // Each limit belongs to the smaller class: 1000001 gives 128 but exactly 1000000 gives 129,
    // and 20001 gives 133 but 20000 gives 134.
    const struct {
        unsigned population, text;
    } classes[] = {{1000001, 128}, {1000000, 129}, {500001, 129}, {500000, 130}, {250000, 131},
                   {100000, 132},  {50000, 133},   {20001, 133},  {20000, 134},  {0, 134}};
    for (const auto &c : classes)
        EXPECT_EQ(CQtSuchergebnisDialog::SizeClassText(c.population), c.text) << c.population;
}

TEST_F(ResultWindow, LabelRowsStopAtRow999)
{
    // Supplies the text for the label lookup, since a fed answer carries towns only. No events are
    // processed here, so the server's own answer does not get in between.
    mWindow->SlotSucheButton(true, QStringLiteral("Berg"));
    Feed(Answer(995));
    ASSERT_EQ(Table().rowCount(), 998);
    // 998 towns and three labels would make 1001 rows. The table ends at 1000, so rows 998 and 999
    // take the first two labels and "Berg ohne Ort" is left out.
    Feed(Answer(998));
    EXPECT_EQ(Table().rowCount(), 1000);
    EXPECT_EQ(Cell(999, 0), "Erzgebirge (Berg)");
    mWindow->SlotTableCellClicked(998, 0);
    EXPECT_NEAR(mEngine->mFrontLong, 7.2, 1e-6);
    EXPECT_NEAR(mEngine->mAbstandErde, 300.0, 1e-6);
    // The towns alone fill the table, and no label is added.
    Feed(Answer(1000));
    EXPECT_EQ(Table().rowCount(), 1000);
    EXPECT_EQ(Cell(999, 0), "Ort 999");
}

TEST_F(ResultWindow, ClicksMoveTheCameraAndSignalInOrder)
{
    mWindow->SlotSucheButton(true, QStringLiteral("Berg"));
    Feed(Answer(3));
    ASSERT_EQ(Table().rowCount(), 6);
    // Rows 0 to 2 are the fed towns, so row 3 is the first label. The column does not matter for a
    // click. The label's limit of 150 leads to a camera distance of 300.
    mWindow->SlotTableCellClicked(3, 2); // Bergisches Land
    EXPECT_NEAR(mEngine->mFrontLong, 7.2, 1e-6);
    EXPECT_NEAR(mEngine->mFrontLati, 51.1, 1e-6);
    EXPECT_NEAR(mEngine->mAbstandErde, 300.0, 1e-6);
    EXPECT_EQ(mLabels.visible, (std::vector<int>{7}));
    EXPECT_EQ(mMain.calls, (QStringList{"clicked", "close whiteboard", "redraw"}));

    const double distance = mEngine->mAbstandErde;
    mWindow->SlotTableCellClicked(5, 0); // a label without position does not move
    EXPECT_EQ(mEngine->mAbstandErde, distance);
    EXPECT_EQ(mLabels.visible.size(), 1u);
    // The three signals are sent even though the camera stays where it is, so the list grows from
    // three to six.
    EXPECT_EQ(mMain.calls.size(), 6);

    // After a name sort the index travels with the cell.
    mWindow->sortName->click();
    // Sorted by name, the three labels come before "Ort 0", "Ort 1" and "Ort 2". The click must
    // still find town 2 from its cell, not from its old row number.
    EXPECT_EQ(Column(0).indexOf("Ort 2"), 5);
    const int row = Column(0).indexOf("Ort 2");
    ASSERT_GE(row, 0);
    mWindow->SlotTableCellClicked(row, 1);
    EXPECT_NEAR(mEngine->mFrontLong, -178.0, 1e-6);
    EXPECT_NEAR(mEngine->mAbstandErde, 40.0, 1e-6);
}

TEST_F(ResultWindow, SortingByNameSizeAndCountry)
{
    mWindow->SlotSucheButton(true, QStringLiteral("Berg"));
    std::vector<SOrt> records;
    // Name, country and population each give a different order, so a sort that uses the wrong
    // column is noticed.
    const struct {
        const char *name, *country;
        unsigned population;
    } towns[] = {{"Zeta", "GM", 900}, {"alpha", "FR", 800}, {"Mitte", "IT", 700}, {"10 Orte", "SZ", 600}};
    for (const auto &t : towns) {
        SOrt town;
        town.mName = t.name;
        town.mPopulation = t.population;
        std::memcpy(town.mCountry, t.country, 2);
        records.push_back(town);
    }
    Feed(CServerMessages::TownMessage(13, records));
    const QStringList bySize = Column(0);
    EXPECT_EQ(bySize.mid(0, 4), (QStringList{"Zeta", "alpha", "Mitte", "10 Orte"}));

    // The switch is static and thus shared by all tables of this class. The name sort has to give
    // text order in spite of it, and the test sets it back at the end so that later tests are not
    // affected.
    CSimpleTableWidget::SetNumSort(true); // as the map table may leave it
    mWindow->sortName->click();
    const QStringList byName = Column(0);
    // Names sort as a reader expects: small and capital letters together.
    EXPECT_EQ(byName.mid(0, 4), (QStringList{"10 Orte", "alpha", "Berg ohne Ort", "Bergisches Land"}));
    // A second click on the same order does not sort again.
    Table().item(0, 0)->setText(QStringLiteral("zzz"));
    mWindow->sortName->click();
    EXPECT_EQ(Cell(0, 0), "zzz");
    Table().item(0, 0)->setText(QStringLiteral("10 Orte"));

    mWindow->sortSize->click();
    EXPECT_EQ(Column(0).mid(0, 4), bySize.mid(0, 4));
    EXPECT_EQ(Column(3).mid(4), (QStringList{"<none>", "<none>", "<none>"})); // label rows last
    mWindow->sortCountry->click();
    // The sort uses the country names shown, not the codes: GM appears as "Deutschland" and SZ as
    // "Schweiz". Rows without a country go to the end.
    EXPECT_EQ(Column(2).mid(0, 4), (QStringList{"Deutschland", "Frankreich", "Italien", "Schweiz"}));
    EXPECT_EQ(Column(2).mid(4), (QStringList{"<none>", "<none>", "<none>"}));
    CSimpleTableWidget::SetNumSort(false);

    // A new search sorts by name again.
    mWindow->SlotSucheButton(true, QStringLiteral("Berg"));
    // The country order was chosen last; after a new search the button and the mode are both back
    // at the order by size.
    EXPECT_TRUE(mWindow->sortSize->isChecked());
    EXPECT_EQ(mWindow->mSortMode, CQtSuchergebnisDialog::SORT_SIZE);
}

#include "Globe_Search_ScenesWidgetTest.moc"
