// Scenes of real map views: what the view control writes for each layout, and how a read
// scene is restored (layout first, then each view's map, then its position and drawing).
#include "ColourTileContainer.h"
#include "MapExt.h"
#include "MapWindowFixture.h"
#include "MapInfoExt.h"
#include "MoveZoomScene.h"
#include "NotizItem5.h"
#include "PaintItemManager.h"
#include "ProduktFileStructure.h"
#include "SplitViewPage.h"
#include "Szene.h"
#include "TestCatalogue.h"
#include "TestServices.h"
#include "VLSkinManager.h"
#include "VLViewControl.h"
#include "VLViewObject.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QGraphicsRectItem>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "WaitFor.h"

using Tile::CPictureContainer;

namespace {

// The three maps share the product number 570310 that the hand-made scene files name. SetUp
// registers them in the catalogue, so a test with a further map has to register that one first.
const QString kSceneMapA = QStringLiteral("570310_001_01_01");
const QString kSceneMapB = QStringLiteral("570310_002_01_01");
const QString kMapC = QStringLiteral("570310_003_01_01");

// Holds a real window, view control and scene manager, with map A already on the active view when
// a test starts. Members are destroyed in reverse order of declaration, so the services, files and
// catalogue outlive the objects that were set up with them.
class SceneFileGl : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_temp.isValid());
        setUpProductFilesAndDocuments(m_services, m_files, m_temp);
        m_services.files = &m_files;
        for (const QString &id : { kSceneMapA, kSceneMapB, kMapC })
            ASSERT_TRUE(addColourMap(m_catalogue, id, 1024, 512, 4, flat(QColor(90, 140, 60))));
        openMainWindow(m_window, m_services);
        // A fatal assertion inside the helper leaves only the helper. Without this check SetUp
        // would go on and dereference a window that may not have been opened.
        if (HasFatalFailure())
            return;
        m_control = std::make_unique<VLViewControl>();
        m_window->connectViewControl(m_control.get());
        m_control->initialize();
        m_szene = std::make_unique<Szene>(nullptr, nullptr);
        m_szene->setProdukt(&m_files, m_control.get());
        m_szene->setPreview(false);
        // This connection carries a load to the window: a successful laden() emits the signal, and
        // its command code arrives in the window's toolbar slot.
        QObject::connect(m_szene.get(), &Szene::signalSzeneLaden, m_window.get(), &VLSkinManager::slotToolbarClicked);
        show(m_control->activeView(), kSceneMapA);
    }
    void TearDown() override
    {
        // Released in the reverse order of creation, because the scene manager was given the
        // control's pointer and the control was connected to the window. A test may already have
        // reset some of them; resetting an empty unique_ptr does nothing.
        m_szene.reset();
        m_control.reset();
        m_window.reset();
    }
    void show(VLViewObject *view, const QString &mapId) { showMap(*m_control, view, mapId); }
    // Both views on the split page, "ViewObject1" with map A active.
    void split()
    {
        // The control and the page are told the orientation separately and have to agree. This
        // pair is what toXml() later writes as "vertical" and what a restore reports as layout
        // code 15.
        m_control->setOrientation(2);
        m_window->splitterPage()->setOrientation(Qt::Vertical, { 450, 450 });
        m_window->setNormalView(false);
        show(m_control->viewObject2(), kSceneMapB);
        QCoreApplication::processEvents();
    }
    void single()
    {
        // Changes the layout but not the active view. If ViewObject2 was active, it is the view
        // that stays on screen, and two tests depend on that.
        m_control->setOrientation(-1);
        m_window->setNormalView(true);
        QCoreApplication::processEvents();
    }
    // An existing file of the same name is overwritten, which DrawingsAreMatchedByViewId uses. The
    // bytes are on disk when the path is returned, because the local QFile closes itself on
    // leaving the function.
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_temp.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    // Waits until every view of the restore has finished.
    bool restored()
    {
        // laden() returns while the maps are still loading, so tests must wait here before they
        // look at maps or positions. Both conditions count: no view is loading any more, and the
        // control has let go of the scene element it was restoring from.
        return waitFor([this] { return !m_control->isLoading() && m_control->sceneElement().isNull(); });
    }

    SceneServices m_services;
    QTemporaryDir m_temp;
    ProduktFileStructure m_files;
    TestCatalogue m_catalogue;
    std::unique_ptr<VLSkinManager> m_window;
    std::unique_ptr<VLViewControl> m_control;
    std::unique_ptr<Szene> m_szene;
};

// Takes the manager elements as raw XML, so a test can pass one, several or deliberately odd ones.
// The scene element is the first child of the root, and the tests reach it by that position.
QByteArray scene(const QByteArray &managers)
{
    return "<vl version=\"2.6.1.10047\" produkt=\"570310\"><scene>" + managers + "</scene></vl>";
}

// Two nested elements are both called "view": the outer one stands for a view of the control, the
// inner one below mapInfo holds the position. The position text is inserted as raw attributes; the
// default means zoom 0.5 at the centre of the map.
QByteArray view(int id, int active, const QString &mapId, const QByteArray &position = "zoom=\"0.5\" x1=\"0.5\" y1=\"0.5\"")
{
    return "<view id=\"" + QByteArray::number(id) + "\" active=\"" + QByteArray::number(active)
        + "\"><mapInfo mapId=\"" + mapId.toUtf8() + "\"><view rel=\"1\" colored=\"0\" " + position
        + "/></mapInfo></view>";
}

} // namespace

// The cases build on one another and must stay in this order: the third calls only single() and
// relies on the second having split the page and activated ViewObject2.
TEST_F(SceneFileGl, ViewElements)
{
    struct Case {
        const char *name;
        std::function<void()> arrange;
        QString layout;
        bool sizes;
        // Parallel lists with one entry for each expected view element, in file order.
        QStringList ids, actives, mapIds;
    };
    // The active view is written first, so the split case expects id 1 with map B before id 0 with
    // map A. In the normal layout the view on screen gets id 0 even when it is ViewObject2, which
    // is why the third case pairs id 0 with map B.
    const Case cases[] = {
        { "single", [] {}, QStringLiteral("normal"), false, { "0" }, { "1" }, { kSceneMapA } },
        { "split, ViewObject2 active", [this] { split(); m_control->activateView(1); }, QStringLiteral("vertical"),
          true, { "1", "0" }, { "1", "0" }, { kSceneMapB, kSceneMapA } },
        { "single while ViewObject2 is on screen", [this] { single(); }, QStringLiteral("normal"), false, { "0" },
          { "1" }, { kSceneMapB } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        QDomDocument doc;
        QDomElement root = doc.createElement(QStringLiteral("scene"));
        doc.appendChild(root);
        // With false as second argument the drawings are written too, as a "paint" manager after
        // the "map" manager. PositionIsRestoredAfterTheMapHasLoaded passes true and gets the map
        // manager alone.
        m_control->toXml(root, false);
        const QDomElement map = root.firstChildElement(QStringLiteral("manager"));
        EXPECT_EQ(map.attribute(QStringLiteral("id")), QStringLiteral("map"));
        EXPECT_EQ(map.attribute(QStringLiteral("layout")), c.layout);
        EXPECT_EQ(map.hasAttribute(QStringLiteral("s0")), c.sizes);
        const QDomElement paint = map.nextSiblingElement(QStringLiteral("manager"));
        EXPECT_EQ(paint.attribute(QStringLiteral("id")), QStringLiteral("paint"));
        QDomElement v = map.firstChildElement(QStringLiteral("view"));
        QDomElement info = paint.firstChildElement(QStringLiteral("info"));
        // Steps through the view elements and the info elements together, since the two managers
        // must list the same ids in the same order.
        for (int i = 0; i < c.ids.size(); ++i) {
            ASSERT_FALSE(v.isNull());
            EXPECT_EQ(v.attribute(QStringLiteral("id")), c.ids.at(i));
            EXPECT_EQ(v.attribute(QStringLiteral("active")), c.actives.at(i));
            EXPECT_EQ(info.attribute(QStringLiteral("id")), c.ids.at(i));
            const QDomElement mapInfo = v.firstChildElement(QStringLiteral("mapInfo"));
            EXPECT_EQ(mapInfo.attribute(QStringLiteral("mapId")), c.mapIds.at(i));
            const QDomElement position = mapInfo.firstChildElement(QStringLiteral("view"));
            EXPECT_EQ(position.attribute(QStringLiteral("rel")), QStringLiteral("1"));
            EXPECT_GT(position.attribute(QStringLiteral("zoom")).toDouble(), 0.0);
            EXPECT_TRUE(mapInfo.firstChildElement(QStringLiteral("variante")).isNull());
            v = v.nextSiblingElement(QStringLiteral("view"));
            info = info.nextSiblingElement(QStringLiteral("info"));
        }
        // The loop stops after the expected number of entries, so surplus elements show up only
        // here.
        EXPECT_TRUE(v.isNull());
        EXPECT_TRUE(info.isNull());
    }
}

// Calls fromXmlView() without the scene manager, so the result is the parsed layout alone; the
// window is not asked to apply it.
TEST_F(SceneFileGl, ReadingGivesTheLayout)
{
    struct Case {
        const char *name;
        QByteArray managers;
        int code;
        QList<int> sizes;
        int activeId;
        // Whether a view is waiting for its map directly after the read.
        bool pending;
    };
    // Layout codes are 14 for horizontal, 15 for vertical and 16 for normal. A map manager with a
    // missing or unknown layout counts as vertical, while no map manager at all gives normal. In a
    // split layout a missing size becomes 0, so s0="1" alone yields 1 and 0; the normal layout
    // ignores sizes and leaves the list empty.
    const Case cases[] = {
        { "horizontal", "<manager id=\"map\" layout=\"horizontal\" s0=\"300\" s1=\"500\">" + view(0, 1, kSceneMapA)
              + view(1, 0, kSceneMapB) + "</manager>",
          14, { 300, 500 }, 0, true },
        { "vertical, second active", "<manager id=\"map\" layout=\"vertical\" s0=\"1\">" + view(1, 1, kSceneMapB)
              + view(0, 0, kSceneMapA) + "</manager>",
          15, { 1, 0 }, 1, true },
        { "no layout", "<manager id=\"map\">" + view(0, 1, kSceneMapA) + view(3, 0, kSceneMapB) + "</manager>", 15, { 0, 0 }, 0,
          true },
        { "unknown layout", "<manager id=\"map\" layout=\"diagonal\">" + view(0, 1, kSceneMapA) + "</manager>", 15,
          { 0, 0 }, 0, true },
        { "normal", "<manager id=\"map\" layout=\"normal\" s0=\"5\">" + view(0, 1, kMapC) + "</manager>", 16, {}, 0,
          true },
        { "no map manager", "<manager id=\"paint\"/>", 16, {}, 0, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QDomDocument doc;
        ASSERT_TRUE(doc.setContent(scene(c.managers)));
        // fromXmlView() expects the scene element, not the root and not a manager.
        const QDomElement element = doc.documentElement().firstChildElement();
        m_control->fromXmlView(element);
        ASSERT_NE(m_control->restoredLayout(), nullptr);
        EXPECT_EQ(m_control->restoredLayout()->layoutCode, c.code);
        EXPECT_EQ(m_control->restoredLayout()->sizes, c.sizes);
        EXPECT_EQ(m_control->restoredLayout()->activeViewId, c.activeId);
        EXPECT_EQ(m_control->isLoading(), c.pending);
        // The test does not wait for the maps. Without clearing the flags here, a pending load of
        // one case would still be reported in the last one, which expects none. The second view
        // may not exist, hence the null check.
        for (VLViewObject *v : { m_control->viewObject1(), m_control->viewObject2() }) {
            if (v)
                v->setLoading(false);
        }
    }
}

// Saves a split scene, moves the window to a different state, loads the file and compares. Every
// property checked after the load therefore has to come from the file.
TEST_F(SceneFileGl, RestoreAppliesLayoutMapsAndPositions)
{
    split();
    m_control->activateView(1);
    const QString path = m_temp.filePath(QStringLiteral("split.vl"));
    ASSERT_TRUE(m_szene->save(path));
    // Taken from the page and not assumed to be the 450 and 450 requested in split(), as a
    // splitter may adjust sizes to the space it has.
    const QList<int> sizes = m_window->splitterPage()->sizes();

    // ViewObject2 stays active here, so map C replaces map B on it. The restore must then bring
    // back both the split layout and the map.
    single();
    show(m_control->activeView(), kMapC);
    ASSERT_TRUE(m_window->isNormalView());

    // Records the state at the moment of the signal: the layout has been read while the maps are
    // still pending. The window needs this order, because its slot runs on the same signal. The
    // flag is checked before any waiting, which also shows that the signal comes from within
    // laden().
    bool restoredAtSignal = false;
    QObject::connect(m_szene.get(), &Szene::signalSzeneLaden, m_control.get(), [&] {
        restoredAtSignal = m_control->isLoading() && m_control->restoredLayout();
    });
    ASSERT_TRUE(m_szene->laden(path, false));
    EXPECT_TRUE(restoredAtSignal);
    ASSERT_TRUE(restored());
    EXPECT_FALSE(m_window->isNormalView());
    EXPECT_EQ(m_control->layoutCode(), 15);
    // ViewObject2 is active again because the file marks the view with id 1 as active.
    EXPECT_EQ(m_control->activeView(), m_control->viewObject2());
    EXPECT_EQ(m_control->viewObject1()->mapRecord()->mapId(), kSceneMapA);
    EXPECT_EQ(m_control->viewObject2()->mapRecord()->mapId(), kSceneMapB);
    EXPECT_EQ(m_control->restoredLayout()->sizes, sizes);

    // Saved again, the file describes the same views.
    const QString again = m_temp.filePath(QStringLiteral("again.vl"));
    ASSERT_TRUE(m_szene->save(again));
    QDomDocument first, second;
    QFile a(path), b(again);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    ASSERT_TRUE(first.setContent(&a));
    ASSERT_TRUE(second.setContent(&b));
    // From the root this goes to the scene element and then to its first manager, which is the map
    // manager.
    EXPECT_EQ(first.documentElement().firstChildElement().firstChildElement(QStringLiteral("manager")).attribute(QStringLiteral("layout")),
              second.documentElement().firstChildElement().firstChildElement(QStringLiteral("manager")).attribute(QStringLiteral("layout")));
    QStringList ids;
    EXPECT_TRUE(m_szene->getMapIds(path, &ids));
    // The ids come in file order with the active view first, hence B before A.
    EXPECT_EQ(m_szene->extractMapIds(again), (QStringList { kSceneMapB, kSceneMapA }));
}

// The position in the file can take effect only on the new map. The test starts with map A on
// screen, loads B with its own zoom and centre, and reads the position back by writing the scene
// again.
TEST_F(SceneFileGl, PositionIsRestoredAfterTheMapHasLoaded)
{
    const QString path = write(QStringLiteral("pos.vl"),
                               scene("<manager id=\"map\" layout=\"normal\">"
                                     + view(0, 1, kSceneMapB, "zoom=\"2\" x1=\"0.4\" y1=\"0.5\"") + "</manager>"));
    ASSERT_TRUE(m_szene->laden(path, false));
    ASSERT_TRUE(restored());
    VLViewObject *v = m_control->activeView();
    EXPECT_EQ(v->mapRecord()->mapId(), kSceneMapB);
    QDomDocument doc;
    QDomElement root = doc.createElement(QStringLiteral("scene"));
    m_control->toXml(root, true);
    // The path is manager, view, mapInfo and then the inner view with the position. It works
    // without names because each of them is the first child element.
    const QDomElement position = root.firstChildElement().firstChildElement().firstChildElement().firstChildElement();
    EXPECT_NEAR(position.attribute(QStringLiteral("zoom")).toDouble(), 2.0, 1e-3);
    // The centre may be off by 0.01, so x1 passes between 0.39 and 0.41; the zoom is held to a
    // thousandth.
    EXPECT_NEAR(position.attribute(QStringLiteral("x1")).toDouble(), 0.4, 0.01);
    EXPECT_NEAR(position.attribute(QStringLiteral("y1")).toDouble(), 0.5, 0.01);
    EXPECT_TRUE(root.firstChildElement().nextSiblingElement().isNull());
}

// The file has a normal layout whose one view carries id 1, read while ViewObject2 is both active
// and alone on screen. The active and the inactive pointer must still name different objects
// afterwards; if they were the same, deleting both would delete one view twice.
TEST_F(SceneFileGl, SecondViewReadWhileItIsActiveIsDeletedOnce)
{
    split();
    m_control->activateView(1);
    single();
    ASSERT_EQ(m_control->activeView(), m_control->viewObject2());
    QDomDocument doc;
    ASSERT_TRUE(doc.setContent(scene("<manager id=\"map\" layout=\"normal\">" + view(1, 1, kMapC) + "</manager>")));
    m_control->fromXmlView(doc.documentElement().firstChildElement());
    EXPECT_NE(m_control->activeView(), m_control->inactiveView());
    // A QPointer becomes null when its object is destroyed, so the two can be inspected after the
    // control has gone.
    QPointer<VLViewObject> one = m_control->viewObject1();
    QPointer<VLViewObject> two = m_control->viewObject2();
    // Map C is not waited for; the loads are marked as finished before the control is destroyed.
    one->setLoading(false);
    two->setLoading(false);
    m_szene.reset();
    m_control.reset();
    EXPECT_TRUE(one.isNull());
    EXPECT_TRUE(two.isNull());
}

// details() reads the first scene and makes the file current, so the first loadNext() goes to the
// second scene. With three scenes A, B and C, two calls show B and C, and a third finds nothing
// more and emits no signal.
TEST_F(SceneFileGl, LoadNextStepsThroughTheFurtherScenes)
{
    auto sceneOf = [](const QString &mapId) {
        return "<scene><manager id=\"map\" layout=\"normal\">" + view(0, 1, mapId) + "</manager></scene>";
    };
    const QString three = write(QStringLiteral("three.vl"),
                                "<vl>" + sceneOf(kSceneMapA) + sceneOf(kSceneMapB) + sceneOf(kMapC) + "</vl>");
    const QString two = write(QStringLiteral("two.vl"), "<vl>" + sceneOf(kMapC) + sceneOf(kSceneMapB) + "</vl>");
    QSignalSpy loaded(m_szene.get(), &Szene::signalSzeneLaden);
    ASSERT_NE(m_szene->details(three), nullptr);
    m_szene->loadNext();
    // restored() is true at once when nothing is loading, so the map id checked after it is what
    // proves that a scene was loaded.
    ASSERT_TRUE(restored());
    EXPECT_EQ(m_control->activeView()->mapRecord()->mapId(), kSceneMapB);
    m_szene->loadNext();
    ASSERT_TRUE(restored());
    EXPECT_EQ(m_control->activeView()->mapRecord()->mapId(), kMapC);
    m_szene->loadNext();
    EXPECT_EQ(loaded.size(), 2);
    // Another file starts again at its second scene.
    ASSERT_NE(m_szene->details(two), nullptr);
    // The file holds C and then B. Map C is still on screen from the previous file, so seeing B
    // means that counting began anew and that the first scene was skipped.
    m_szene->loadNext();
    ASSERT_TRUE(restored());
    EXPECT_EQ(loaded.size(), 3);
    EXPECT_EQ(m_control->activeView()->mapRecord()->mapId(), kSceneMapB);
}

TEST_F(SceneFileGl, DrawingsAreMatchedByViewId)
{
    // The scene's view has id 0. An info element with id 7 belongs to no view here, so the drawing
    // stays; one with id 0 matches and, being empty, leaves no drawing behind.
    for (const auto &c : { std::make_pair(7, true), std::make_pair(0, false) }) {
        SCOPED_TRACE(c.first);
        const QString path = write(QStringLiteral("info.vl"),
                                   scene("<manager id=\"map\" layout=\"normal\">" + view(0, 1, kSceneMapA)
                                         + "</manager><manager id=\"paint\"><info id=\"" + QByteArray::number(c.first)
                                         + "\"/></manager>"));
        ASSERT_TRUE(m_szene->laden(path, false));
        // Drawn while the map loads: only the view's own "info" replaces the drawing.
        m_control->activeView()->paintManager()->addPaintItem(new QGraphicsRectItem(0, 0, 10, 10));
        ASSERT_TRUE(restored());
        EXPECT_EQ(m_control->activeView()->paintManager()->hasPaintItem(), c.second);
    }
}

// Moving a widget to a new parent with QWidget::setParent() hides it and puts it at the parent's
// origin. The test therefore checks position, window flags and visibility as well as the parent.
TEST_F(SceneFileGl, NoteWidgetsOfTheRestoredSceneAreBackOnTheView)
{
    struct Case {
        const char *name;
        bool visible;     // the note item is visible in the scene
        bool withParent;  // the widget lies on another widget before the restore
        bool onTheView;   // the widget is a shown child of the map view afterwards
    };
    const Case cases[] = {
        { "widget without parent", true, false, true },
        { "widget on another widget", true, true, true },
        { "hidden note stays where it is", false, true, false },
    };
    const QString path = write(QStringLiteral("notes.vl"),
                               scene("<manager id=\"map\" layout=\"normal\">" + view(0, 1, kSceneMapA)
                                     + "</manager><manager id=\"paint\"><info id=\"0\"/></manager>"));
    // Declared outside the loop so that it outlives the widgets the cases place on it.
    QWidget other;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(m_szene->laden(path, false));
        // The layout is already applied when laden() returns, so this is the view being restored.
        // The note is added while its map is pending, so that the end of the restore finds it.
        VLViewObject *v = m_control->activeView();
        QPointer<NotizWidget> widget = new NotizWidget(c.withParent ? &other : nullptr);
        // A flag and a position that differ from the defaults, so that losing either one during
        // the restore is noticed.
        widget->setWindowFlags(widget->windowFlags() | Qt::FramelessWindowHint);
        widget->move(30, 40);
        const Qt::WindowFlags flags = widget->windowFlags();
        auto *note = new NotizItem5;
        note->setNotizWidget(widget);
        note->setVisible(c.visible);
        v->scene()->addItem(note);
        ASSERT_TRUE(restored());
        ASSERT_FALSE(widget.isNull());
        // For the hidden note both comparisons must be false: the widget keeps its old parent and
        // is not shown.
        EXPECT_EQ(widget->parentWidget() == v->view(), c.onTheView);
        EXPECT_EQ(widget->isVisible(), c.onTheView);
        EXPECT_EQ(widget->pos(), QPoint(30, 40));
        EXPECT_EQ(widget->windowFlags(), flags);
        // removeItem() hands ownership of the note back to the caller, who deletes it. The widget
        // is deleted through the QPointer, which is harmless if it has already gone together with
        // the note.
        v->scene()->removeItem(note);
        delete note;
        delete widget;
    }
}
