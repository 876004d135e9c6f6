/*
 * Runs the part of a game's flow that does not depend on the game. Codes from the lesson window
 * arrive in slotClickedItem, which starts or ends the lesson through the virtual start and beenden
 * and then hands the code to itemClicked. The lesson window is created on demand by lektionWidget
 * and shares the lesson scene owned by the controller. The remaining code works out places that
 * the window leaves free on the map view and draws chosen map layers into a scene.
 */
#include "GameController3.h"

#include "Anchor.h"
#include "ApplicationServices.h"
#include "Categories.h"
#include "ExerciseCodes.h"
#include "ItemScene.h"
#include "LektionWidget.h"
#include "LessonFileWriter.h"
#include "Map.h"
#include "MapFileStructure.h"
#include "MapInfo.h"
#include "MyGraphicsView.h"
#include "MyUI.h"
#include "PlattformFileStructure.h"
#include "VLPsdManager.h"
#include "ViewScene2.h"

#include <QCoreApplication>
#include <QDir>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPointer>
#include <QTimer>

GameController3::GameController3(const QString &prefix, const QString &name, QObject *parent)
    : QObject(parent)
    , lessonScene(new ItemScene(this))
    , prefix(prefix)
{
    setObjectName(name);
}

GameController3::~GameController3() = default;

void GameController3::setScene(QGraphicsScene *mapScene)
{
    scene = mapScene;
    // The unique connection keeps a second call with the same scene from delivering each rectangle
    // change twice.
    if (scene)
        connect(scene, &QGraphicsScene::sceneRectChanged, this, &GameController3::slotSceneRectChanged,
                Qt::UniqueConnection);
}

void GameController3::setOnePixelToMeter(float metresPerPixel, float scaleFactor)
{
    onePixelToMeter = metresPerPixel;
    massstabFactor = scaleFactor;
}

LektionWidget *GameController3::lektionWidget()
{
    if (lessonWindow)
        return lessonWindow;
    lessonWindow = new LektionWidget(objectName(), parentWidget);
    connect(lessonWindow->view(), &MyGraphicsView::signalResizeView, lessonScene, &ItemScene::slotResizeView);
    connect(lessonWindow->view(), &MyGraphicsView::signalResizeView, this, &GameController3::slotResizeView);
    connect(lessonWindow, &LektionWidget::signalItemClicked, this, &GameController3::slotClickedItem);
    // The resize signals are connected before the scene is set, so a resize that follows from
    // setting it already reaches the lesson scene and the game.
    lessonWindow->view()->setScene(lessonScene);
    // Showing does not place the window: put it where it was left, else over the map's middle.
    lessonWindow->restoreWindowState();
    return lessonWindow;
}

QString GameController3::currentAufgabenFile(const QString &filePrefix, const QString &category) const
{
    // The map id becomes part of a path: only a plain name may.
    if (!mapInfo || !MapFileStructure::isSafeId(mapInfo->id))
        return QString();
    // The name is built from the parameter, not from the member `prefix`, so a caller can ask for
    // a file under another prefix.
    const QString name = LessonFileWriter::categoryFileName(filePrefix, mapInfo->id, category);
    return QDir::toNativeSeparators(mapInfo->lessonPath + QLatin1Char('/') + name);
}

QString GameController3::resourcenPath()
{
    return PlattformFileStructure::resourcenPath();
}

VLPsdManager *GameController3::psdManager()
{
    return MyUI::productImages();
}

bool GameController3::closing()
{
    if (!lessonWindow || !lessonWindow->isVisible())
        return false;
    lessonWindow->slotClickedItem(ExerciseCode::CloseLesson);
    return true;
}

void GameController3::retranslateUi()
{
    if (lessonWindow)
        lessonWindow->retranslateUi();
}

void GameController3::drawAnchorItem(Anchor *anchor, const QString &category)
{
    if (!anchor)
        return;
    VLPsdManager *images = psdManager();
    anchor->setPfeilPixmap(images ? images->pixmapFromName(QStringLiteral("layer_pfeil"), false) : QPixmap());
    QPixmap icon;
    // A category without an icon gets the one of the "no category" entry; without an icon table
    // the anchor receives a null pixmap.
    if (categoryIcons) {
        icon = categoryIcons->value(category);
        if (icon.isNull())
            icon = categoryIcons->value(Categories::noCategory());
    }
    anchor->setCategoryPixmap(icon);
}

void GameController3::slotLadeStummeKarte()
{
    stummeKarte();
    continueStart();
}

void GameController3::slotClickedItem(int code)
{
    // The switch does only the shared work. No case returns early, so itemClicked sees every code
    // afterwards, and codes without a case, such as NextTasks and Solution, are left wholly to the
    // game.
    switch (code) {
    case ExerciseCode::End:
        emit signalItemClicked(code);
        break;
    case ExerciseCode::Start:
    case ExerciseCode::Repeat: {
        // A repeat is a start with the tasks of the game before; the games keep them on
        // 7517 and never start a second time, so one repeat gives one start.
        LektionWidget *window = lektionWidget();
        window->reset();
        start();
        // Showing comes before placing because placeLessonWindow ignores a hidden window. A window
        // already on screen stays where the user has put it.
        if (!window->isVisible()) {
            window->show();
            placeLessonWindow();
        }
        break;
    }
    case ExerciseCode::EndLesson:
        beenden();
        lektionWidget()->close();
        emit signalItemClicked(code);
        break;
    default:
        break;
    }
    itemClicked(code);
}

void GameController3::setGameView(QGraphicsView *view)
{
    gameView = view;
}

// Cuts the area into the four strips left, right, above and below the covered part and takes the
// middle of the largest. Example: area 0,0 to 100,80 with 70,10 to 120,50 covered gives strips of
// 5600, 0, 1000 and 3000, so the left one wins and the result is (35, 40).
QPointF GameController3::freeCentre(const QRectF &area, const QRectF &covered)
{
    const QRectF hidden = area & covered;
    if (hidden.isEmpty())
        return area.center();
    // Each strip spans the full height or width of the area, so neighbours overlap at the corners.
    // On equal sizes the earlier one in this order stays chosen.
    const QRectF strips[] = {
        QRectF(QPointF(area.left(), area.top()), QPointF(hidden.left(), area.bottom())),
        QRectF(QPointF(hidden.right(), area.top()), QPointF(area.right(), area.bottom())),
        QRectF(QPointF(area.left(), area.top()), QPointF(area.right(), hidden.top())),
        QRectF(QPointF(area.left(), hidden.bottom()), QPointF(area.right(), area.bottom())),
    };
    const QRectF *best = nullptr;
    for (const QRectF &strip : strips) {
        if (!best || strip.width() * strip.height() > best->width() * best->height())
            best = &strip;
    }
    // A window over all of the area leaves nothing free: its middle is as good as any.
    return best->width() * best->height() > 0 ? best->center() : area.center();
}

QPointF GameController3::freeViewCentre() const
{
    if (!gameView)
        return scene ? scene->sceneRect().center() : QPointF();
    const QWidget *viewport = gameView->viewport();
    // The viewport is mapped into scene coordinates, so the result follows the current pan and
    // zoom. The bounding rectangle is needed because mapToScene returns a polygon.
    const QRectF area = gameView->mapToScene(viewport->rect()).boundingRect();
    QRectF covered;
    if (lessonWindow && lessonWindow->isVisible()) {
        const QRect frame = lessonWindow->frameGeometry();
        // The window's frame is in global coordinates and must be brought into those of the
        // viewport before the view can map it to the scene.
        const QPoint topLeft = viewport->mapFromGlobal(frame.topLeft());
        covered = gameView->mapToScene(QRect(topLeft, frame.size())).boundingRect();
    }
    return freeCentre(area, covered);
}

void GameController3::placeLessonWindow()
{
    if (!gameView || !lessonWindow || !lessonWindow->isVisible())
        return;
    const QWidget *viewport = gameView->viewport();
    const QRect view(viewport->mapToGlobal(QPoint(0, 0)), viewport->size());
    const QRect frame = lessonWindow->frameGeometry();
    const int margin = int(8 * ApplicationServices::currentScale());
    // QRect::right() is one less than left plus width, hence the plus 1. A view from 100 with
    // width 800, a margin of 8 and a frame of 300 give 900 - 8 - 300 = 592. When the window is
    // wider than the view, qMax keeps its left edge at the view's left edge.
    const int x = qMax(view.left(), view.right() + 1 - margin - frame.width());
    const int y = view.top() + margin;
    // move() places the frame's top left corner for a window.
    lessonWindow->move(x, y);
}

void GameController3::slotResizeView(QSize size)
{
    itemsceneRectChanged(QRectF(0, 0, size.width(), size.height()));
}

void GameController3::slotSceneRectChanged(QRectF rect)
{
    // Rectangles without an area stop here, so a game's sceneRectChanged can divide by width and
    // height.
    if (rect.width() > 0 && rect.height() > 0)
        sceneRectChanged(rect);
}

void GameController3::renderLayers(ViewScene2 *mapScene, Map *map, const QStringList &layers)
{
    if (!mapScene || !map)
        return;
    int n = 0;
    // viewLayer reports the number of records through `n`. Without records the function returns
    // before the begin call, so the scene keeps the segments it has.
    SKvLayer *records = map->viewLayer(layers, map->layerPath(), &n);
    if (!records || n <= 0)
        return;
    mapScene->setBeginRenderSegments();
    mapScene->setRenderSegments(records, n, 0);
    mapScene->setEndRenderSegments();
    QPointer<ViewScene2> shown = mapScene;
    // The repaint waits for the event loop instead of running inside this call. With the scene as
    // context object, Qt drops the call if the scene is destroyed first.
    QTimer::singleShot(0, mapScene, [shown] {
        if (shown)
            shown->update();
    });
}
