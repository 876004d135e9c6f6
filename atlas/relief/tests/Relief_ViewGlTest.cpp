// The relief view: the manager's commands, opening with its title strip, windows and
// relief list, the variant time line and its hand-over with the 2D view, the toolbar and
// the relief window.
#include "BoxAnswerer.h"
#include "Button.h"
#include "HeaderWidget.h"
#include "MainGraphicsView.h"
#include "Map3DManager2.h"
#include "Map3DScene.h"
#include "Map3DToolbar.h"
#include "Map3DWidget.h"
#include "Map3dlib.h"
#include "MapExt.h"
#include "MapInfoExt.h"
#include "ProduktFileStructure.h"
#include "SCol.h"
#include "TestCatalogue.h"
#include "TestServices.h"
#include "Timeslider.h"
#include "TopTextItem.h"
#include "VLMapManager.h"
#include "VLTimelineWidget.h"
#include "VLVzInfo.h"
#include "VariantenInfo.h"
#include "ui_HeaderWidget.h"
#include "ui_Map3DWidget.h"

#include <QButtonGroup>
#include <QGraphicsSceneMouseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Ids are fields joined by underscores, opening with the atlas id that SetUp() sets. The last
// three share the field "012" and form one variant group; kPlain belongs to none and stands for a
// map without variants.
const QString kPlain = QStringLiteral("570310_020_01_01");
const QString kDay = QStringLiteral("570310_012_01_01");
const QString kNight = QStringLiteral("570310_012_01_02");
const QString kDusk = QStringLiteral("570310_012_01_03");

// Hands the fixture's own file structure to code that asks the services for the product files. The
// pointer is null until SetUp() sets it and is not owned.
class ReliefServices : public TestServices
{
public:
    using TestServices::TestServices;
    ProduktFileStructure *productFiles() override { return files; }
    ProduktFileStructure *files = nullptr;
};

// Builds a small product with four maps and a manager on top of it. Members are destroyed in
// reverse order, so the manager, declared last, can never outlive the map manager and files it was
// given.
class ReliefView : public testing::Test
{
protected:
    void SetUp() override
    {
        // Settings go into the fixture's own temporary folder, so what one test stores cannot
        // reach the next.
        services.setSettingFile(temp.filePath(QStringLiteral("settings.conf")));
        files.setAtlasId(QStringLiteral("570310"));
        files.setMaterialPath(temp.filePath(QStringLiteral("material")));
        files.init();
        maps.setProdukt(&files);
        maps.setCategoryTables(&categories, nullptr);
        maps.init();
        services.files = &files;
        // Every entry below is put into category 7, so this colour is the one the title strip is
        // expected to show.
        categories.setVzInfo(7, QStringLiteral("Deutschland"), QColor(200, 40, 40), QPixmap());
        // The first variant's entries own their group, one in each table.
        catalogueGroup = makeGroup();
        VariantenInfo *mapsGroup = makeGroup();
        for (const QString &id : { kPlain, kDay, kNight, kDusk }) {
            // Each id gets two entries with the same content, one in the test catalogue and one in
            // the map manager's table, so a lookup through either finds the same title, category
            // and variants.
            const std::pair<MapInfoExt *, VariantenInfo *> entries[] = { { catalogue.add(id), catalogueGroup },
                                                                         { addEntry(id), mapsGroup } };
            for (const auto &entry : entries) {
                // The title is built from the id so that each map has its own: "570310_012_01_02"
                // gives "012" and "02", hence "Karte 01202". Tests that compare titles rely on the
                // difference.
                entry.first->titel = QStringLiteral("Karte ") + id.mid(7, 3) + id.right(2);
                entry.first->verzeichnisId = 7;
                // Flag and group are set together; kPlain gets neither.
                if (id != kPlain) {
                    entry.first->flags |= MapVarianten;
                    entry.first->varianten = entry.second;
                }
            }
        }
        manager = std::make_unique<Map3DManager2>();
        manager->setMapManager(&maps);
    }
    void TearDown() override
    {
        // The manager goes first, with its scene. Exaggeration and sea level are read through
        // static functions of Map3DScene and so outlive any one scene; resetting a scratch scene
        // keeps a raised value, such as the 1.1 that command 8 leaves, out of the next test.
        manager.reset();
        Map3DScene scratch;
        scratch.reset();
    }
    // The lists run in parallel: index 1 is kNight, labelled "Nacht", dated 2000. The position in
    // mapIds is also what variantIndex() reports, and anzahl has to match the length of the lists.
    static VariantenInfo *makeGroup()
    {
        auto *group = new VariantenInfo;
        group->anzahl = 3;
        group->mapIds = QStringList{ kDay, kNight, kDusk };
        group->labels = QStringList{ QStringLiteral("Tag"), QStringLiteral("Nacht"), QStringLiteral("Dämmerung") };
        group->dates = QList<qint32>{ 1990, 2000, 2010 };
        group->typen = QList<qint32>{ 2 };
        return group;
    }
    // Puts the entry into the map manager's table under its id at once; the caller fills in the
    // rest through the returned pointer.
    MapInfoExt *addEntry(const QString &id)
    {
        auto *entry = new MapInfoExt;
        entry->digiId = id;
        maps.tables().mapInfos.insert(id, entry);
        return entry;
    }
    // The cast is unchecked and relies on the manager's toolbar really being a Map3DToolbar.
    Map3DToolbar *toolbar() { return static_cast<Map3DToolbar *>(manager->toolbar()); }

    ReliefServices services;
    QTemporaryDir temp;
    ProduktFileStructure files;
    VLMapManager maps;
    VLVzInfo categories;
    TestCatalogue catalogue;
    // Kept so that a test can give further catalogue entries the same variants.
    VariantenInfo *catalogueGroup = nullptr;
    std::unique_ptr<Map3DManager2> manager;
};

TEST_F(ReliefView, CommandDispatch)
{
    manager->showRelief(kPlain);
    ASSERT_TRUE(manager->isStarted());
    Map3DScene *scene = manager->scene();
    // Modes reach the scene: 8 raises the exaggeration, 11 the sea level, 3 the rotation.
    manager->slotClickedItem(8);
    EXPECT_FLOAT_EQ(Map3DScene::scale(), 1.1f);
    manager->slotClickedItem(11);
    EXPECT_FLOAT_EQ(Map3DScene::waterLevel(), 100.0f);
    // These two must leave exaggeration and sea level alone; the checks after the loop cover them
    // as well.
    manager->slotClickedItem(14);
    manager->slotClickedItem(15);
    // 13 is the number the toolbar sends when it collapses or expands, which is its own affair;
    // the others belong to no command. The manager has to ignore them all without closing the
    // relief.
    for (int nothing : { 13, -1, 16, 99 })
        manager->slotClickedItem(nothing);
    EXPECT_FLOAT_EQ(Map3DScene::scale(), 1.1f);
    EXPECT_FLOAT_EQ(Map3DScene::waterLevel(), 100.0f);
    EXPECT_TRUE(manager->isStarted());

    // The address is no object. It only serves as a value other than null, so that the check after
    // closing proves the pointer was cleared; nothing may dereference it.
    manager->setViewObject(reinterpret_cast<VLViewObject *>(0x1));
    scene->timerUpdate();
    // Started by hand, so that an inactive timer after command 1 means closing stopped it, not
    // that it never ran.
    static_cast<QTimer *>(scene->timerUpdate())->start();
    manager->slotClickedItem(1);
    EXPECT_FALSE(manager->isStarted());
    EXPECT_EQ(manager->viewObject(), nullptr);
    EXPECT_FALSE(scene->refreshTimer()->isActive());
    EXPECT_FALSE(manager->widget()->isVisible());
    EXPECT_FALSE(manager->toolbar()->isVisible());
    EXPECT_FALSE(manager->timeline()->isVisible());
}

TEST_F(ReliefView, OpeningAskedToSaveChangesNothing)
{
    // The signal carries a pointer through which the receiver answers. A lambda connected without
    // a context object runs inside the emit, so the answer is there when showRelief() goes on, and
    // it then gives up before any file or window is touched.
    QObject::connect(manager.get(), &Map3DManager2::signalSaveChangedSzene, [](bool *saving) { *saving = true; });
    manager->showRelief(kPlain);
    EXPECT_FALSE(manager->isStarted());
    EXPECT_TRUE(manager->scene()->files().isEmpty());
    EXPECT_FALSE(manager->widget()->isVisible());
}

TEST_F(ReliefView, OpeningShowsTitleWindowsAndTheReliefList)
{
    for (double s : { 1.0, 1.5 }) {
        SCOPED_TRACE(s);
        services.setScale(s);
        // Built after the scale is set, so its windows are laid out for that scale. The new
        // manager is complete before the assignment deletes the previous one, so for a moment both
        // exist.
        manager = std::make_unique<Map3DManager2>();
        manager->setMapManager(&maps);
        manager->showRelief(kDay);
        ASSERT_TRUE(manager->isStarted());
        EXPECT_EQ(manager->variantIndex(), 0);
        // Opening one variant loads the whole group, in the order of mapIds.
        EXPECT_EQ(manager->scene()->files(),
                  QStringList({ files.mapFilePath(kDay, 22), files.mapFilePath(kNight, 22),
                                files.mapFilePath(kDusk, 22) }));
        TopTextItem *title = manager->topTitel();
        EXPECT_TRUE(title->isVisible());
        EXPECT_EQ(title->text(), MapExt(kDay).titelExt());
        EXPECT_EQ(title->bkgColor(), QColor(200, 40, 40));
        const QRectF rect = manager->scene()->sceneRect();
        const QRectF bounds = title->boundingRect();
        // Centres the strip by its bounding rectangle, whose left edge need not be 0. With a scene
        // from 0 to 800 and bounds starting at -2 with width 204, x is 400 - (-2 + 102) = 300.
        EXPECT_DOUBLE_EQ(title->x(), rect.x() + rect.width() * 0.5 - (bounds.x() + bounds.width() * 0.5));
        EXPECT_DOUBLE_EQ(title->y(), 4.0);
        EXPECT_TRUE(manager->widget()->isVisible());
        // The scaled place is cut, not rounded: at 1.5 the y of 23 becomes 34.5 and then 34, so
        // the toolbar sits at (3, 34).
        EXPECT_EQ(manager->toolbar()->pos(), QPoint(int(2 * s), int(23 * s)));
        QWidget *line = manager->timeline();
        const QWidget *view = manager->widget()->view();
        EXPECT_TRUE(line->isVisible());
        EXPECT_EQ(line->pos(), QPoint(int(view->width() - line->sizeHint().width() - 14 * s),
                                      int(view->height() - line->sizeHint().height() - 14 * s)));

        // Reopening the same map keeps the places the user dragged the windows to.
        manager->toolbar()->move(40, 60);
        line->move(30, 20);
        // Closing must only hide the windows: the time line pointer taken before is used again
        // after reopening.
        manager->slotClickedItem(1);
        manager->showRelief(kDay);
        EXPECT_EQ(manager->toolbar()->pos(), QPoint(40, 60));
        EXPECT_EQ(line->pos(), QPoint(30, 20));
    }
    // A map without variants closes the time line and forgets the source view.
    manager->setViewObject(reinterpret_cast<VLViewObject *>(0x1));
    // Opened on top of the variant map without closing it first, so the file list has to be
    // replaced, not added to.
    manager->showRelief(kPlain);
    EXPECT_FALSE(manager->timeline()->isVisible());
    EXPECT_EQ(manager->viewObject(), nullptr);
    EXPECT_EQ(manager->scene()->files(), QStringList{ files.mapFilePath(kPlain, 22) });
}

TEST_F(ReliefView, VariantsFeedTheTimeSlider)
{
    // Before anything is opened the step is -1.
    EXPECT_FLOAT_EQ(manager->step(), -1.0f);
    manager->showRelief(kNight);
    EXPECT_EQ(manager->variantIndex(), 1);
    Timeslider *slider = manager->reliefTimeslider();
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->pendingDate(), 2) << "the fourth field \"02\" of the id";
    EXPECT_FLOAT_EQ(slider->pendingStep(), -1.0f);
    EXPECT_EQ(slider->dates(), QList<int>({ 1990, 2000, 2010 }));

    struct Case {
        const char *id;
        int date;
    };
    // Only an id of exactly four fields yields a date, taken from the fourth: "100_12_3_1990"
    // gives 1990. With five fields or three the date is 0, even where a year stands in the fourth
    // place.
    for (const Case &c : { Case{ "100_12_3_1990", 1990 }, Case{ "100_12_3_1990_2", 0 }, Case{ "1_2_3", 0 } }) {
        SCOPED_TRACE(c.id);
        MapInfoExt *entry = catalogue.add(QString::fromLatin1(c.id));
        entry->titel = QStringLiteral("Jahr");
        entry->flags |= MapVarianten;
        entry->varianten = catalogueGroup;
        manager->showRelief(QString::fromLatin1(c.id));
        EXPECT_EQ(slider->pendingDate(), c.date);
    }
}

TEST_F(ReliefView, KnobNamesTheVariantUnderIt)
{
    manager->showRelief(kDay);
    ASSERT_EQ(manager->variantIndex(), 0);
    struct Case {
        // Interval i lies between variants i - 1 and i, and value is the percentage travelled
        // through it. The name shown also depends on the variant remembered from the last move, so
        // each case states where it starts.
        int index, value, remembered;
        QString named;
        int rememberedAfter;
    };
    const Case cases[] = {
        { 1, 100, 0, kNight, 1 }, // 100 % of interval 1 names variant 1 and remembers it
        { 1, 0, 1, kDay, 0 },     // 0 % of the remembered interval names the one below
        { 1, 40, 1, kNight, 1 },  // inside the remembered interval: its own variant
        { 2, 99, 1, kNight, 1 },  // another interval: its lower variant
        { 2, 100, 1, kDusk, 2 },
    };
    for (const Case &c : cases) {
        // Index and value in one number for the failure message: interval 2 at 99 % shows as 2099.
        SCOPED_TRACE(c.index * 1000 + c.value);
        manager->topTitel()->setText(QString());
        manager->slotIndexValueChanged(-1, 0);
        // Force the remembered variant the case starts from.
        while (manager->variantIndex() != c.remembered) {
            manager->slotIndexValueChanged(c.remembered, c.remembered > manager->variantIndex() ? 100 : 0);
            if (manager->variantIndex() != c.remembered)
                manager->slotIndexValueChanged(manager->variantIndex(), 0);
        }
        manager->showRelief(kDay);
        // Moves to the starting variant once more after the reopening. For a remembered 1, 100 %
        // of interval 1 gets there, as the first case shows.
        while (manager->variantIndex() != c.remembered)
            manager->slotIndexValueChanged(c.remembered, 100);
        // The move under test. In the last case it starts from variant 1; 100 % of interval 2 then
        // makes 2 the remembered variant and puts the title of kDusk on the strip.
        manager->slotIndexValueChanged(c.index, c.value);
        EXPECT_EQ(manager->variantIndex(), c.rememberedAfter);
        EXPECT_EQ(manager->topTitel()->text(), maps.titelExtFrom(c.named));
    }
    // An index below 0 only blends; a map without variants ignores the knob.
    manager->slotIndexValueChanged(-1, 50);
    manager->showRelief(kPlain);
    // Read after the opening, so that only the knob could change it.
    const int before = manager->variantIndex();
    manager->slotIndexValueChanged(1, 100);
    EXPECT_EQ(manager->variantIndex(), before);
}

TEST_F(ReliefView, ToolbarGroupsTipsAndCollapse)
{
    Map3DToolbar *bar = toolbar();
    QSignalSpy sent(bar, &Map3DToolbar::signalClickedItem);
    EXPECT_FALSE(bar->buttonGroup()->exclusive());
    EXPECT_TRUE(bar->modeGroup()->exclusive());
    // The exclusive group holds the two modes, 4 and 5, of which one is on at a time. With the ten
    // of the other group that makes the twelve ids checked below.
    EXPECT_EQ(bar->modeGroup()->buttons().size(), 2);
    EXPECT_EQ(bar->buttonGroup()->buttons().size(), 10);
    for (int id : { 3, 4, 5, 9 })
        EXPECT_TRUE(bar->button(id)->isCheckable()) << id;
    for (int id : { 2, 6, 7, 8, 10, 11, 14, 15 })
        EXPECT_FALSE(bar->button(id)->isCheckable()) << id;
    EXPECT_EQ(bar->button(12), nullptr);
    EXPECT_TRUE(bar->button(4)->isChecked());

    // The checked rotate button stays checked and still sends 4.
    bar->button(4)->click();
    EXPECT_TRUE(bar->button(4)->isChecked());
    EXPECT_EQ(bar->button(4)->toolTip(), QStringLiteral("Rotieren aus"));
    EXPECT_EQ(sent.takeLast().at(0).toInt(), 4);
    bar->button(5)->click();
    EXPECT_FALSE(bar->button(4)->isChecked());
    EXPECT_EQ(bar->button(5)->toolTip(), QStringLiteral("Verschieben aus"));
    EXPECT_EQ(bar->button(4)->toolTip(), QStringLiteral("Rotieren aus")) << "only the clicked button's tip changes";
    bar->button(3)->click();
    EXPECT_EQ(bar->button(3)->toolTip(), QStringLiteral("Automatisches Rotieren aus"));

    // 10 and 11 check the sea-level button without touching its tip.
    const QString tip9 = bar->button(9)->toolTip();
    bar->button(10)->click();
    EXPECT_TRUE(bar->button(9)->isChecked());
    EXPECT_EQ(bar->button(9)->toolTip(), tip9);
    bar->button(9)->click();
    EXPECT_FALSE(bar->button(9)->isChecked());
    EXPECT_EQ(sent.takeLast().at(0).toInt(), 9);

    // Collapse twice, then expand: the size comes back.
    bar->setFixedSize(bar->minimumSizeHint());
    const QSize size = bar->size();
    const int minimum = bar->minimumWidth();
    bar->minWidget(true);
    const QSize collapsed = bar->size();
    EXPECT_LT(collapsed.width(), size.width());
    // Collapsing again must not take the small size for the full one, or expanding would restore
    // the collapsed size.
    bar->minWidget(true);
    EXPECT_EQ(bar->size(), collapsed);
    bar->slotClickedItem(Map3DToolbar::kCollapseId);
    EXPECT_EQ(bar->size(), size);
    EXPECT_EQ(bar->minimumWidth(), minimum);
    EXPECT_EQ(sent.takeLast().at(0).toInt(), 13);

    // After a language change the toggles show the reset state's tips.
    manager->retranslateUi();
    EXPECT_EQ(bar->button(3)->toolTip(), QStringLiteral("Automatisches Rotieren an"));
    EXPECT_EQ(bar->button(4)->toolTip(), QStringLiteral("Rotieren aus"));
    EXPECT_EQ(bar->button(5)->toolTip(), QStringLiteral("Verschieben an"));
    EXPECT_EQ(bar->button(9)->toolTip(), QStringLiteral("Meeresspiegel an"));
    EXPECT_TRUE(bar->button(3)->isChecked()) << "check states stay";

    // Reset: rotate on, toggles off.
    bar->button(2)->click();
    EXPECT_TRUE(bar->button(4)->isChecked());
    EXPECT_FALSE(bar->button(3)->isChecked());
}

// Counts the frames a view paints.
class FrameCounter : public QObject
{
public:
    // The filter sits on the viewport because a graphics view paints there, not on itself. Qt
    // forgets a filter object that is destroyed, so a counter may live on the stack.
    explicit FrameCounter(QWidget *viewport) { viewport->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++frames;
        // The event goes on to the view; returning true would swallow the painting that is being
        // counted.
        return false;
    }
    int frames = 0;
};

// Whether the relief view paints new frames within a while.
bool framesRun(Map3DManager2 *manager)
{
    FrameCounter counter(manager->widget()->view()->viewport());
    // Waits in steps of 20 ms, one second at most, and stops early at three frames. The waiting
    // runs the event loop, without which no paint event would arrive; a single repaint on showing
    // does not count as running.
    for (int i = 0; i < 50 && counter.frames < 3; ++i)
        QTest::qWait(20);
    return counter.frames >= 3;
}

TEST_F(ReliefView, ReopeningTheSameReliefDrawsAgainInTheToolbarsState)
{
    manager->showRelief(kPlain);
    // A window that is not exposed gets no paint events, so the frames can only be counted from
    // here on.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(manager->widget()));
    Map3DScene *scene = manager->scene();
    ASSERT_TRUE(framesRun(manager.get()));
    // Sent straight to the manager, not through the buttons. Together they move every state
    // checked at the end away from its reset value, the exaggeration to 1.1 for instance.
    for (int command : { 3, 5, 9, 8 })
        manager->slotClickedItem(command);
    NMap3D::Map3dlib *engine = scene->map3d();
    ASSERT_TRUE(engine->GetStatusAutoRotate());
    ASSERT_TRUE(engine->GetStatusWater());

    // Closed while hidden, the window's scene updates go nowhere: reopened, it must still
    // draw frames, or the picture stands still and no button shows an effect.
    manager->slotClickedItem(1);
    // Lets updates that are still pending run out while the window is hidden, which is the
    // situation the reopening has to recover from.
    QTest::qWait(100);
    manager->showRelief(kPlain);
    EXPECT_TRUE(framesRun(manager.get()));

    // The toolbar opens in its reset state; the model it drives must be in that state too.
    EXPECT_FALSE(toolbar()->button(3)->isChecked());
    EXPECT_TRUE(toolbar()->button(4)->isChecked());
    EXPECT_FALSE(toolbar()->button(9)->isChecked());
    EXPECT_FALSE(engine->GetStatusAutoRotate());
    EXPECT_EQ(engine->GetRotateMode(), 2);
    EXPECT_FALSE(engine->GetStatusWater());
    EXPECT_FLOAT_EQ(Map3DScene::scale(), 1.0f);
}

TEST_F(ReliefView, DoubleClickResetsModelAndToolbar)
{
    manager->showRelief(kPlain);
    // Real clicks this time, so the path from the button through its signal to the engine is
    // covered too; the assertion on auto-rotation proves it works before the reset is tried.
    for (int id : { 3, 5, 9 })
        toolbar()->button(id)->click();
    Map3DScene *scene = manager->scene();
    ASSERT_TRUE(scene->map3d()->GetStatusAutoRotate());

    QGraphicsSceneMouseEvent click(QEvent::GraphicsSceneMouseDoubleClick);
    click.setButton(Qt::LeftButton);
    click.setButtons(Qt::LeftButton);
    // Delivered to the scene directly and handled before the call returns, so the checks can
    // follow at once. No position is set: the reset must not depend on hitting an item.
    QCoreApplication::sendEvent(scene, &click);

    EXPECT_FALSE(scene->map3d()->GetStatusAutoRotate());
    EXPECT_EQ(scene->map3d()->GetRotateMode(), 2);
    EXPECT_FALSE(toolbar()->button(3)->isChecked()) << "rotation stopped";
    EXPECT_TRUE(toolbar()->button(4)->isChecked()) << "back in rotate mode";
    EXPECT_FALSE(toolbar()->button(5)->isChecked());
    EXPECT_FALSE(toolbar()->button(9)->isChecked()) << "water hidden";
}

TEST_F(ReliefView, TimeLineCloseMarkClosesItUntilTheNextOpening)
{
    manager->showRelief(kDay);
    auto *line = static_cast<VLTimelineWidget *>(manager->timeline());
    ASSERT_TRUE(line->isVisible());
    auto *header = line->findChild<HeaderWidget *>(QStringLiteral("header"));
    ASSERT_NE(header, nullptr);
    ASSERT_TRUE(header->form()->lblClose->isVisibleTo(line));
    // Calling the signal stands in for a mouse click on the close mark. The relief itself stays
    // open, so the next showRelief() has to bring the line back without a close in between.
    header->form()->lblClose->signalClicked(5);
    EXPECT_FALSE(line->isVisible());
    manager->showRelief(kDay);
    EXPECT_TRUE(line->isVisible());
}

TEST_F(ReliefView, ShrinkingTheWindowKeepsToolbarAndTimeLineInside)
{
    Map3DWidget *window = manager->widget();
    window->resize(1000, 700);
    manager->showRelief(kDay);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    QWidget *line = manager->timeline();
    QWidget *bar = manager->toolbar();
    // Both places fit a window of 1000 x 700 but lie beyond the minimum size, which is 500 x 350
    // at scale 1.
    line->move(600, 480);
    bar->move(560, 400);
    window->resize(window->minimumSize());
    QCoreApplication::processEvents();
    // A resize only starts a timer of 250 ms; calling its slot directly does the work without the
    // wait.
    window->slotResizeWidget();
    const QRect view = window->view()->rect();
    // Only the centre has to be inside, so an edge may still stick out.
    EXPECT_TRUE(view.contains(line->geometry().center())) << "the time line was left outside";
    EXPECT_TRUE(view.contains(bar->geometry().center())) << "the toolbar was left outside";
    // One still inside stays where the user put it.
    line->move(10, 60);
    window->slotResizeWidget();
    EXPECT_EQ(line->pos(), QPoint(10, 60));
}

TEST_F(ReliefView, ReliefWindow)
{
    for (double s : { 1.0, 1.5 }) {
        services.setScale(s);
        // A window of its own for each scale, since the minimum size is fixed when it is built:
        // 500 x 350 at 1.0 and 750 x 525 at 1.5.
        Map3DWidget window;
        EXPECT_EQ(window.minimumSize(), QSize(int(500 * s), int(350 * s)));
        EXPECT_TRUE(window.resizeTimer()->isSingleShot());
        EXPECT_EQ(window.resizeTimer()->interval(), 250);
    }
    services.setScale(1.0);
    Map3DWidget *window = manager->widget();
    QSignalSpy closing(window, &Map3DWidget::signalClickedItem);
    // The header's close mark reaches the outside as command 1, the same number that closes the
    // relief in the manager.
    window->form()->header->form()->lblClose->signalClicked(5);
    ASSERT_EQ(closing.count(), 1);
    EXPECT_EQ(closing.at(0).at(0).toInt(), 1);

    // A place far off the screen, so that it cannot be mistaken for the maximized geometry. The
    // second showMinMax() must restore it exactly, without moving it into view.
    window->setGeometry(-3000, -3000, 600, 400);
    window->showMinMax();
    EXPECT_TRUE(window->isMaximized());
    EXPECT_EQ(window->geometry(), QGuiApplication::primaryScreen()->availableGeometry());
    window->showMinMax();
    EXPECT_EQ(window->geometry(), QRect(-3000, -3000, 600, 400));

    // Resizing restarts the timer; its slot pushes the toolbar back inside.
    manager->showRelief(kPlain);
    window->resize(700, 500);
    EXPECT_TRUE(window->resizeTimer()->isActive());
    manager->toolbar()->move(5000, 5000);
    window->slotResizeWidget();
    EXPECT_LT(manager->toolbar()->x(), 5000);

    // Hiding stores the place, showing restores it.
    window->move(120, 90);
    manager->showWidget(false);
    EXPECT_FALSE(window->isVisible());
    // Moved while hidden, so this place is not stored; showing goes back to (120, 90), where the
    // window was when it was hidden.
    window->move(10, 10);
    manager->showWidget(true);
    EXPECT_EQ(window->pos(), QPoint(120, 90));
}

} // namespace
