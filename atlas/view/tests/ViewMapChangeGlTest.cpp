// A view changing to another map and showing layer selections, over a real map scene: the
// last map id, the missing-map message, the starting layer list, the navigator's previews
// and variant strips, the layer display on single and variant maps, the hand-over of the
// files to the scene, the time slider, the title and the cursor afterwards.
#include "BoxAnswerer.h"
#include "ColourTileContainer.h"
#include "HeaderWidget.h"
#include "LegendeManager2.h"
#include "LocatorItem.h"
#include "LocatorWidget.h"
#include "MainGraphicsView.h"
#include "MainWindowServices.h"
#include "MapCatalogue.h"
#include "MapExt.h"
#include "MapInfoExt.h"
#include "Map_Enum.h"
#include "MessageWidget.h"
#include "PaintItemManager.h"
#include "SCol.h"
#include "Timeslider.h"
#include "TimesliderItem.h"
#include "ClickItem3.h"
#include "TopTextItem.h"
#include "VLLocatorWidget2.h"
#include "VLMapManager.h"
#include "VLPsdManager.h"
#include "VLScene.h"
#include "VLSkinManager.h"
#include "VLViewControl.h"
#include "VLViewObject.h"
#include "VLVzInfo.h"
#include "ZoomWidget.h"
#include "VariantenInfo.h"
#include "ViewObjectFixture.h"
#include "VelmoraResources.h"
#include "ZEPH_CGraflibAlpha.h"

#include <QDir>
#include <QFile>
#include <QGraphicsRectItem>
#include <QGuiApplication>
#include <QImage>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

#include "WaitFor.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

using Tile::CPictureContainer;

namespace {

const QString kPlain = QStringLiteral("100100_030_01_01");
const QString kNoThumbnail = QStringLiteral("100100_032_01_01");
const QString kMissing = QStringLiteral("100100_031_01_01");
const QStringList kDated = { QStringLiteral("100100_022_01_1990"), QStringLiteral("100100_022_01_2000"),
                             QStringLiteral("100100_022_01_2010") };
const QStringList kFive = { QStringLiteral("100100_040_01_01"), QStringLiteral("100100_040_01_02"),
                            QStringLiteral("100100_040_01_03"), QStringLiteral("100100_040_01_04"),
                            QStringLiteral("100100_040_01_05") };
constexpr int kCategory = 3;
const QColor kCategoryColour(10, 120, 200);

// Chapters of a layer description: a base layer under every selection, borders, places.
const char *const kLayers = R"(<?xml version="1.0" encoding="UTF-8"?>
<layers>
  <chapter title="Alle">
    <layer id="1" title="100100_030_01_01_E01_K_base_a_b"/>
    <layer id="10" title="100100_030_01_01_E10_K_gren_a_b"/>
    <layer id="11" title="100100_030_01_01_E11_K_orte_a_b"/>
  </chapter>
  <chapter title="Stumme Karte"><layer id="1" title="100100_030_01_01_E01_K_base_a_b"/></chapter>
  <chapter title="Grenzen"><layer id="10" title="100100_030_01_01_E10_K_gren_a_b"/></chapter>
  <chapter title="Orte"><layer id="11" title="100100_030_01_01_E11_K_orte_a_b"/></chapter>
</layers>
)";

bool writeText(const QString &path, const QByteArray &text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

// 252 x 202 pixels with a transparent one-pixel border: the opaque 250 x 200 inside is
// what the record keeps, fitted into 256 × scale.
bool writeThumbnail(const QString &path, unsigned char shade)
{
    ZEPH_CGraflibAlpha picture;
    picture.mWidth = 252;
    picture.mHeight = 202;
    picture.mBits = 32;
    picture.mData = new unsigned char[252 * 202 * 4];
    for (int y = 0; y < 202; ++y) {
        for (int x = 0; x < 252; ++x) {
            unsigned char *p = picture.mData + (y * 252 + x) * 4;
            p[0] = shade;
            p[1] = 255 - shade;
            p[2] = 40;
            p[3] = x >= 1 && x <= 251 && y >= 1 && y <= 201 ? 255 : 0;
        }
    }
    QDir().mkpath(QFileInfo(path).path());
    return picture.Write(QFile::encodeName(path).constData());
}

// The product's catalogue: a plain map with thumbnail, layers and a category, one without
// thumbnail, one whose picture container is missing, a dated group of three and a group
// of five with thumbnails.
class MapChangeCatalogue : public EntryCatalogue
{
public:
    explicit MapChangeCatalogue(const QString &folder)
        : m_folder(folder)
    {
        // The placeholder map, without title.
        add(QStringLiteral("default"), true);
        MapInfoExt *plain = add(kPlain, true);
        plain->titel = QStringLiteral("Deutschland: Politische Übersicht");
        plain->seitenNummer = 12;
        plain->abbildung = QStringLiteral("1");
        plain->verzeichnisId = kCategory;
        writeText(plain->layerPath, kLayers);
        writeThumbnail(thumbnailFile(kPlain), 90);
        add(kNoThumbnail, true)->titel = QStringLiteral("Ohne Vorschau");
        add(kMissing, false)->titel = QStringLiteral("Verlorene <b>Karte</b>");

        m_dated.anzahl = 3;
        m_dated.mapIds = kDated;
        m_dated.dates = { 1990, 2000, 2010 };
        m_dated.labels = QStringList{ "1990", "2000", "2010" };
        m_dated.typen = { 2, 1 };
        for (int i = 0; i < 3; ++i) {
            MapInfoExt *entry = add(kDated.at(i), true);
            entry->titel = QStringLiteral("Bevölkerung ") + m_dated.labels.at(i);
            entry->setFlag(MapVarianten, true);
            entry->varianten = &m_dated;
            m_dated.files << entry->idxFile;
            m_dated.layerFiles << entry->layerPath;
            m_dated.legendeFiles << QString();
            // The middle variant has no layer description: no records for any list.
            if (i != 1)
                writeText(entry->layerPath, kLayers);
        }

        m_five.anzahl = 5;
        m_five.mapIds = kFive;
        m_five.dates = { 1 };
        for (int i = 0; i < 5; ++i) {
            MapInfoExt *entry = add(kFive.at(i), true);
            entry->titel = QStringLiteral("Vergleich");
            entry->setFlag(MapVarianten, true);
            entry->varianten = &m_five;
            m_five.files << entry->idxFile;
            m_five.layerFiles << entry->layerPath;
            writeThumbnail(thumbnailFile(kFive.at(i)), static_cast<unsigned char>(40 * i));
        }
    }
    QString thumbnailFolder() const override { return m_folder + QStringLiteral("/thumbs"); }
    QString thumbnailFile(const QString &id) const
    {
        return thumbnailFolder() + QStringLiteral("/T_") + id + QStringLiteral(".ialpha");
    }

private:
    MapInfoExt *add(const QString &id, bool withFile)
    {
        MapInfoExt *entry = addEntry(id, m_folder, 512, 512, 512, 512);
        entry->layerPath = m_folder + QStringLiteral("/Ebenen/E_") + id + QStringLiteral(".xml");
        entry->starterKarte = m_folder + QStringLiteral("/Ebenen/S_") + id + QStringLiteral(".vl");
        if (withFile)
            ColourTileContainer::Write(entry->idxFile.toStdString(), 512, 512, CPictureContainer::TypeTga32, 4, true);
        return entry;
    }

    QString m_folder;
    VariantenInfo m_dated;
    VariantenInfo m_five;
};

// Services with the main window, a message box, the product's category table and its
// placeholder thumbnail.
class Services : public ImageServices
{
public:
    Services(QWidget *window, const QString &placeholder)
        : ImageServices(window)
        , m_placeholder(placeholder)
    {
        categories.setVzInfo(kCategory, QStringLiteral("Politik"), kCategoryColour, QPixmap());
    }
    MessageWidget *messageWidget() override { return &box; }
    QString productFilePath(int id) const override { return id == 27 ? m_placeholder : QString(); }
    TitleBar *createTitleBar(QWidget *parent) override { return new HeaderWidget(parent); }

    MessageWidget box;
    VLVzInfo categories;

private:
    QString m_placeholder;
};

class MapChangeTest : public ShownViewObjectTest
{
protected:
    void SetUp() override
    {
        VLViewObject::setLastMapId(QString());
        QImage placeholder(40, 30, QImage::Format_RGB32);
        placeholder.fill(Qt::gray);
        ASSERT_TRUE(placeholder.save(m_placeholder));
        m_services.setScale(0.390625);
        showViewObject();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(waitFor([this] { return scene()->sceneRect() == QRectF(0, 0, kViewWidth, kViewHeight); }));
    }
    void TearDown() override
    {
        ShownViewObjectTest::TearDown();
        VLViewObject::setLastMapId(QString());
    }

    void wire(VLViewObject *object) override { m_window.connectViewObject(object); }
    VLScene *scene() const { return m_object->vlScene(); }
    MapExt *record() const { return m_object->mapRecord(); }
    LocatorWidget *navigator() const { return m_object->locatorWidget(); }
    // The map change with every box answered Ok, then the finished view awaited.
    void change(const QString &id)
    {
        BoxAnswerer answerer({ QMessageBox::Ok });
        m_object->changeMap(id);
        ASSERT_TRUE(settled());
    }
    // No new view or render pending any more, and the cursor down again.
    bool settled()
    {
        return waitFor([this] {
            return !scene()->isNewView() && !scene()->isRenderPending() && !scene()->hasUpdateSegment()
                && cursorIsDown();
        });
    }
    bool cursorIsDown() const
    {
        return m_view->viewport()->cursor().shape() == Qt::ArrowCursor && !QGuiApplication::overrideCursor();
    }
    void writeStarter(const QString &id, const QByteArray &content)
    {
        ASSERT_TRUE(writeText(MapExt(id).starterKarte(), content));
    }

    QTemporaryDir m_dir;
    QString m_placeholder = m_dir.filePath(QStringLiteral("platzhalter_thumbnail.jpg"));
    MapChangeCatalogue m_catalogue{ m_dir.path() };
    VLSkinManager m_window{ nullptr, nullptr };
    Services m_services{ &m_window, m_placeholder };
};

} // namespace

TEST_F(MapChangeTest, LastMapIdAndTheMissingMapMessage)
{
    const struct {
        const char *name;
        QString id;
        QString lastId;
        QStringList texts;
        QString shown;
    } rows[] = {
        { "placeholder", QStringLiteral("default"), QStringLiteral("earlier"), {}, QStringLiteral("default") },
        { "empty id", QString(), QString(), {}, QStringLiteral("default") },
        { "a map", kPlain, kPlain, {}, kPlain },
        { "missing map",
          kMissing,
          kMissing,
          { QStringLiteral("Die ausgewählte Karte konnte nicht in Ihrem Materialverzeichnis gefunden werden: "
                           "\"Verlorene <b>Karte</b>\" - 100100_031_01_01") },
          QStringLiteral("default") },
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        VLViewObject::setLastMapId(QStringLiteral("earlier"));
        BoxAnswerer answerer({ QMessageBox::Ok });
        m_object->changeMap(row.id);
        EXPECT_EQ(VLViewObject::lastMapId(), row.lastId.isEmpty() ? QString() : row.lastId);
        EXPECT_EQ(answerer.texts, row.texts);
        EXPECT_EQ(answerer.unexpected, 0);
        if (!row.texts.isEmpty()) {
            EXPECT_EQ(answerer.titles, QStringList{ QStringLiteral("Information") });
            EXPECT_EQ(answerer.formats.value(0), Qt::PlainText);
        }
        EXPECT_EQ(record()->mapId(), row.shown);
        EXPECT_TRUE(settled());
    }
}

TEST_F(MapChangeTest, ReloadRereadsTheLastMapOnlyAfterAChange)
{
    m_object->reloadMap();
    EXPECT_EQ(record()->mapId(), QStringLiteral("default"));
    EXPECT_EQ(m_object->requestedMapId(), QStringLiteral("default"));

    change(kPlain);
    m_object->restoreDefaultMap(QString());
    m_object->reloadMap();
    EXPECT_EQ(record()->mapId(), kPlain);
    EXPECT_EQ(scene()->fileId(), kPlain);
    EXPECT_TRUE(settled());
}

TEST_F(MapChangeTest, WithoutGraphicsViewOnlyRecordAndStartingListChange)
{
    writeStarter(kPlain, "<szene><ebenen>Grenzen__Orte</ebenen></szene>");
    VLViewObject detached(QStringLiteral("ViewObject"), nullptr);
    BoxAnswerer answerer({});
    detached.changeMap(kMissing);
    EXPECT_EQ(detached.mapRecord()->mapId(), kMissing) << "no fallback without a view";
    detached.changeMap(kPlain);
    EXPECT_EQ(detached.mapRecord()->mapId(), kPlain);
    EXPECT_EQ(detached.mapRecord()->starterEbenenListe(), QStringList({ "Grenzen", "Orte" }));
    EXPECT_TRUE(detached.vlScene()->fileNames().isEmpty());
    EXPECT_EQ(answerer.unexpected, 0);
    EXPECT_TRUE(answerer.texts.isEmpty());
}

TEST_F(MapChangeTest, StartingLayerList)
{
    const struct {
        const char *name;
        QByteArray starter; // empty: no starter scene
        QStringList preset; // a starting list the record holds already
        QStringList expected;
    } rows[] = {
        { "first ebenen anywhere, empty parts kept, line feeds as spaces",
          "<szene><view><mapInfo><ebenen>Grenzen__Orte\nund Städte____</ebenen></mapInfo></view>"
          "<ebenen>Zweite</ebenen></szene>",
          {},
          { "Grenzen", "Orte und Städte", "", "" } },
        { "no ebenen element", "<szene><mapInfo/></szene>", {}, {} },
        { "not XML", "ebenen: <<<", {}, {} },
        { "a list that is there stays", "<szene><ebenen>Orte</ebenen></szene>", { "Grenzen" }, { "Grenzen" } },
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        m_object->changeMap(QStringLiteral("default"));
        MapExt entry(kPlain);
        entry.setStarterEbenenListe(row.preset);
        writeStarter(kPlain, row.starter);
        change(kPlain);
        EXPECT_EQ(record()->starterEbenenListe(), row.expected);
        EXPECT_EQ(record()->hasStarterEbenenListe(), !row.expected.isEmpty());
        // The change went on in every case: title and display follow the new map.
        EXPECT_EQ(scene()->fileId(), kPlain);
        EXPECT_TRUE(m_object->topTitel()->isVisible());
        EXPECT_EQ(m_object->topTitel()->text(), record()->titelExt());
    }
}

TEST_F(MapChangeTest, NavigatorPreviewsAndVariantStrips)
{
    change(kFive.at(0));
    LocatorWidget *locator = navigator();
    ASSERT_TRUE(locator);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(locator->previewItem(i));
        const QImage preview = locator->previewItem(i)->pixmap().toImage();
        EXPECT_EQ(preview.size(), QSize(100, 80));
        EXPECT_EQ(preview, record()->thumbnail(kFive.at(i)).toImage());
    }
    const QImage side = locator->layoutPreview(15).toImage();
    const QImage stacked = locator->layoutPreview(14).toImage();
    ASSERT_EQ(side.size(), QSize(508, 80));
    ASSERT_EQ(stacked.size(), QSize(100, 408));
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const QImage thumbnail = record()->thumbnail(kFive.at(i)).toImage();
        EXPECT_EQ(side.copy(i * 102, 0, 100, 80).convertToFormat(thumbnail.format()), thumbnail);
        EXPECT_EQ(stacked.copy(0, i * 82, 100, 80).convertToFormat(thumbnail.format()), thumbnail);
        if (i < 4) {
            EXPECT_EQ(qAlpha(side.pixel(i * 102 + 101, 40)), 0) << "two pixels between thumbnails";
            EXPECT_EQ(qAlpha(stacked.pixel(50, i * 82 + 81)), 0);
        }
    }
    EXPECT_TRUE(locator->viewRect()->isVisible());

    change(kNoThumbnail);
    EXPECT_EQ(locator->previewItem(0)->pixmap().size(), QSize(40, 30)) << "the product's placeholder thumbnail";

    change(kMissing);
    EXPECT_FALSE(locator->viewRect()->isVisible());
}

TEST_F(MapChangeTest, LayerSelectionsOnASingleMap)
{
    change(kPlain);
    EXPECT_TRUE(record()->isListShown({ "Alle" })) << "an empty stored selection shows all layers";
    QSignalSpy legend(m_object.get(), &ViewObject::signalShowLegendeItem);
    MapView *renderer = scene()->mapView(0);

    // Equal to the shown list: nothing rendered again, the cursor down.
    m_view->viewport()->setCursor(Qt::WaitCursor);
    m_object->viewEbene({ "Alle" });
    EXPECT_FALSE(scene()->hasUpdateSegment());
    EXPECT_FALSE(scene()->isRenderPending());
    EXPECT_TRUE(cursorIsDown());

    // Equal while a scene is loading: shown again.
    m_object->setLoading(true);
    m_object->viewEbene({ "Alle" });
    m_object->setLoading(false);
    EXPECT_TRUE(scene()->hasUpdateSegment());
    EXPECT_TRUE(settled());

    // All layers: the picture container in renderer 0, the stored selection cleared.
    legend.clear();
    record()->setEbenenListe({ "Orte" });
    m_object->viewEbene({ "Alle", "Grenzen" });
    EXPECT_EQ(renderer->fileName(), record()->idxFile());
    EXPECT_FALSE(record()->hasEbenenListe());
    EXPECT_TRUE(record()->isListShown({ "Alle", "Grenzen" }));
    ASSERT_EQ(legend.size(), 1);
    EXPECT_EQ(legend.takeFirst().at(0).toStringList(), QStringList({ "Alle", "Grenzen" }));
    EXPECT_TRUE(settled());

    // The grey overlay twice: back to its first state, the rest of the list ignored.
    const bool grey = scene()->isColoredOverlay();
    m_object->viewEbene({ "Graue Karte", "Grenzen" });
    EXPECT_NE(scene()->isColoredOverlay(), grey);
    EXPECT_TRUE(cursorIsDown());
    m_object->viewEbene({ "Graue Karte", "Grenzen" });
    EXPECT_EQ(scene()->isColoredOverlay(), grey);
    EXPECT_TRUE(cursorIsDown());
    EXPECT_TRUE(record()->isListShown({ "Alle", "Grenzen" }));
    EXPECT_TRUE(legend.isEmpty());

    // Named layers: composed records for renderer 0, stored and shown, grey overlay off.
    scene()->setColoredOverlay(true);
    m_object->viewEbene({ "Grenzen", "Orte" });
    EXPECT_EQ(renderer->layerCount(), 3) << "the base layer and the two named ones";
    EXPECT_EQ(record()->ebenenListe(), QStringList({ "Grenzen", "Orte" }));
    EXPECT_TRUE(record()->isListShown({ "Grenzen", "Orte" }));
    EXPECT_FALSE(scene()->isColoredOverlay());
    ASSERT_EQ(legend.size(), 1);
    EXPECT_TRUE(settled());

    // Empty: all layers through a new hand-over of the map.
    m_object->viewEbene({});
    EXPECT_TRUE(record()->isListShown({ "Alle" }));
    EXPECT_TRUE(settled());

    // A list without records (this map has no layer description) changes nothing.
    change(kNoThumbnail);
    legend.clear();
    const int before = renderer->layerCount();
    m_object->viewEbene({ "Grenzen" });
    EXPECT_EQ(renderer->layerCount(), before);
    EXPECT_FALSE(record()->hasEbenenListe());
    EXPECT_TRUE(record()->isListShown({ "Alle" }));
    EXPECT_TRUE(legend.isEmpty());
    EXPECT_FALSE(scene()->isRenderPending());
    EXPECT_TRUE(cursorIsDown());
}

TEST_F(MapChangeTest, LayerSelectionsOnAVariantMap)
{
    BoxAnswerer answerer({});
    m_object->changeMap(kDated.at(0));
    // The empty selection held a default view for one hand-over, which used it up.
    EXPECT_EQ(scene()->fileNames(), record()->variantenFiles());
    EXPECT_TRUE(scene()->isNewView());
    EXPECT_TRUE(scene()->isLoadScene());
    EXPECT_FALSE(record()->defaultViewSet());
    EXPECT_FALSE(record()->hasViewParameter());
    ASSERT_TRUE(settled());

    // All layers: variant file i into renderer i, a split view order kept.
    scene()->setViewOrder(2);
    m_object->viewEbene({ "Alle" });
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(scene()->mapView(i)->fileName(), record()->variantenFiles().at(i)) << i;
    EXPECT_EQ(scene()->viewOrder(), 2);
    EXPECT_TRUE(settled());

    // Named layers: each variant through its own description; the middle one has none.
    m_object->viewEbene({ "Grenzen" });
    EXPECT_EQ(scene()->mapView(0)->layerCount(), 2);
    EXPECT_EQ(scene()->mapView(1)->layerCount(), 0);
    EXPECT_EQ(scene()->mapView(2)->layerCount(), 2);
    EXPECT_EQ(record()->ebenenListe(), QStringList{ "Grenzen" });
    EXPECT_TRUE(settled());

    // The same list again outside loading: nothing, and the cursor is not left up.
    m_view->viewport()->setCursor(Qt::WaitCursor);
    m_object->viewEbene({ "Grenzen" });
    EXPECT_FALSE(scene()->isRenderPending());
    EXPECT_TRUE(cursorIsDown());
    EXPECT_EQ(answerer.unexpected, 0);
}

TEST_F(MapChangeTest, ShowMapHandsTheFilesToTheScene)
{
    change(kPlain);
    // A single map: view order 0, its container; the same file again needs no new view,
    // so the cursor comes down at once.
    m_view->viewport()->setCursor(Qt::WaitCursor);
    m_object->showMap();
    EXPECT_EQ(scene()->viewOrder(), 0);
    EXPECT_EQ(scene()->fileNames(), QStringList{ record()->idxFile() });
    EXPECT_FALSE(scene()->isNewView());
    EXPECT_TRUE(cursorIsDown());

    // A restored view forces the file: the cursor waits for the finished view.
    record()->setViewParameter(true, TMapViewParameter());
    m_view->viewport()->setCursor(Qt::WaitCursor);
    m_object->showMap();
    EXPECT_TRUE(scene()->isForce());
    EXPECT_TRUE(scene()->isNewView());
    EXPECT_EQ(m_view->viewport()->cursor().shape(), Qt::WaitCursor);
    EXPECT_TRUE(settled());

    // A variant map: view order 1, the variant-view flag and all its files.
    change(kDated.at(1));
    m_object->showMap();
    EXPECT_EQ(scene()->viewOrder(), 1);
    EXPECT_TRUE(scene()->isVariantenView());
    EXPECT_EQ(scene()->fileNames(), record()->variantenFiles());
    EXPECT_TRUE(settled());
}

TEST_F(MapChangeTest, TimeSliderFollowsTheVariantGroup)
{
    change(kPlain);
    Timeslider *slider = m_object->timeslider();
    EXPECT_FALSE(slider->isVisible());

    // Fewer than two dates give no date list; no view modes keep both buttons off.
    change(kFive.at(0));
    EXPECT_TRUE(slider->isVisible());
    EXPECT_TRUE(slider->dates().isEmpty());
    EXPECT_FALSE(slider->item()->splitVerticalButton()->isEnabled());
    EXPECT_FALSE(slider->item()->splitHorizontalButton()->isEnabled());

    // The date to show is taken from the map id; the slider applies it with the next view.
    m_object->changeMap(kDated.at(0));
    EXPECT_EQ(slider->pendingDate(), 1990);
    ASSERT_TRUE(settled());
    EXPECT_TRUE(slider->isVisible());
    EXPECT_EQ(slider->dates(), QList<int>({ 1990, 2000, 2010 }));
    EXPECT_TRUE(slider->item()->splitVerticalButton()->isEnabled()) << "mode 2 enables 14";
    EXPECT_TRUE(slider->item()->splitHorizontalButton()->isEnabled()) << "mode 1 enables 15";

    // While a scene loads, the date comes from the scene file, not from the id.
    m_object->setLoading(true);
    m_object->changeMap(kDated.at(2));
    EXPECT_EQ(slider->pendingDate(), -1);
    m_object->setLoading(false);
    EXPECT_TRUE(settled());

    change(kPlain);
    EXPECT_FALSE(slider->isVisible());
}

TEST_F(MapChangeTest, TitleAndDrawingsFollowTheChange)
{
    // The title takes its colour from the category table that comes with the catalogue.
    VLMapManager maps;
    maps.setCategoryTables(&m_services.categories, nullptr);
    m_object->setMapManager(&maps);
    auto *drawing = new QGraphicsRectItem(0, 0, 10, 10);
    m_object->paintManager()->addPaintItem(drawing);
    change(kPlain);
    EXPECT_TRUE(m_object->paintManager()->paintItems().isEmpty()) << "drawings deleted without a question";

    TopTextItem *title = m_object->topTitel();
    EXPECT_TRUE(title->isVisible());
    EXPECT_EQ(title->text(), record()->titelExt());
    EXPECT_TRUE(title->text().startsWith(QStringLiteral("Deutschland: Politische Übersicht")));
    EXPECT_EQ(title->bkgColor(), kCategoryColour);
    const QRectF bounds = title->boundingRect();
    EXPECT_NEAR(title->x() + bounds.x() + bounds.width() / 2, scene()->sceneRect().center().x(), 1e-6);

    change(kNoThumbnail);
    EXPECT_EQ(title->bkgColor(), SCol::c(250)) << "a map outside every category";

    change(QStringLiteral("default"));
    EXPECT_FALSE(title->isVisible());
}

TEST_F(MapChangeTest, TheShownVariantFollowsTheTimeSlider)
{
    m_window.resize(900, 600);
    m_window.mapView();
    m_window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
    VLViewControl control;
    m_window.connectViewControl(&control);
    control.initialize();
    VLViewObject *first = control.viewObject1();
    ASSERT_TRUE(first);
    first->changeMap(kDated.at(0));
    ASSERT_TRUE(waitFor([first] { return !first->vlScene()->isNewView(); }));

    // A segment takes over only once reached in full and gives way only at its start.
    const struct {
        int segment;
        int percent;
        bool loading;
        int variant;
    } rows[] = {
        { 1, 50, false, 0 },  { 1, 100, false, 1 }, { 1, 50, false, 1 }, { 1, 0, false, 0 },
        { 2, 99, false, 1 },  { 2, 100, false, 2 }, { -1, 0, false, 2 }, { 1, 0, true, 2 },
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(testing::Message() << row.segment << " " << row.percent << (row.loading ? " loading" : ""));
        TopTextItem *title = first->topTitel();
        const qreal y = title->y();
        first->setLoading(row.loading);
        m_window.slotIndexValueChanged(row.segment, row.percent);
        first->setLoading(false);
        EXPECT_EQ(first->variantIndex(), row.variant);
        EXPECT_EQ(title->text(), MapExt(kDated.at(row.variant)).titelExt());
        // The title stays centred over the scene at its height.
        const QRectF sceneRect = first->vlScene()->sceneRect();
        const QRectF bounds = title->boundingRect();
        EXPECT_DOUBLE_EQ(title->x(), sceneRect.left() + sceneRect.width() / 2 - (bounds.left() + bounds.width() / 2));
        EXPECT_EQ(title->y(), y);
    }

    // Inside the segment of the variant whose legend is shown nothing is loaded again:
    // the title keeps what it shows.
    first->topTitel()->setText(QStringLiteral("unverändert"));
    m_window.slotIndexValueChanged(2, 50);
    EXPECT_EQ(first->variantIndex(), 2);
    EXPECT_EQ(first->legendeManager()->legendCode(), kDated.at(2));
    EXPECT_EQ(first->topTitel()->text(), QStringLiteral("unverändert"));

    // The slider's own signal reaches the main window.
    emit first->timeslider()->signalIndexValueChanged(1, 100);
    EXPECT_EQ(first->variantIndex(), 1);

    // A new map for the panels starts the hysteresis afresh.
    m_window.setMapInfo(first, false);
    m_window.slotIndexValueChanged(1, 50);
    EXPECT_EQ(first->variantIndex(), 0);

    // A map without variants ignores the slider.
    first->changeMap(kPlain);
    ASSERT_TRUE(waitFor([first] { return !first->vlScene()->isNewView(); }));
    const QString plainTitle = first->topTitel()->text();
    m_window.slotIndexValueChanged(1, 100);
    EXPECT_EQ(first->variantIndex(), 0);
    EXPECT_EQ(first->topTitel()->text(), plainTitle);
}

TEST_F(MapChangeTest, ZoomPanelFollowsTheScene)
{
    ZoomWidget *zoom = m_window.zoomWidget();
    emit scene()->signalZoomLevel(1.5f);
    // The slider holds whole steps, so it stands at the step of that level.
    EXPECT_EQ(zoom->slider()->value(), ZoomWidget::valueOfZoom(1.5f));
    zoom->setZoomedOut(true);
    emit scene()->signalMouseMove(nullptr);
    EXPECT_FALSE(zoom->isZoomedOut());
}
