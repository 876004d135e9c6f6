// The main widget's drawing tools on the running globe against the stand-in server: the
// tools dialog's pages and pen, deleting, measuring units, user texts and the on-screen
// keyboard, adding and activating symbols, held modifier buttons, and following a symbol's
// link to a web page or a material file.
#include "CG3D_Engine.h"
#include "CG3D_Symbol.h"
#include "CG3D_SymbolTable.h"
#include "CGL_ToolDraw.h"
#include "CGlobeServer.h"
#include "CQGL_HRZ_Interface.h"
#include "CQGL_VelmoraRavave.h"
#include "CQtFlypathDialog.h"
#include "CQtKeyboardMini.h"
#include "CQtMaterialDialog.h"
#include "CQtSymbolEigenschaftenDialog.h"
#include "CQtWerkzeugeDialog.h"
#include "GlobalBoxes.h"
#include "GlobalErrorLog.h"
#include "GlobalMetrics.h"
#include "GlobalStartState.h"
#include "GlobeWidgetHarness.h"
#include "QLineEditFocus.h"
#include "RavaveViewFlags.h"
#include "SUserText.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QUrl>

#include <sys/stat.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

// Records the addresses the desktop is asked to open.
class UrlSpy : public QObject
{
    Q_OBJECT
public:
    UrlSpy()
    {
        for (const char *scheme : {"http", "https", "file"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "open");
    }
    ~UrlSpy() override
    {
        for (const char *scheme : {"http", "https", "file"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
    QList<QUrl> mOpened;
public slots:
    void open(const QUrl &url) { mOpened << url; }
};

// The request lines for material files the stand-in has heard.
QList<QByteArray> FileRequests(const CGlobeServer &server)
{
    QList<QByteArray> lines;
    for (const CGlobeServer::SRequestRecord &request : server.Requests())
        if (request.mLine.contains(" /files/"))
            lines << request.mLine;
    return lines;
}

QByteArray ErrorLog()
{
    QFile log(QString::fromStdString(GlobalErrorLogPath()));
    return log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
}

int Mode(const QString &path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

class MainWidgetTools : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mDir.isValid());
        mFolder = std::make_unique<GlobeTestFolder>(mDir.path());
        ASSERT_TRUE(mFolder->Ready());
        // The generated symbol catalogue and the tools dialog's icons.
        for (const char *folder : {"symbols", "icons"})
            ASSERT_TRUE(mFolder->LinkSampleData(folder)) << folder;
        // The stand-in's material files: a document and a script.
        const QDir files(mDir.filePath(QStringLiteral("server/files")));
        ASSERT_TRUE(files.mkpath(QStringLiteral(".")));
        for (const auto &file : {std::make_pair("Karte.pdf", "%PDF-1.4 Karte"),
                                 std::make_pair("run.sh", "#!/bin/sh\necho run\n")}) {
            QFile out(files.filePath(QLatin1String(file.first)));
            ASSERT_TRUE(out.open(QIODevice::WriteOnly) && out.write(file.second) > 0);
        }
        mServer.SetRoot(mDir.filePath(QStringLiteral("server")));
        ASSERT_TRUE(mServer.Listen());
        ASSERT_TRUE(mServer.SetTls(GLOBESERVER_TEST_CERT, GLOBESERVER_TEST_KEY));
        const std::string host = "127.0.0.1:" + std::to_string(mServer.serverPort());
        ASSERT_TRUE(mFolder->Write(QStringLiteral("daten/config3.txt"),
                                   QByteArray("ATLASCODE\tINT\t570310\nLANGUAGE\tSTR\tGER\nGLOBESERVER\tSTR\t") +
                                       QByteArray::fromStdString(host) + "\nCAFILE\tSTR\t" GLOBESERVER_TEST_CERT "\n"));
        // The view over central Europe.
        ASSERT_TRUE(mFolder->Write(QStringLiteral("daten/settings3.txt"),
                                   "Landscape\tINT\t1\nLongitude\tDBL\t-100\nLatitude\tDBL\t-50\n"));
        ASSERT_TRUE(mFolder->Write(QStringLiteral("daten/settings3_intel.txt"), "Landscape\tINT\t0\n"));
        // Boxes are answered at once and remembered.
        GlobalSetBoxRunner([this](const SBoxRequest &box) {
            mBoxes << box.text;
            return 0;
        });
    }

    void TearDown() override
    {
        mWidget.reset();
        GlobalSetBoxRunner(nullptr);
        mFolder.reset();
    }

    // The widget at 1280 x 720 in run mode, the splash passed; `args` are its options.
    CQGL_VelmoraRavave &Run(std::vector<const char *> args = {})
    {
        // A second widget in one test starts from the beginning as well.
        mWidget.reset();
        GlobalSetInitStage(EINITSTAGE_NONE);
        mWidget = std::make_unique<CQGL_VelmoraRavave>();
        args.insert(args.begin(), "VelmoraRavaveOnline");
        mWidget->ParseArgs(int(args.size()), const_cast<char **>(args.data()));
        mWidget->SetStartClockFactory([this] { return std::make_unique<StepClock>(&mNow); });
        mWidget->setMinimumSize(0, 0);
        mWidget->resize(1280, 720);
        mWidget->show();
        WaitMapped(*mWidget);
        for (qint64 now : {0, 2000, 2016}) {
            mNow = now;
            mWidget->updateGL();
            // The dialogs come with the tick after the first globe frame.
            mWidget->ShowWindowsAfterFrame();
        }
        EXPECT_EQ(mWidget->mAppMode, EAPPMODE_RUN);
        return *mWidget;
    }

    // The user's drawing tool of the engine.
    CGL_ToolDraw &DrawTool() { return *mWidget->Engine()->SetAktDrawTool(0); }

    // A short stroke with the overlay's pen near the view centre.
    void Stroke()
    {
        CG3D_Engine &engine = *mWidget->Engine();
        engine.ToolPenDown(&mWidget->GuiInterface()->GetToolProp());
        engine.ToolPenSetVertex(engine.mFrontLong, engine.mFrontLati, 0.0);
        engine.ToolPenSetVertex(engine.mFrontLong + 1.0, engine.mFrontLati + 1.0, 0.0);
        engine.ToolPenUp();
    }

    std::vector<SUserText> Texts() const
    {
        std::vector<SUserText> texts;
        mWidget->Engine()->GetUserText(texts);
        return texts;
    }

    QTemporaryDir mDir;
    std::unique_ptr<GlobeTestFolder> mFolder;
    qint64 mNow = 0;
    CGlobeServer mServer;
    QStringList mBoxes;
    std::unique_ptr<CQGL_VelmoraRavave> mWidget;
};

} // namespace

#include "MainWidgetToolsGlTest.moc"

// "Delete last" by the overlay's tool: a drawing tool takes back its last line and lifts the
// pen (a new stroke follows, except with no drawing tool and on the fly path), the text tool
// its last text, the symbol and cutting tools nothing.
TEST_F(MainWidgetTools, DeleteLastByToolMode)
{
    CQGL_VelmoraRavave &widget = Run();
    CG3D_Engine &engine = *widget.Engine();
    CQGL_HRZ_Interface &overlay = *widget.GuiInterface();
    const CVector2<double> centre(10.0, 50.0);
    struct SCase {
        int mode;
        int lines;      // lines taken back
        int texts;      // texts taken back
        bool newLine;   // the next point starts a new stroke
    };
    const SCase cases[] = {{0, 1, 0, true},  {1, 1, 0, true},  {2, 1, 0, true},  {3, 0, 1, false},
                           {4, 1, 0, true},  {5, 1, 0, true},  {6, 1, 0, true},  {7, 1, 0, false},
                           {8, 0, 0, false}, {9, 1, 0, false}, {10, 0, 0, false}};
    for (const SCase &c : cases) {
        SCOPED_TRACE("tool mode " + std::to_string(c.mode));
        engine.ToolDelete(0x03, EG3D_HOLD_NONE);
        Stroke();
        Stroke();
        engine.AddUserText("Kiel", &centre, 0);
        overlay.SetToolMode(c.mode);
        // A stroke under way, and the new-line flag read away.
        engine.ToolPenDown(&overlay.GetToolProp());
        overlay.GetToolNewLine();
        const size_t lines = DrawTool().mPolygonList.size();

        widget.SlotDeleteLast();
        EXPECT_EQ(DrawTool().mPolygonList.size(), lines - size_t(c.lines));
        EXPECT_EQ(Texts().size(), size_t(1 - c.texts));
        EXPECT_EQ(DrawTool().mCurrentPoly == nullptr, c.lines == 1) << "the pen is lifted with the line";
        EXPECT_EQ(overlay.GetToolNewLine(), c.newLine);
        engine.ToolPenUp();
    }
}

// Kilometres and miles exclude each other; any other unit changes nothing; every call asks for
// a new frame. The great circle follows its box.
TEST_F(MainWidgetTools, MeasuringUnitsAndTheGreatCircle)
{
    CQGL_VelmoraRavave &widget = Run();
    CG3D_Engine &engine = *widget.Engine();
    struct SCase {
        int unit;
        bool kilometres;
        bool miles;
    };
    for (const SCase &c : {SCase{74, true, false}, SCase{75, false, true}, SCase{12, false, true},
                           SCase{74, true, false}}) {
        SCOPED_TRACE(c.unit);
        engine.ClrFlag(EG3D_FLAG_REDRAW);
        widget.SlotMeasureUnit(c.unit);
        EXPECT_EQ(engine.GetFlag(EG3D_FLAG_KILOMETER), c.kilometres);
        EXPECT_EQ(engine.GetFlag(EG3D_FLAG_MEILEN), c.miles);
        EXPECT_TRUE(engine.GetFlag(EG3D_FLAG_REDRAW));
    }
    for (bool on : {true, false}) {
        engine.ClrFlag(EG3D_FLAG_REDRAW);
        widget.SlotMeasureGkreis(on);
        EXPECT_EQ(engine.GetFlag(EG3D_FLAG_GROSSKREIS), on);
        EXPECT_TRUE(engine.GetFlag(EG3D_FLAG_REDRAW));
    }

    // The measuring page's unit buttons and box reach the same slots.
    CQtWerkzeugeDialog &tools = *widget.WerkzeugeDialog();
    tools.Ui().radioButtonMeilen->click();
    EXPECT_TRUE(engine.GetFlag(EG3D_FLAG_MEILEN));
    tools.Ui().checkBoxGrosskreis->setChecked(false);
    tools.Ui().checkBoxGrosskreis->click();
    EXPECT_TRUE(engine.GetFlag(EG3D_FLAG_GROSSKREIS));
}

// Deleting by kind acts on the object the last click picked; on the whiteboard the palette
// closes after a delete, but stays for a new measurement; at a desk it always stays.
TEST_F(MainWidgetTools, DeletingByKind)
{
    CQGL_VelmoraRavave &widget = Run();
    CG3D_Engine &engine = *widget.Engine();
    CQtWerkzeugeDialog &tools = *widget.WerkzeugeDialog();
    const CVector2<double> centre(10.0, 50.0);

    // The selected text goes when the click picked a text, not a drawing.
    engine.AddUserText("Kiel", &centre, 0);
    engine.AddUserText("Hamburg", &centre, 0);
    Stroke();
    widget.SlotAddUserText(QStringLiteral("Rostock"));
    ASSERT_EQ(widget.ClickObject(), 1);
    engine.ClrFlag(EG3D_FLAG_REDRAW);
    widget.SlotLoeschen(0x20);
    ASSERT_EQ(Texts().size(), 2u);
    EXPECT_EQ(Texts().back().mText, "Hamburg");
    EXPECT_EQ(DrawTool().mPolygonList.size(), 1u);
    EXPECT_TRUE(engine.GetFlag(EG3D_FLAG_REDRAW));
    widget.SlotLoeschen(0x01);
    EXPECT_TRUE(DrawTool().mPolygonList.empty());
    EXPECT_EQ(Texts().size(), 2u);

    struct SCase {
        int smartGui;
        unsigned flags;
        bool staysOpen;
    };
    for (const SCase &c : {SCase{1, 0x01, false}, SCase{1, 0x20, false}, SCase{1, 0x3F, false},
                           SCase{1, 0x08, true}, SCase{0, 0x01, true}, SCase{0, 0x3F, true}}) {
        SCOPED_TRACE(std::to_string(c.smartGui) + " " + std::to_string(c.flags));
        widget.mSmartGuiMode = c.smartGui;
        widget.SlotActivateToolPage(ETABTOOLPAGE_DELETE);
        ASSERT_TRUE(tools.isVisible());
        widget.SlotLoeschen(c.flags);
        EXPECT_EQ(tools.isVisible(), c.staysOpen);
    }
    EXPECT_TRUE(Texts().empty()) << "everything went with 0x3F";
}

// The pages of the tools dialog: a running fly-path recording ends first; the palette opens on
// the page asked for; the pen's colour, width and transparency go to the overlay and to the
// selected drawing; finishing and deleting the last line.
TEST_F(MainWidgetTools, PagesAndThePen)
{
    CQGL_VelmoraRavave &widget = Run();
    CG3D_Engine &engine = *widget.Engine();
    CQGL_HRZ_Interface &overlay = *widget.GuiInterface();
    CQtWerkzeugeDialog &tools = *widget.WerkzeugeDialog();

    widget.SlotShowFlypathDialog();
    ASSERT_TRUE(widget.FlypathDialog()->isVisible());
    widget.SlotActivateToolPage(ETABTOOLPAGE_MEASURE);
    EXPECT_FALSE(widget.FlypathDialog()->isVisible());
    EXPECT_EQ(engine.GetFlypathMode(), EFLYPATHMODE_STOP);
    EXPECT_TRUE(tools.isVisible());
    EXPECT_EQ(tools.Ui().tabWidget->currentIndex(), ETABTOOLPAGE_MEASURE);
    EXPECT_EQ(overlay.GetToolMode(), TOOLMODE_MESSEN) << "the page chose its tool";

    widget.SlotTrafficSignsClicked();
    EXPECT_EQ(tools.Ui().tabWidget->currentIndex(), ETABTOOLPAGE_OBJECTS);
    tools.hide();
    widget.SlotActivateDrawTool(true);
    EXPECT_TRUE(tools.isVisible());
    EXPECT_EQ(tools.Ui().tabWidget->currentIndex(), ETABTOOLPAGE_PEN);
    EXPECT_EQ(overlay.GetToolMode(), int(tools.GetToolMode()));

    // Red from the pen page's colour list: the overlay's pen, and the selected line.
    Stroke();
    CGL_ToolDraw::Polygon *line = DrawTool().mPolygonList.back().get();
    DrawTool().mSelectedPoly = line;
    int red = -1;
    for (int i = 0; i < CQtWerkzeugeDialog::kColorCount; ++i) {
        const float *rgba = CQtWerkzeugeDialog::ColorOfEntry(i);
        if (rgba[0] == 1.0f && rgba[1] == 0.0f && rgba[2] == 0.0f)
            red = i;
    }
    ASSERT_GE(red, 0);
    tools.Ui().comboBoxColor->setCurrentIndex(red);
    emit tools.Ui().comboBoxColor->activated(red);
    EXPECT_EQ(overlay.GetToolProp().mColor[0], 1.0f);
    EXPECT_EQ(overlay.GetToolProp().mColor[2], 0.0f);
    EXPECT_EQ(line->mColor.r, 1.0f);
    EXPECT_EQ(line->mColor.b, 0.0f);
    // Without "apply" only the next stroke changes.
    const float green[4] = {0.0f, 1.0f, 0.0f, 1.0f};
    widget.SlotSetToolColor(green, false);
    EXPECT_EQ(overlay.GetToolProp().mColor[1], 1.0f);
    EXPECT_EQ(line->mColor.g, 0.0f);
    widget.SlotSetToolLineWidth(6.0f);
    EXPECT_EQ(overlay.GetToolProp().mWidth, 6.0f);
    EXPECT_EQ(line->mWidth, 6.0f);
    widget.SlotSetToolTransparency(0.4f);
    EXPECT_FLOAT_EQ(overlay.GetToolProp().mTransparency, 0.4f);
    EXPECT_FLOAT_EQ(line->mColor.a, 0.6f);
    widget.SlotUnselectPoly();
    EXPECT_EQ(DrawTool().mSelectedPoly, nullptr);

    // "Finish line" starts a new stroke; "delete last line" takes the line back.
    overlay.GetToolNewLine();
    tools.Ui().pushButtonFinishPolyline->click();
    EXPECT_TRUE(overlay.GetToolNewLine());
    tools.Ui().pushButtonDeleteLastLine->click();
    EXPECT_TRUE(DrawTool().mPolygonList.empty());
    EXPECT_TRUE(overlay.GetToolNewLine());
}

// A text placed from the text page lands at the view centre in Latin-1, and is picked as the
// object the next delete or modify applies to; an empty text places nothing.
TEST_F(MainWidgetTools, UserTextAtTheViewCentre)
{
    CQGL_VelmoraRavave &widget = Run();
    CG3D_Engine &engine = *widget.Engine();
    CQtWerkzeugeDialog &tools = *widget.WerkzeugeDialog();
    widget.SlotActivateToolPage(ETABTOOLPAGE_TEXT);
    tools.Ui().lineEditUserText->setText(QStringLiteral("Köln"));
    engine.ClrFlag(EG3D_FLAG_REDRAW);
    tools.Ui().pushButtonUserText->click();

    const std::vector<SUserText> texts = Texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].mText, "K\xf6ln");
    EXPECT_NEAR(texts[0].mLongitude, engine.mFrontLong, 1e-6);
    EXPECT_NEAR(texts[0].mLatitude, engine.mFrontLati, 1e-6);
    EXPECT_EQ(widget.GuiInterface()->UserText(), QStringLiteral("Köln"));
    EXPECT_EQ(widget.GuiInterface()->GetToolMode(), TOOLMODE_TEXT);
    EXPECT_EQ(widget.ClickObject(), 1);
    EXPECT_TRUE(engine.GetFlag(EG3D_FLAG_REDRAW));

    for (const char *empty : {"", "   "}) {
        widget.SlotAddUserText(QString::fromLatin1(empty));
        EXPECT_EQ(Texts().size(), 1u) << '"' << empty << '"';
    }
    tools.Ui().pushButtonDeleteLastText->click();
    EXPECT_TRUE(Texts().empty());
}

// The keyboard: at a desk a text field does not call it; on the whiteboard it comes up bound
// to the field, its enter key fills the field and presses the field's button. The text tool
// opens the text page with the keyboard on its field, so a whole text can be typed on it.
TEST_F(MainWidgetTools, KeyboardForTextFields)
{
    CQGL_VelmoraRavave &widget = Run();
    QLineEdit field;
    QPushButton button;
    QSignalSpy pressed(&button, &QPushButton::clicked);

    widget.SlotActivateKeyboard(&field, &button, EHRZDIALOG_TOOLS);
    EXPECT_EQ(widget.KeyboardMini(), nullptr) << "not made at a desk";

    widget.mSmartGuiMode = 1;
    widget.SlotActivateKeyboard(&field, &button, EHRZDIALOG_TOOLS);
    CQtKeyboardMini *keyboard = widget.KeyboardMini();
    ASSERT_NE(keyboard, nullptr);
    EXPECT_TRUE(keyboard->isVisible());
    for (char c : {'b', 'o', 'n', 'n'})
        keyboard->AddChar(c);
    keyboard->ui()->pushButtonEingabe->click();
    EXPECT_EQ(field.text(), QStringLiteral("bonn"));
    EXPECT_EQ(pressed.count(), 1);
    widget.SlotDisableKeyboard();
    EXPECT_FALSE(keyboard->isVisible());

    widget.SlotActivateTextTool();
    CQtWerkzeugeDialog &tools = *widget.WerkzeugeDialog();
    EXPECT_TRUE(tools.isVisible());
    EXPECT_EQ(tools.Ui().tabWidget->currentIndex(), ETABTOOLPAGE_TEXT);
    EXPECT_TRUE(keyboard->isVisible());
    keyboard->SlotClearAll();
    for (char c : {'k', 'i', 'e', 'l'})
        keyboard->AddChar(c);
    keyboard->ui()->pushButtonEingabe->click();
    ASSERT_EQ(Texts().size(), 1u);
    EXPECT_EQ(Texts()[0].mText, "kiel");

    // Closing the palette on the whiteboard gives the hand back.
    widget.SlotWerkzeugDialogClosed();
    EXPECT_EQ(widget.GuiInterface()->GetToolMode(), TOOLMODE_CURSOR);
}

// Adding a symbol: everything else unpicked, the symbol tool, the symbol picked and its ground
// height asked for; traffic signs and 3D symbols open their properties as new ones, material
// symbols take the material window's fields; a new traffic sign brings a far view down to
// where streets show.
TEST_F(MainWidgetTools, AddingASymbol)
{
    CQGL_VelmoraRavave &widget = Run();
    CG3D_Engine &engine = *widget.Engine();
    widget.SlotMaterialLinksClicked();
    CQtMaterialDialog &material = *widget.MaterialDialog();
    material.lineEditLink->setText(QStringLiteral("Karte.pdf"));

    struct SCase {
        unsigned id;
        ESymbolType type;
        double distance, longitude, latitude;
        double distanceAfter;
    };
    const SCase cases[] = {
        {1000, ESYMBOLTYPE_TRAFFIC_SIGN, 20.0, 10.0, 50.0, 1.0},
        {1000, ESYMBOLTYPE_TRAFFIC_SIGN, 20.0, 30.0, 50.0, 15.0},
        {1000, ESYMBOLTYPE_TRAFFIC_SIGN, 20.0, 18.955444, 56.61356, 1.0},
        {1000, ESYMBOLTYPE_TRAFFIC_SIGN, 5.0, 30.0, 50.0, 5.0},
        {3000, ESYMBOLTYPE_3D, 20.0, 30.0, 50.0, 20.0},
        {2000, ESYMBOLTYPE_MATERIAL, 20.0, 30.0, 50.0, 20.0},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " at " + std::to_string(c.longitude) + " " +
                     std::to_string(c.distance) + " km");
        if (widget.SymbolPropertiesDialog())
            widget.SymbolPropertiesDialog()->hide();
        engine.SetAbstandErde(c.distance);
        engine.mFrontLong = c.longitude;
        engine.mFrontLati = c.latitude;
        const CVector2<double> centre(c.longitude, c.latitude);
        engine.AddUserText("Kiel", &centre, 0);
        Stroke();
        DrawTool().mSelectedPoly = DrawTool().mPolygonList.back().get();
        widget.ExpectHeight(CQGL_VelmoraRavave::EHEIGHT_GROUND);

        widget.SlotAddSymbol(c.id, c.type);
        const CG3D_SymbolEntry *entry = engine.GetSelectedSymbolEntry();
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->mId, c.id);
        EXPECT_EQ(DrawTool().mSelectedPoly, nullptr);
        EXPECT_DOUBLE_EQ(engine.mAbstandErde, c.distanceAfter);
        EXPECT_EQ(widget.ClickObject(), 2);
        EXPECT_EQ(widget.GuiInterface()->GetToolMode(), TOOLMODE_SYMBOL);
        EXPECT_EQ(widget.HeightPurpose(), CQGL_VelmoraRavave::EHEIGHT_SYMBOL);
        const bool properties = c.type != ESYMBOLTYPE_MATERIAL;
        EXPECT_EQ(widget.SymbolPropertiesDialog()->isVisible(), properties);
        if (properties) {
            EXPECT_TRUE(widget.SymbolPropertiesDialog()->pushButtonLoeschen->isEnabled()) << "a new symbol";
        }
        EXPECT_EQ(entry->mLink, properties ? "" : "Karte.pdf");
    }
    // "Correct height" asks for the ground under the picked symbol, and only with one picked.
    for (bool picked : {true, false}) {
        if (!picked)
            engine.UnselectSymbol();
        widget.ExpectHeight(CQGL_VelmoraRavave::EHEIGHT_GROUND);
        material.pushButtonHoeheKorrigieren->setEnabled(true);
        material.pushButtonHoeheKorrigieren->click();
        EXPECT_EQ(widget.HeightPurpose(),
                  picked ? CQGL_VelmoraRavave::EHEIGHT_SYMBOL : CQGL_VelmoraRavave::EHEIGHT_GROUND);
    }
    // A symbol's properties by id show it as an existing one.
    widget.SlotShowSymbolProperties(3000, true);
    EXPECT_TRUE(widget.SymbolPropertiesDialog()->isVisible());
    EXPECT_FALSE(widget.SymbolPropertiesDialog()->pushButtonLoeschen->isEnabled());
}

// A picked symbol: one lying on the globe opens its properties as new while that window
// exists; an upright one follows its link, or in the red edition goes to the material window.
TEST_F(MainWidgetTools, ActivatingAPickedSymbol)
{
    for (bool red : {false, true}) {
        SCOPED_TRACE(red ? "red edition" : "plain edition");
        CQGL_VelmoraRavave &widget = Run(red ? std::vector<const char *>{"-ext"} : std::vector<const char *>{});
        UrlSpy spy;
        widget.SlotMaterialLinksClicked();
        CQtMaterialDialog &material = *widget.MaterialDialog();

        widget.SlotAddSymbol(3000, ESYMBOLTYPE_3D);
        widget.SymbolPropertiesDialog()->hide();
        widget.SymbolPropertiesDialog()->pushButtonLoeschen->setEnabled(false);
        widget.ActivateSymbol();
        EXPECT_TRUE(widget.SymbolPropertiesDialog()->isVisible());
        EXPECT_TRUE(widget.SymbolPropertiesDialog()->pushButtonLoeschen->isEnabled());

        // A web page from the material window's fifth category.
        material.SlotKategorieActivated(4);
        material.lineEditLink->setText(QStringLiteral("https://schule.test/globus"));
        widget.SlotAddSymbol(material.mSymbolVec.at(4).mId, ESYMBOLTYPE_MATERIAL);
        widget.updateGL();
        material.lineEditLink->clear();
        widget.mClickObject = 0;
        widget.ActivateSymbol();
        if (red) {
            EXPECT_TRUE(spy.mOpened.isEmpty());
            EXPECT_EQ(widget.ClickObject(), 2);
            EXPECT_EQ(material.lineEditLink->text(), QStringLiteral("https://schule.test/globus"));
        } else {
            EXPECT_EQ(spy.mOpened, QList<QUrl>{QUrl(QStringLiteral("https://schule.test/globus"))});
            EXPECT_EQ(widget.ClickObject(), 0);
        }
        mWidget.reset();
    }
}

// Held buttons: a turn of the globe acts at once and then on the hold timing until the button
// comes up; turning and sizing act on the picked text or symbol.
TEST_F(MainWidgetTools, HeldButtonsChangeThePickedObject)
{
    CQGL_VelmoraRavave &widget = Run();
    CG3D_Engine &engine = *widget.Engine();

    const double start = engine.mRotLong;
    widget.SlotStartHoldAction(EMODIFY_MOVE_RIGHT);
    const double step = engine.mRotLong - start;
    EXPECT_NE(step, 0.0);
    int steps = 1;
    for (int tick = 1; tick <= 61; ++tick) {
        widget.SlotTimer50hz();
        // After the first 52 ticks, one step every 3.
        if (tick >= 52 && (tick - 52) % 3 == 0)
            ++steps;
        ASSERT_NEAR(engine.mRotLong - start, steps * step, 1e-9) << "tick " << tick;
    }
    widget.SlotModifierButtonReleased();
    for (int tick = 0; tick < 10; ++tick)
        widget.SlotTimer50hz();
    EXPECT_NEAR(engine.mRotLong - start, steps * step, 1e-9);

    // Both picked: the new symbol, then the new text.
    widget.SlotAddSymbol(1000, ESYMBOLTYPE_TRAFFIC_SIGN);
    CG3D_SymbolEntry &sign = *engine.GetSelectedSymbolEntry();
    widget.SlotAddUserText(QStringLiteral("Kiel"));
    struct SCase {
        int clickObject;
        EModifyMode mode;
    };
    for (const SCase &c : {SCase{1, EMODIFY_ROTATE_LEFT}, SCase{1, EMODIFY_ENLARGE}, SCase{2, EMODIFY_ROTATE_RIGHT},
                           SCase{2, EMODIFY_SHRINK}}) {
        SCOPED_TRACE(std::to_string(c.clickObject) + " " + std::to_string(c.mode));
        const SUserText text = Texts().front();
        const double rotation = sign.mRotation;
        const double scale = sign.mScale;
        widget.mClickObject = c.clickObject;
        widget.SlotStartHoldAction(c.mode);
        widget.SlotModifierButtonReleased();
        const SUserText after = Texts().front();
        const bool turn = c.mode == EMODIFY_ROTATE_LEFT || c.mode == EMODIFY_ROTATE_RIGHT;
        EXPECT_EQ(after.mRotation != text.mRotation, c.clickObject == 1 && turn);
        EXPECT_EQ(after.mScale != text.mScale, c.clickObject == 1 && !turn);
        EXPECT_EQ(sign.mRotation != rotation, c.clickObject == 2 && turn);
        EXPECT_EQ(sign.mScale != scale, c.clickObject == 2 && !turn);
    }
}

// A symbol's link: web pages open only as http or https. A material file is asked for only
// under a plain name, saved for the user alone in the temporary folder, and handed to the
// desktop only when it is a document; a script is kept closed with a box.
TEST_F(MainWidgetTools, SymbolLinksAndMaterialFiles)
{
    CQGL_VelmoraRavave &widget = Run();
    CG3D_Engine &engine = *widget.Engine();
    UrlSpy spy;
    const QString temp = QString::fromStdString(engine.mPaths.mTemp);
    ASSERT_TRUE(temp.startsWith(mFolder->Home())) << "the per-user temporary folder";
    widget.SlotMaterialLinksClicked();
    CQtMaterialDialog &material = *widget.MaterialDialog();
    // The material window's categories: the fifth links web pages, the first files.
    const int kWebPage = 4;
    const int kFile = 0;
    ASSERT_EQ(material.mSymbolVec.at(kWebPage).mLinkType, 1);
    ASSERT_EQ(material.mSymbolVec.at(kFile).mLinkType, 2);
    const auto place = [&](int category, const char *link) {
        material.SlotKategorieActivated(category);
        material.lineEditLink->setText(QString::fromLatin1(link));
        widget.SlotAddSymbol(material.mSymbolVec[size_t(category)].mId, ESYMBOLTYPE_MATERIAL);
        // The new entry finds its catalogue symbol with the next frame.
        widget.updateGL();
        widget.CallSymbolLink();
    };

    place(kWebPage, "https://schule.test/globus");
    place(kWebPage, "file:///x.sh");
    EXPECT_EQ(spy.mOpened, QList<QUrl>{QUrl(QStringLiteral("https://schule.test/globus"))});
    EXPECT_TRUE(ErrorLog().contains("file:///x.sh"));

    for (const char *refused : {"../x.pdf", "a/b.pdf", "..", "."}) {
        SCOPED_TRACE(refused);
        place(kFile, refused);
        EXPECT_TRUE(ErrorLog().contains(QByteArray("material link refused (not a plain file name): ") + refused));
    }
    engine.UnselectSymbol();
    widget.CallSymbolLink();

    // Only now the server hears of material: the refused names were never asked for.
    place(kFile, "Karte.pdf");
    ASSERT_TRUE(WaitFor([&] { return spy.mOpened.size() == 2; }));
    const QList<QByteArray> requests = FileRequests(mServer);
    ASSERT_EQ(requests.size(), 1);
    EXPECT_TRUE(requests[0].contains(" /files/Karte.pdf ")) << requests[0].constData();
    const QString pdf = temp + QStringLiteral("/Karte.pdf");
    EXPECT_EQ(spy.mOpened[1], QUrl::fromLocalFile(pdf));
    EXPECT_EQ(Mode(pdf), 0600);
    EXPECT_TRUE(mBoxes.isEmpty());
    // The server's version answer lands in the same folder whenever it arrives; it is no material.
    QStringList written = QDir(temp).entryList(QDir::Files);
    written.removeAll(QStringLiteral("version41.pl"));
    EXPECT_EQ(written, QStringList{QStringLiteral("Karte.pdf")}) << "nothing else written";

    place(kFile, "run.sh");
    ASSERT_TRUE(WaitFor([&] { return !mBoxes.isEmpty(); }));
    EXPECT_EQ(mBoxes, QStringList{QStringLiteral("Diese Datei wird nicht geöffnet: run.sh")});
    EXPECT_EQ(spy.mOpened.size(), 2) << "the script is not opened";
    EXPECT_EQ(Mode(temp + QStringLiteral("/run.sh")), 0600) << "saved, never executable";

    mBoxes.clear();
    widget.mLanguage = ELANGUAGE_ENGLISH;
    place(kFile, "run.sh");
    ASSERT_TRUE(WaitFor([&] { return !mBoxes.isEmpty(); }));
    EXPECT_EQ(mBoxes, QStringList{QStringLiteral("This file is not opened: run.sh")});
    widget.mLanguage = ELANGUAGE_GERMAN;
}

// The document types the desktop may open, by extension in any case; everything else stays
// closed.
TEST(MaterialFiles, OnlyDocumentsAreOpened)
{
    for (const char *name : {"a.pdf", "b.PNG", "c.jpg", "d.Jpeg", "e.gif", "f.txt", "g.htm", "h.html", "i.mp3",
                             "j.mp4", "k.odt", "l.ods", "m.odp", "n.docx", "o.xlsx", "p.PPTX"})
        EXPECT_TRUE(CQGL_VelmoraRavave::OpenableMaterial(name)) << name;
    for (const char *name : {"run.sh", "a.exe", "b.desktop", "c.py", "d.jar", "e.pdf.sh", "pdf", "f.", "g.svg",
                             "h.doc.desktop", ""})
        EXPECT_FALSE(CQGL_VelmoraRavave::OpenableMaterial(name)) << name;
}
