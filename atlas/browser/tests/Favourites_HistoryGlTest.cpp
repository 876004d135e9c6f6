// The favourites and history pages over a small product whose user has stored favourites
// and a history: the title list of the maps the catalogue knows, the wheel over every listed
// map, the selection rules of the re-fills the catalogue triggers, and the map opened by a
// double click.
#include "ContentHelperPrivate2.h"
#include "ItemViewRows.h"
#include "ListView.h"
#include "MyListModel.h"
#include "PageFavoriten2.h"
#include "PageVerlauf.h"
#include "SCol.h"
#include "Settings.h"
#include "SubjectGroupFixture.h"
#include "TableWidgetUi2.h"
#include "ViewsWidgetUi2.h"

#include <QItemSelectionModel>
#include <QListView>
#include <QSignalSpy>

namespace {

const QColor kWelt(200, 0, 0);
const QColor kDeutschland(0, 0, 200);

} // namespace

// The user's lists, as stored in the settings before the catalogue reads them: favourites
// f1, f2 (no thumbnail, on a cover page), zz (unknown to the catalogue) and f3; history f3,
// zz, f1, newest first.
class FavouritesHistory : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(shared.dir.isValid());
        loadKnownColours();
        services.files = &catalogue.files();
        catalogue.addMap(QStringLiteral("f1"), QStringLiteral("Welt – Staaten"), QStringLiteral("10"), 0);
        catalogue.addMap(QStringLiteral("f2"), QStringLiteral("Deutschland – Länder"), QStringLiteral("U2"), 1);
        catalogue.addMap(QStringLiteral("f3"), QStringLiteral("Welt – Klima"), QStringLiteral("12"), 0);
        catalogue.addMap(QStringLiteral("f4"), QStringLiteral("Deutschland – Flüsse"), QStringLiteral("14"), 1);
        for (const char *id : {"f1", "f3", "f4"})
            catalogue.writeThumbnail(QString::fromLatin1(id), 60, 40);
    }
    void TearDown() override
    {
        favourites.reset();
        history.reset();
    }

    void storeLists(const QStringList &favouriteIds, const QStringList &historyIds)
    {
        {
            Settings stored(QStringLiteral("maps"));
            stored.beginGroup(QStringLiteral("570310"));
            stored.setValue(QStringLiteral("favoriten"), favouriteIds);
            stored.setValue(QStringLiteral("verlauf"), historyIds);
        }
        catalogue.maps.restoreData();
    }

    // Both pages, filled again by the catalogue as the running product has it.
    void makePages()
    {
        favourites = std::make_unique<PageFavoriten2>();
        history = std::make_unique<PageVerlauf>();
        for (MapTitleFlowPage *page : {static_cast<MapTitleFlowPage *>(favourites.get()),
                                       static_cast<MapTitleFlowPage *>(history.get())}) {
            // The browser hands its pages the catalogue and the view control.
            page->setMapManager(services.maps);
            page->setViewControl(services.views);
            page->resize(1000, 700);
        }
        QObject::connect(&catalogue.maps, &VLMapManager::signalFavoritenChanged, favourites.get(),
                         [this] { favourites->initialize(); });
        QObject::connect(&catalogue.maps, &VLMapManager::signalVerlaufChanged, history.get(),
                         [this] { history->initialize(); });
    }

    static QListView *titles(MapTitleFlowPage *page) { return page->table(); }
    static MyListModel *model(MapTitleFlowPage *page) { return page->tableUi()->model(); }

    SharedFolder shared;
    GroupPageServices services;
    BrowserCatalogue catalogue{services};
    std::unique_ptr<PageFavoriten2> favourites;
    std::unique_ptr<PageVerlauf> history;
};

TEST_F(FavouritesHistory, FavouritesGiveTitlesOfKnownMapsAndFramesForAll)
{
    storeLists({"f1", "f2", "zz", "f3"}, {});
    makePages();
    favourites->initialize();

    const QStringList listed = catalogue.maps.favoriten();
    ASSERT_EQ(listed, (QStringList{"f1", "f2", "zz", "f3"}));
    const QString placeholder = services.productFilePath(27);
    const QStringList files{QDir::toNativeSeparators(catalogue.thumbnailPath("f1")), placeholder, placeholder,
                            QDir::toNativeSeparators(catalogue.thumbnailPath("f3"))};
    const QMap<QString, QString> titlesById{
        {"f1", "Welt – Staaten"}, {"f2", "Deutschland – Länder"}, {"f3", "Welt – Klima"}};
    EXPECT_EQ(favourites->coverFlowIds(), listed);
    EXPECT_EQ(favourites->coverFlowFiles(), files);
    EXPECT_EQ(favourites->coverFlowTitles(), titlesById);
    CfScene *scene = favourites->scene();
    EXPECT_EQ(scene->mapIds(), listed);
    EXPECT_EQ(scene->thumbnailFileList(), files);
    EXPECT_TRUE(scene->isActiveCFTimer(CfScene::RepaintTimer));
    EXPECT_EQ(scene->objectName(), QStringLiteral("FavCFScene"));
    const QWidget *bar = favourites->findChild<QWidget *>(QStringLiteral("wViewSelection"));
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isHidden());

    // The unknown map has no row; each tag is drawn on its map's category colour.
    MyListModel *rows = model(favourites.get());
    EXPECT_EQ(column(rows, MyListModel::TextRole),
              (QStringList{"Welt – Staaten", "Deutschland – Länder", "Welt – Klima"}));
    EXPECT_EQ(column(rows, MyListModel::IdRole), (QStringList{"f1", "f2", "f3"}));
    const QColor tagColours[] = {kWelt, kDeutschland, kWelt};
    for (int row = 0; row < rows->rowCount(); ++row) {
        SCOPED_TRACE(row);
        const QIcon tag = rows->index(row, 0).data(MyListModel::IconRole).value<QIcon>();
        ASSERT_FALSE(tag.isNull());
        EXPECT_EQ(tag.pixmap(QSize(37, 18)).toImage().pixelColor(0, 0), tagColours[row]);
    }
    EXPECT_EQ(favourites->tableUi()->label(), QStringLiteral("Karten"));

    // The first fill chooses nothing, every later one the first row.
    EXPECT_TRUE(selectedRows(titles(favourites.get())).isEmpty());
    favourites->initialize();
    EXPECT_EQ(selectedRows(titles(favourites.get())), QList<int>{0});
}

TEST_F(FavouritesHistory, EachPageAnswersItsButtonNumber)
{
    makePages();
    for (const char *id : {"f1", "zz", "", "f1#2.3"}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(favourites->verzeichnisId(QString::fromLatin1(id)), 5);
        EXPECT_EQ(history->verzeichnisId(QString::fromLatin1(id)), 6);
    }
}

TEST_F(FavouritesHistory, TitelColoursTheWheelsTitleByTheMapsCategory)
{
    makePages();
    const struct {
        const char *id;
        const char *title;
        QColor colour;
    } cases[] = {
        {"f2", "Deutschland – Länder", kDeutschland},
        {"f1", "Welt – Staaten", kWelt},
        {"zz", "", SCol::c(250)},
    };
    for (MapTitleFlowPage *page : {static_cast<MapTitleFlowPage *>(favourites.get()),
                                   static_cast<MapTitleFlowPage *>(history.get())}) {
        for (const auto &c : cases) {
            SCOPED_TRACE(c.id);
            EXPECT_EQ(page->titel(QString::fromLatin1(c.id)), QString::fromUtf8(c.title));
            EXPECT_EQ(page->scene()->titleColor(), c.colour);
        }
    }
}

TEST_F(FavouritesHistory, AMapAddedThroughTheWheelIsChosenAfterTheRefill)
{
    storeLists({"f1", "f3"}, {});
    makePages();
    favourites->initialize();
    favourites->initialize();
    ASSERT_EQ(selectedRows(titles(favourites.get())), QList<int>{0});

    // The wheel adds the map to the catalogue, which fills the page again, then reports it.
    catalogue.maps.addToFavoriten(QStringLiteral("f4"));
    const int row = column(model(favourites.get()), MyListModel::IdRole).indexOf(QStringLiteral("f4"));
    ASSERT_GT(row, 0);
    EXPECT_EQ(selectedRows(titles(favourites.get())), QList<int>{0});
    emit favourites->scene()->signalFavoriten(QStringLiteral("f4"), false);
    EXPECT_EQ(selectedRows(titles(favourites.get())), QList<int>{row});

    // A removal has already filled the page again: the report changes nothing.
    catalogue.maps.removeFromFavoriten(QStringLiteral("f1"));
    const QStringList afterRemoval = column(model(favourites.get()), MyListModel::IdRole);
    titles(favourites.get())->selectionModel()->select(model(favourites.get())->index(1, 0),
                                                       QItemSelectionModel::ClearAndSelect);
    emit favourites->scene()->signalFavoriten(QStringLiteral("f1"), true);
    EXPECT_EQ(selectedRows(titles(favourites.get())), QList<int>{1});
    EXPECT_EQ(column(model(favourites.get()), MyListModel::IdRole), afterRemoval);

    // Without a chosen title nothing is chosen either.
    titles(favourites.get())->clearSelection();
    favourites->favoriten(QStringLiteral("f4"), false);
    EXPECT_TRUE(selectedRows(titles(favourites.get())).isEmpty());
}

TEST_F(FavouritesHistory, ADoubleClickOnATitleOpensTheMap)
{
    storeLists({"f1", "f3"}, {"f3", "f1"});
    makePages();
    for (MapTitleFlowPage *page : {static_cast<MapTitleFlowPage *>(favourites.get()),
                                   static_cast<MapTitleFlowPage *>(history.get())}) {
        page->initialize();
        page->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(page));
        QSignalSpy opened(page->companion(), &ContentHelperPrivate2::signalChangeMapView);
        QListView *list = titles(page);
        const QRect second = list->visualRect(model(page)->index(1, 0));
        // Opening the map adds it to the history, which may fill the page again.
        const QString expected = model(page)->index(1, 0).data(MyListModel::IdRole).toString();
        // The list's kinetic scrolling holds a press back and hands it on with the release:
        // the first click arrives late, the second press is the double click's.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, second.center());
        ASSERT_TRUE(QTest::qWaitFor([&] { return list->selectionModel()->isSelected(model(page)->index(1, 0)); }, 60000));
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, second.center());
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, Qt::NoModifier, second.center());
        ASSERT_TRUE(QTest::qWaitFor([&] { return opened.size() >= 1; }, 60000));
        ASSERT_EQ(opened.size(), 1);
        EXPECT_EQ(opened.value(0).value(0).toString(), expected);
        EXPECT_EQ(catalogue.views.mapId(), expected);
        page->hide();
    }
}

TEST_F(FavouritesHistory, HistoryListsTheNewestFirstAndChoosesAnOpenedMap)
{
    storeLists({}, {"f3", "zz", "f1"});
    makePages();
    history->initialize();
    EXPECT_EQ(history->coverFlowIds(), (QStringList{"f3", "zz", "f1"}));
    EXPECT_EQ(history->scene()->objectName(), QStringLiteral("HisCFScene"));
    EXPECT_TRUE(history->scene()->isActiveCFTimer(CfScene::RepaintTimer));
    EXPECT_EQ(column(model(history.get()), MyListModel::IdRole), (QStringList{"f3", "f1"}));
    EXPECT_TRUE(selectedRows(titles(history.get())).isEmpty());
    EXPECT_EQ(history->tableUi()->label(), QStringLiteral("Karten"));

    // Opening a map puts it first, and the re-fill chooses it.
    catalogue.maps.addToVerlauf(QStringLiteral("f2#1.0"));
    EXPECT_EQ(history->coverFlowIds(), (QStringList{"f2", "f3", "zz", "f1"}));
    EXPECT_EQ(column(model(history.get()), MyListModel::IdRole), (QStringList{"f2", "f3", "f1"}));
    EXPECT_EQ(selectedRows(titles(history.get())), QList<int>{0});

    // A favourite change from the history's own wheel leaves the page as it is.
    titles(history.get())->selectionModel()->select(model(history.get())->index(2, 0),
                                                    QItemSelectionModel::ClearAndSelect);
    for (bool removed : {false, true}) {
        SCOPED_TRACE(removed);
        if (removed)
            catalogue.maps.removeFromFavoriten(QStringLiteral("f3"));
        else
            catalogue.maps.addToFavoriten(QStringLiteral("f3"));
        emit history->scene()->signalFavoriten(QStringLiteral("f3"), removed);
        EXPECT_EQ(column(model(history.get()), MyListModel::IdRole), (QStringList{"f2", "f3", "f1"}));
        EXPECT_EQ(selectedRows(titles(history.get())), QList<int>{2});
    }
}

TEST_F(FavouritesHistory, EmptyListsGiveEmptyPages)
{
    storeLists({}, {});
    makePages();
    for (MapTitleFlowPage *page : {static_cast<MapTitleFlowPage *>(favourites.get()),
                                   static_cast<MapTitleFlowPage *>(history.get())}) {
        SCOPED_TRACE(page->verzeichnisId(QString()));
        page->initialize();
        page->initialize();
        EXPECT_EQ(model(page)->rowCount(), 0);
        EXPECT_TRUE(titles(page)->selectionModel()->selectedIndexes().isEmpty());
        EXPECT_TRUE(page->scene()->mapIds().isEmpty());
        EXPECT_TRUE(page->scene()->thumbnailFileList().isEmpty());
        EXPECT_TRUE(page->coverFlowTitles().isEmpty());
        EXPECT_EQ(page->tableUi()->label(), QStringLiteral("Karten"));
    }
}

TEST_F(FavouritesHistory, CaptionFollowsTheLanguage)
{
    makePages();
    ASSERT_TRUE(Application::setLanguage(QStringLiteral("en")));
    favourites->retranslateUi();
    history->retranslateUi();
    EXPECT_EQ(favourites->tableUi()->label(), QStringLiteral("Maps"));
    EXPECT_EQ(history->tableUi()->label(), QStringLiteral("Maps"));
    ASSERT_TRUE(Application::setLanguage(QStringLiteral("de")));
    favourites->retranslateUi();
    EXPECT_EQ(favourites->tableUi()->label(), QStringLiteral("Karten"));
}
