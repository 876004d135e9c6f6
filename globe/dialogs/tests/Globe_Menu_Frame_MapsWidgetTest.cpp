// The main menu's map tab against the map-data stand-in on loopback, and the atlas-map
// window: which maps get rows and labels, the topic filter and the two sort orders, a
// map's activation and its layer variants, the outline queue, the window's sliders, title,
// link and texts, and that both keep their map after the list is replaced.
#include "CG3D_Engine.h"
#include "CG3D_TableWidgetItem.h"
#include "CG3D_Vars.h"
#include "CGlobeServer.h"
#include "CQGL_HRZ_MapsXml.h"
#include "CQtTabDialog.h"
#include "CQtVelmoraMapsControl.h"
#include "CStr.h"
#include "GlobalBoxes.h"
#include "GlobalStartState.h"
#include "MenuTestHome.h"
#include "RavaveViewFlags.h"
#include "SHRZ_Context.h"
#include "SNetworkSettings.h"
#include "TraceRecorder.h"
#include "WaitFor.h"

#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSlider>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <functional>
#include <memory>

// The main widget's slots the map tab and the atlas-map window are wired to.
class MapsReceiver : public QWidget
{
    Q_OBJECT

public:
    QStringList shown; // KMZ names of the maps the window was asked for
    int mapsOff = 0, closed = 0;
    QList<bool> legends;
    // Runs inside the window request, while the menu is still activating the map.
    std::function<void(CMapInfoXml *)> onShow;

public slots:
    void SlotMapControlDialog(CMapInfoXml *map)
    {
        shown << QString::fromStdString(map ? map->mKmzName : std::string("(none)"));
        if (onShow)
            onShow(map);
    }
    void SlotKartenAus() { ++mapsOff; }
    void SlotMapLegende(bool show) { legends << show; }
    void SlotVelmoraMapsClosed() { ++closed; }
};

// The desktop's URL opening, caught for the schemes a link may carry.
class UrlCatcher : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> opened;

public slots:
    void open(const QUrl &url) { opened << url; }
};

namespace {

const char kAtlasTitle40[] = "Weltmeere - Stroemungen und Temperaturen";
const char kAtlasTitle33[] = "Wirtschaft der Welt - Landnutzung";

// One map of a test list.
QByteArray Karte(const char *title, int page, int map, const char *kmz, const char *theme, int part = 2,
                 const char *link = "")
{
    QByteArray karte = QByteArray("<karte><titel>") + title + "</titel><seite>" + QByteArray::number(page)
                     + "</seite><abbildung>" + QByteArray::number(map) + "</abbildung><regionalteil>"
                     + QByteArray::number(part) + "</regionalteil><hauptthema>" + theme + "</hauptthema>";
    if (*kmz)
        karte += QByteArray("<kmz-datei>") + kmz + "</kmz-datei>";
    if (*link)
        karte += QByteArray("<link>") + link + "</link>";
    return karte + "</karte>";
}

// Maps of layers 0 to 3, one without a KMZ file, one of the regional part, two topics, a
// 40-byte and a 33-byte title. In the engine's order (page, map, variant) they become the
// indices 0 7-2, 1 12-3a, 2 12-3b, 3 12-3c, 4 30-1, 5 31-1, 6 120-1 (r).
QByteArray TestList()
{
    return "<hrz>" + Karte("Welt – Klima", 12, 3, "570310_012_3a.kmz", "Erde")
         + Karte("Welt – Vegetation", 12, 3, "570310_012_3b.kmz", "Erde")
         + Karte("Welt – Böden", 12, 3, "570310_012_3c.kmz", "Erde")
         + Karte("Alpen", 7, 2, "570310_007_2.kmz", "Europa", 2, "https://www.velmora.example/atlas/seite-7")
         + Karte("Ohne Datei", 8, 1, "", "Europa")
         + Karte("Bayern", 120, 1, "570310_120_1.kmz", "Europa", 1, "file:///etc/passwd")
         + Karte(kAtlasTitle40, 30, 1, "570310_030_1.kmz", "Erde", 2, "javascript:alert(1)")
         + Karte(kAtlasTitle33, 31, 1, "570310_031_1.kmz", "Erde") + "</hrz>";
}

// Another atlas's list: one map.
QByteArray OtherList()
{
    return "<hrz>" + Karte("Deutschland", 20, 1, "570210_020_1.kmz", "Deutschland") + "</hrz>";
}

class MenuMaps : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.Enter("47\tKartenname\tMap name\n49\tSeitenzahl\tPage\n95\tTransparenz:\tTransparency:\n"
                               "137\tKarte ausschalten\tMap off\n138\tZusätzliches\tMore info\n"
                               "139\tLegende öffnen\tKey\n"));
        for (const char *folder : {"temp", "velmoramaps", "server"})
            ASSERT_TRUE(QDir(home.path()).mkpath(QLatin1String(folder)));

        GlobalNetworkSettings() = SNetworkSettings();
        GlobalSetInitStage(EINITSTAGE_INITIALISED);
        server.SetRoot(home.filePath(QStringLiteral("server")));
        ASSERT_TRUE(server.Listen());
        ASSERT_TRUE(server.SetTls(GLOBESERVER_TEST_CERT, GLOBESERVER_TEST_KEY));
        ASSERT_TRUE(AddCaCertificates(GLOBESERVER_TEST_CERT));
        host = "127.0.0.1:" + std::to_string(server.serverPort());

        engine = std::make_unique<CG3D_Engine>();
        engine->mPaths.mTemp = home.filePath(QStringLiteral("temp")).toStdString();
        engine->mPaths.mVelmoraMapsDir = home.filePath(QStringLiteral("velmoramaps")).toStdString();
        client = std::make_unique<CQGL_HRZ_MapsXml>(&main);
        // The main widget owns what the client hands over; here the answers are only dropped.
        QObject::connect(client.get(), &CQGL_HRZ_MapsXml::SignalSegListRead, [](QByteArray *data) { delete data; });
        QObject::connect(client.get(), &CQGL_HRZ_MapsXml::SignalSegInfoRead,
                         [](QByteArray *data, SMapInfoFile) { delete data; });
        menu = std::make_unique<CQtTabDialog>(&main);
        menu->SetEngine(engine.get());
        menu->Init(&context);
        menu->SetMapsXml(client.get());
        menu->SetServerName(host);
        GlobalSetBoxRunner([this](const SBoxRequest &box) {
            boxes << box.text;
            return 0;
        });
        Load(TestList());
    }
    void TearDown() override
    {
        GlobalSetBoxRunner({});
        menu.reset();
        client.reset();
        engine.reset();
        home.Leave();
    }
    void Load(const QByteArray &list)
    {
        engine->ParseMapXml(list.constData(), unsigned(list.size()));
        menu->FillMapTable(100000);
    }
    QTableWidget *Table() { return menu->Ui().VelmoraMapsTableWidgetA; }
    QStringList Column(int column, bool shownOnly = false)
    {
        QStringList cells;
        for (int row = 0; row < Table()->rowCount(); ++row)
            if (!shownOnly || !Table()->isRowHidden(row))
                cells << Table()->item(row, column)->text();
        return cells;
    }
    int RowOf(const QString &label)
    {
        for (int row = 0; row < Table()->rowCount(); ++row)
            if (Table()->item(row, 0)->text() == label)
                return row;
        return -1;
    }
    // The segment-list requests the stand-in received, by map name, sorted: requests sent one
    // after the other may arrive in any order over their own connections.
    QStringList ListRequests()
    {
        QStringList names;
        for (const auto &request : server.Requests()) {
            const QByteArray line = request.mLine;
            const int at = line.indexOf("ImMapfiles?file=");
            if (at >= 0)
                names << QString::fromLatin1(line.mid(at + 16, line.indexOf(' ', at) - at - 16));
        }
        names.sort();
        return names;
    }
    bool WaitForRequests(int count)
    {
        return waitFor([&] { return ListRequests().size() >= count; });
    }

    MenuTestHome home;
    CGlobeServer server;
    std::string host;
    SHRZ_Context context;
    MapsReceiver main;
    std::unique_ptr<CG3D_Engine> engine;
    std::unique_ptr<CQGL_HRZ_MapsXml> client;
    std::unique_ptr<CQtTabDialog> menu;
    QStringList boxes;
};

} // namespace

TEST_F(MenuMaps, RowsCarryTheirMapsIndexAndLabel)
{
    EXPECT_EQ(Column(0), (QStringList{"7-2", "12-3a", "30-1", "31-1", "120-1 (r)"}))
        << "no row for the map without a file nor for the later variants";
    QList<int> indices;
    for (int row = 0; row < Table()->rowCount(); ++row) {
        const int index = static_cast<CG3D_TableWidgetItem *>(Table()->item(row, 0))->mIndex;
        EXPECT_EQ(index, static_cast<CG3D_TableWidgetItem *>(Table()->item(row, 1))->mIndex);
        indices << index;
        EXPECT_EQ(Table()->item(row, 1)->text().toStdString(), menu->MapInfoVec()[size_t(index)].mTitle);
    }
    EXPECT_EQ(indices, (QList<int>{0, 1, 4, 5, 6}));
    EXPECT_EQ(Column(1).at(1), QStringLiteral("Welt – Klima")) << "titles are UTF-8";
    EXPECT_EQ(Table()->horizontalHeaderItem(0)->text(), QStringLiteral("Seitenzahl"));
    EXPECT_EQ(menu->Ui().stackedWidget->currentIndex(), 0) << "table A back in front";

    // No rows, but the list and the topics all the same.
    menu->FillMapTable(0);
    EXPECT_EQ(Table()->rowCount(), 0);
    EXPECT_EQ(menu->MapInfoVec().size(), 7u);
    EXPECT_EQ(menu->Ui().themenBox->count(), 3);
}

// The title column fills the rest of the table and no more: a fill that left it at its
// fixed width pushed it past the table's right edge and a horizontal scroll bar appeared
// under two short columns.
TEST_F(MenuMaps, ColumnsFillTheTableWithoutAScrollBar)
{
    menu->show();
    menu->GetTabWidget()->setCurrentIndex(3);
    QCoreApplication::processEvents();
    for (int fill = 0; fill < 2; ++fill) {
        Load(TestList());
        QCoreApplication::processEvents();
        QHeaderView *header = Table()->horizontalHeader();
        const int page = header->sectionSize(0);
        EXPECT_GE(page, 50);
        EXPECT_GE(page, header->sectionSizeHint(0)) << "the page heading stays readable";
        EXPECT_EQ(page + header->sectionSize(1), Table()->viewport()->width()) << "fill " << fill;
        EXPECT_EQ(Table()->horizontalScrollBar()->maximum(), 0) << "fill " << fill;
    }
}

TEST_F(MenuMaps, TopicsFilterTheRowsAndTheSortButtonsOrderThem)
{
    QComboBox *topics = menu->Ui().themenBox;
    ASSERT_EQ(topics->count(), 3);
    EXPECT_EQ(topics->itemText(0), QStringLiteral("Alle"));
    EXPECT_EQ(topics->itemText(1), QStringLiteral("Europa")) << "topics by their first page";
    EXPECT_EQ(topics->itemText(2), QStringLiteral("Erde"));
    menu->SlotThemaActivated(1);
    EXPECT_EQ(Column(0, true), (QStringList{"7-2", "120-1 (r)"}));
    menu->SlotThemaActivated(2);
    EXPECT_EQ(Column(0, true), (QStringList{"12-3a", "30-1", "31-1"}));
    menu->SlotThemaActivated(0);
    EXPECT_EQ(Column(0, true).size(), 5);

    // By title; then by page, as numbers (12 after 7, 120 last).
    menu->Ui().sortAlpha->click();
    EXPECT_EQ(Column(1), (QStringList{"Alpen", "Bayern", "Welt – Klima", kAtlasTitle40, kAtlasTitle33}));
    menu->Ui().sortPage->click();
    EXPECT_EQ(Column(0), (QStringList{"7-2", "12-3a", "30-1", "31-1", "120-1 (r)"}));
    // A header click sorts without touching the buttons.
    menu->Ui().VelmoraMapsTableWidgetA->horizontalHeader()->sectionClicked(1);
    EXPECT_EQ(Column(1).front(), QStringLiteral("Alpen"));
    EXPECT_TRUE(menu->Ui().sortPage->isChecked());
    EXPECT_FALSE(Table()->horizontalHeader()->highlightSections());
    menu->Ui().VelmoraMapsTableWidgetA->horizontalHeader()->sectionClicked(0);
    EXPECT_EQ(Column(0).back(), QStringLiteral("120-1 (r)"));

    // The topics' first entry in English.
    menu->SetLanguage(ELANGUAGE_ENGLISH);
    menu->FillMapTable(100000);
    EXPECT_EQ(topics->itemText(0), QStringLiteral("All"));
    EXPECT_EQ(Table()->horizontalHeaderItem(0)->text(), QStringLiteral("Page"));
}

TEST_F(MenuMaps, AClickDrapesTheMapAndAsksForItsSegmentList)
{
    menu->ActivateProfileSwitch(false);
    engine->SetFlag(EG3D_FLAG_RELIEFSCALE, true);
    engine->SetActDocument(2);
    QSignalSpy focus(menu.get(), SIGNAL(SignalSetFocus()));
    menu->SlotCurrentChanged(3);
    menu->SlotTableCellClicked(RowOf(QStringLiteral("7-2")), 1);

    EXPECT_EQ(focus.count(), 1);
    EXPECT_FALSE(engine->GetFlag(EG3D_FLAG_RELIEFSCALE));
    EXPECT_EQ(engine->ActDocument(), 0);
    EXPECT_EQ(main.shown, QStringList{"570310_007_2.kmz"});
    ASSERT_NE(menu->CurrentMap(), nullptr);
    EXPECT_EQ(menu->CurrentMap()->mTitle, "Alpen");
    EXPECT_EQ(menu->CurrentMapIndex(), 0);
    ASSERT_TRUE(WaitForRequests(1));
    EXPECT_EQ(ListRequests(), QStringList{"570310_007_2"});
    EXPECT_EQ(client->mLegendName, "570310_007_2") << "asked for as the main map";
    EXPECT_TRUE(menu->LayersBlocked());
    EXPECT_FALSE(menu->Ui().listLegende->item(1)->flags() & Qt::ItemIsEnabled);
    EXPECT_TRUE(menu->Ui().radioButtonProfile300p->isEnabled()) << "a map of one layer can show profiles";
    EXPECT_TRUE(menu->MapLoadDeque().empty());

    // A cell without a map, or with an index past the list: the maps go off, nothing loads.
    static_cast<CG3D_TableWidgetItem *>(Table()->item(0, 1))->mIndex = 7;
    for (const auto &cell : {std::pair<int, int>{0, 1}, std::pair<int, int>{99, 0}}) {
        engine->SetActDocument(2);
        menu->MapTableClicked(cell.first, cell.second);
        EXPECT_EQ(engine->ActDocument(), 0) << cell.first;
    }
    EXPECT_EQ(main.shown.size(), 1);
    QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
    EXPECT_EQ(ListRequests().size(), 1);
}

TEST_F(MenuMaps, AClickWhileOneIsHandledOnlyLeavesItsCell)
{
    const int alps = RowOf(QStringLiteral("7-2"));
    const int bavaria = RowOf(QStringLiteral("120-1 (r)"));
    // The window request of the first click brings a second click with it.
    main.onShow = [&](CMapInfoXml *) {
        main.onShow = nullptr;
        menu->MapTableClicked(bavaria, 1);
    };
    menu->MapTableClicked(alps, 1);
    EXPECT_EQ(main.shown, QStringList{"570310_007_2.kmz"});
    // The cell it left is the one the main widget loads again after a profile change.
    menu->LastMapTableClicked();
    EXPECT_EQ(main.shown, (QStringList{"570310_007_2.kmz", "570310_120_1.kmz"}));

    // By KMZ name, as a click on the globe asks; an unknown name changes only the name kept.
    EXPECT_FALSE(menu->ActivateMapByKmzFile("nichtda"));
    EXPECT_EQ(CQtTabDialog::LastKmzFile(), "nichtda");
    EXPECT_EQ(menu->CurrentMap()->mKmzName, "570310_120_1.kmz");
    EXPECT_FALSE(menu->ReloadLastKMZFile());
    EXPECT_EQ(main.shown.size(), 2);
    ASSERT_TRUE(menu->ActivateMapByKmzFile("570310_031_1.kmz"));
    ASSERT_TRUE(menu->ReloadLastKMZFile());
    EXPECT_EQ(main.shown.mid(2), (QStringList{"570310_031_1.kmz", "570310_031_1.kmz"}));
    ASSERT_TRUE(WaitForRequests(4));
    EXPECT_EQ(ListRequests(), (QStringList{"570310_007_2", "570310_031_1", "570310_031_1", "570310_120_1"}));
}

TEST_F(MenuMaps, VariantsFollowIntoTheNextDocumentSlots)
{
    menu->ActivateProfileSwitch(false);
    menu->MapTableClicked(RowOf(QStringLiteral("12-3a")), 0);
    EXPECT_EQ(menu->MapLoadDeque(), (std::deque<int>{2, 3}));
    EXPECT_FALSE(menu->Ui().radioButtonProfile100p->isEnabled()) << "the buttons keep their state";

    menu->TestMapQueue();
    EXPECT_EQ(engine->ActDocument(), 1);
    menu->TestMapQueue();
    EXPECT_EQ(engine->ActDocument(), 2);
    EXPECT_EQ(CQtTabDialog::DocumentCounter(), 2);
    menu->TestMapQueue();
    EXPECT_EQ(engine->ActDocument(), 0);
    EXPECT_EQ(CQtTabDialog::DocumentCounter(), 0);
    ASSERT_TRUE(WaitForRequests(3));
    EXPECT_EQ(ListRequests(), (QStringList{"570310_012_3a", "570310_012_3b", "570310_012_3c"}));
    EXPECT_EQ(client->mLegendName, "570310_012_3a") << "the variants are no main maps";

    // Another atlas chosen while variants wait: an index past the new list loads nothing.
    menu->MapTableClicked(RowOf(QStringLiteral("12-3a")), 0);
    Load(OtherList());
    menu->TestMapQueue();
    EXPECT_EQ(menu->MapLoadDeque().size(), 1u);
    menu->TestMapQueue();
    menu->TestMapQueue();
    EXPECT_EQ(engine->ActDocument(), 0);
    // The click's own request may still be on its way to the server; nothing follows it.
    ASSERT_TRUE(WaitForRequests(4));
    QCoreApplication::processEvents(QEventLoop::AllEvents, 200);
    EXPECT_EQ(ListRequests().size(), 4) << "only the click's own list";
}

TEST_F(MenuMaps, OutlinesAreAskedForOneAtATimeAndARefusedOneWaits)
{
    // A name the client refuses to send stays first in the queue.
    Load("<hrz>" + Karte("Alpen", 7, 2, "570310_007_2.kmz", "Europa")
         + Karte("Kaputt", 9, 1, "../570310_009_1.kmz", "Europa") + "</hrz>");
    menu->GetAllMapsInfo();
    EXPECT_EQ(menu->SegInfoDeque().size(), 1u) << "the first went out at once";
    for (int call = 0; call < 3; ++call) {
        menu->TestSegInfoQueue();
        ASSERT_EQ(menu->SegInfoDeque().size(), 1u) << call;
        EXPECT_EQ(menu->SegInfoDeque().front().mTitle, "Kaputt");
    }
    EXPECT_TRUE(boxes.isEmpty());
    ASSERT_TRUE(WaitForRequests(1));
    QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
    EXPECT_EQ(ListRequests(), QStringList{"570310_007_2"});
}

TEST_F(MenuMaps, AtlasBoxInTheServersOrderAndTheCountryBoxStaysEmpty)
{
    const QByteArray reply = "VERSION\t3003\nONLINE\t1\tok\n"
                             "ATINF\t0\t2\t5\thost\tisbn-5\tinfo\tFünf\n"
                             "ATINF\t0\t1\t3\thost\tisbn-3\tinfo\tDrei\n";
    ASSERT_TRUE(engine->ParseVersionInfo(reply.constData(), int(reply.size())));
    const std::vector<unsigned> codes = {5, 3, 5};
    EXPECT_EQ(menu->InitAtlasListe(&codes), 3u);
    ASSERT_EQ(menu->Ui().atlasBox->count(), 2);
    EXPECT_EQ(menu->Ui().atlasBox->itemText(1), QStringLiteral("Fünf"));
    for (QWidget *country : {static_cast<QWidget *>(menu->Ui().atlasBoxLand),
                             static_cast<QWidget *>(menu->Ui().labelSelectAtlasLand)})
        EXPECT_FALSE(country->isEnabled()) << country->objectName().toStdString();
    EXPECT_EQ(menu->Ui().atlasBoxLand->count(), 0);
    menu->SlotAtlasLandActivated(0);

    EXPECT_EQ(menu->InitAtlasListe(nullptr), 0u);
    EXPECT_EQ(menu->Ui().atlasBox->count(), 0);
    EXPECT_EQ(menu->Ui().atlasBoxLand->count(), 0);
}

namespace {

class MapsControlWindow : public MenuMaps
{
protected:
    void SetUp() override
    {
        MenuMaps::SetUp();
        window = new CQtVelmoraMapsControl(&main);
        window->Init(engine.get(), client.get());
        main.onShow = [this](CMapInfoXml *map) { window->SetDocument(map); };
        for (const char *scheme : {"http", "https", "file", "javascript"})
            QDesktopServices::setUrlHandler(QLatin1String(scheme), &urls, "open");
    }
    void TearDown() override
    {
        for (const char *scheme : {"http", "https", "file", "javascript"})
            QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
        MenuMaps::TearDown();
    }
    // A drag of the slider's handle to `position`.
    static void Drag(QSlider *slider, int position)
    {
        slider->setSliderDown(true);
        slider->setSliderPosition(position);
        slider->setSliderDown(false);
    }

    CQtVelmoraMapsControl *window = nullptr; // a child of main
    UrlCatcher urls;
};

} // namespace

TEST_F(MapsControlWindow, SlidersFadeAndStepTheMap)
{
    EXPECT_EQ(window->TransparenzSlider->maximum(), 1000);
    EXPECT_TRUE(window->TransparenzSlider->styleSheet().contains(QLatin1String("daten/buttons/slider75.png")));
    EXPECT_TRUE(window->PhasenSlider->isHidden());
    EXPECT_EQ(window->height(), 120);
    const struct {
        int position;
        float transparency;
    } kFades[] = {{1000, 0.0f}, {250, 0.75f}, {0, 1.0f}};
    for (const auto &fade : kFades) {
        engine->ClrFlag(EG3D_FLAG_REDRAW);
        Drag(window->TransparenzSlider, fade.position);
        EXPECT_FLOAT_EQ(engine->GetDocumentTransparency(), fade.transparency) << fade.position;
        EXPECT_TRUE(engine->GetFlag(EG3D_FLAG_REDRAW));
    }
    window->SetMultiMaps(true);
    EXPECT_EQ(window->height(), 200);
    EXPECT_FALSE(window->PhasenSlider->isHidden());
    engine->ClrFlag(EG3D_FLAG_REDRAW);
    Drag(window->PhasenSlider, 500);
    EXPECT_FLOAT_EQ(engine->mDocumentPhase, 0.5f);
    EXPECT_TRUE(engine->GetFlag(EG3D_FLAG_REDRAW));
    // Set from outside the handle moves nothing on the globe.
    window->PhasenSlider->setValue(900);
    EXPECT_FLOAT_EQ(engine->mDocumentPhase, 0.5f);
    window->SetMultiMaps(false);
    EXPECT_EQ(window->height(), 120);
}

TEST_F(MapsControlWindow, TitleIsShortenedOnlyInTheLabel)
{
    const struct {
        const char *kmz;
        const char *label;
    } kTitles[] = {{"570310_030_1.kmz", "Weltmeere - Stroemungen und Temper..."},
                   {"570310_031_1.kmz", kAtlasTitle33}};
    for (const auto &title : kTitles) {
        ASSERT_TRUE(menu->ActivateMapByKmzFile(title.kmz));
        EXPECT_EQ(window->WindowTitle->text(), QString::fromLatin1(title.label));
        EXPECT_EQ(window->windowTitle().toStdString(), menu->CurrentMap()->mTitle);
    }
}

TEST_F(MapsControlWindow, OnlyAWebLinkIsOpened)
{
    window->ZusatzInformationenButton->click();
    EXPECT_TRUE(urls.opened.isEmpty()) << "no map yet";
    const struct {
        const char *kmz;
        const char *opened;
    } kLinks[] = {{"570310_007_2.kmz", "https://www.velmora.example/atlas/seite-7"},
                  {"570310_120_1.kmz", nullptr},
                  {"570310_030_1.kmz", nullptr}};
    TraceRecorder::clear();
    for (const auto &link : kLinks) {
        urls.opened.clear();
        ASSERT_TRUE(menu->ActivateMapByKmzFile(link.kmz));
        window->ZusatzInformationenButton->click();
        if (link.opened)
            EXPECT_EQ(urls.opened, QList<QUrl>{QUrl(QString::fromLatin1(link.opened))});
        else
            EXPECT_TRUE(urls.opened.isEmpty()) << link.kmz;
    }
    int refused = 0;
    for (const std::string &line : TraceRecorder::texts(TraceLine::Debug))
        refused += line.find("not opened") != std::string::npos ? 1 : 0;
    EXPECT_EQ(refused, 2) << "each refused link is traced";
}

TEST_F(MapsControlWindow, ButtonsTextsAndClosing)
{
    window->pushButtonLegende->click();
    EXPECT_EQ(main.legends, QList<bool>{true});
    window->KarteAusschaltenButton->click();
    EXPECT_EQ(main.mapsOff, 1);

    const QString german = window->labelTransparenz->text();
    window->SetLanguage(ELanguage(2));
    EXPECT_EQ(window->labelTransparenz->text(), german);
    window->SetLanguage(ELANGUAGE_GERMAN);
    EXPECT_EQ(window->ZusatzInformationenButton->text(), QStringLiteral("Zusätzliches"));
    EXPECT_EQ(window->pushButtonLegende->text(), QStringLiteral("Legende öffnen"));
    EXPECT_EQ(window->labelTransparenz->text(), QStringLiteral("Transparenz:"));
    EXPECT_EQ(window->KarteAusschaltenButton->text(), QStringLiteral("Karte ausschalten"));
    // The label under the slider shows its whole text in both languages ("Transparency:" was
    // cut at the window's edge) and still ends where the slider ends.
    for (ELanguage language : {ELANGUAGE_ENGLISH, ELANGUAGE_GERMAN}) {
        CStr::SetLanguage(language);
        window->SetLanguage(language);
        const QLabel *label = window->labelTransparenz;
        EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
        EXPECT_LE(label->geometry().right(), window->TransparenzSlider->geometry().right());
        EXPECT_GE(label->x(), 0);
    }

    window->show();
    window->closeButton->click();
    EXPECT_EQ(main.closed, 1);
    EXPECT_FALSE(window->isVisible());
}

// The menu's current map and the window's map are copies: the list they came from is gone
// once another atlas's list fills the table (under the sanitizers a read of the old list
// fails the run).
TEST_F(MapsControlWindow, BothKeepTheirMapWhenTheListIsReplaced)
{
    ASSERT_TRUE(menu->ActivateMapByKmzFile("570310_007_2.kmz"));
    const CMapInfoXml *current = menu->CurrentMap();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->mTitle, "Alpen");
    EXPECT_EQ(window->Document()->mTitle, "Alpen");

    Load(OtherList());
    EXPECT_EQ(menu->CurrentMap(), nullptr) << "the new list has no current map";
    EXPECT_EQ(menu->CurrentMapIndex(), -1);
    ASSERT_NE(window->Document(), nullptr);
    EXPECT_EQ(window->Document()->mTitle, "Alpen");
    window->ZusatzInformationenButton->click();
    EXPECT_EQ(urls.opened, QList<QUrl>{QUrl(QStringLiteral("https://www.velmora.example/atlas/seite-7"))});

    ASSERT_TRUE(menu->ActivateMapByKmzFile("570210_020_1.kmz"));
    EXPECT_EQ(menu->CurrentMap()->mTitle, "Deutschland");
    EXPECT_EQ(menu->CurrentMap()->mElement, nullptr) << "no node of the engine's document";
    EXPECT_EQ(window->Document()->mTitle, "Deutschland");
}

#include "Globe_Menu_Frame_MapsWidgetTest.moc"
