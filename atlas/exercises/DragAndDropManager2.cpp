/*
 * Runs the drag-and-drop exercise on two scenes: nodes lie on a panel in the lesson scene, their
 * targets on the map scene. `start` reads the lesson files and settles the number of tasks,
 * `stummeKarte` renders the map layers, and `continueStart` clears the last run and fades the
 * panel in. When the fade ends, `slotAddNode` builds a node, an anchor point, a target and a line
 * for each task. The drawn tasks are kept in `sequence`, so that a repeat shows the same ones
 * until that list is cleared. `zeigeLoesung` then counts the results for the solution panel.
 */
#include "DragAndDropManager2.h"

#include "Anchor.h"
#include "ApplicationServices.h"
#include "Arrow.h"
#include "BasisApplication.h"
#include "BildItem2.h"
#include "DragnDropScene.h"
#include "ExerciseCodes.h"
#include "ExerciseItem2.h"
#include "ItemScene.h"
#include "LektionWidget.h"
#include "Map.h"
#include "MapInfo.h"
#include "MessageWidget.h"
#include "NewNode.h"
#include "PsdManager2.h"
#include "SolutionItem2.h"
#include "TutorLesson.h"

#include <QDir>
#include <QFont>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsView>
#include <QMessageBox>
#include <QPropertyAnimation>
#include <QTimer>

namespace {

const QString kLessonPrefix = QStringLiteral("A_");

} // namespace

DragAndDropManager2::DragAndDropManager2(QObject *parent)
    : GameController3(kLessonPrefix, QStringLiteral("Drag'n'Drop"), parent)
    , dragScene(new DragnDropScene(QStringLiteral("DragnDropScene"), nullptr))
{
    dragScene->setController(this);
    initializeExerciseWheel();
    // Nodes dropped back onto the exercise panel are rebuilt as this exercise's nodes.
    DropNodeFactory::install(&m_nodeFactory);
}

DragAndDropManager2::~DragAndDropManager2()
{
    // The factory is shared by the program, so it is taken out only while it is still this
    // manager's own.
    if (DropNodeFactory::instance() == &m_nodeFactory)
        DropNodeFactory::install(nullptr);
    targets.clear();
    removed.freeRemoved();
    // The popup holds a pointer to the map scene and therefore goes before it.
    delete popup;
    delete dragScene;
}

// Builds the panel once; later calls return at the first check. It stays hidden until
// `continueStart` shows it.
void DragAndDropManager2::initializeExerciseWheel()
{
    if (exercise)
        return;
    // A scene without a rectangle of its own grows it with its items, and the panel grows
    // with the rectangle: the lesson view's size is set on the scene from the start.
    if (lessonScene->sceneRect().isEmpty())
        lessonScene->setSceneRect(0, 0, 1, 1);
    exercise = new ExerciseItem2;
    connect(exercise, &ExerciseItem2::signalMouseDoubleClick, this, &DragAndDropManager2::slotMouseDoubleClick);
    // The panel always covers the lesson scene.
    connect(lessonScene, &QGraphicsScene::sceneRectChanged, exercise, &ExerciseItem2::slotSceneRectChanged);
    exercise->setZValue(kExerciseZ);
    exercise->setPos(0, 0);
    lessonScene->addItem(exercise);
    exercise->hide();
    layout.reset();
}

void DragAndDropManager2::setMapInfo(const MapInfo *info)
{
    GameController3::setMapInfo(info);
}

const DragAndDrop *DragAndDropManager2::lesson(const QString &name) const
{
    // Looks up without the index operator, which would insert an empty slot for an unknown name.
    const auto found = lessons.find(name);
    return found == lessons.end() ? nullptr : found->second.get();
}

// German needs its own wording for one and for none. Asked 10 with 7 available takes the last
// form, with both numbers filled in.
QString DragAndDropManager2::shortageText(int asked, int available)
{
    QString text;
    if (available == 1)
        text = tr("Es wurden %1 ausgewählt. Leider steht nur einer zur Verfügung.").arg(asked);
    else if (available == 0)
        text = tr("Es wurden %1 ausgewählt. Leider steht keiner zur Verfügung.").arg(asked);
    else
        text = tr("Es wurden %1 ausgewählt. Leider stehen nur %2 zur Verfügung.").arg(asked).arg(available);
    return text + tr(" Trotzdem weiter?");
}

// Gets the lessons ready and schedules the loading of the map. Nothing happens without a chosen
// category, and a declined shortage question ends the start before the layout is reset.
void DragAndDropManager2::start()
{
    const QStringList chosen = selectedCategorie();
    if (chosen.isEmpty())
        return;
    const int width = mapInfo ? mapInfo->width : 0;
    const int height = mapInfo ? mapInfo->height : 0;
    int total = 0;
    // Every start reads the files again, so each run draws from full lessons.
    for (const QString &name : chosen) {
        std::unique_ptr<DragAndDrop> &slot = lessons[name];
        if (!slot)
            slot = std::make_unique<DragAndDrop>();
        slot->readFile(currentAufgabenFile(kLessonPrefix, name), width, height);
        total += slot->getNumberOfPoints();
    }
    // With 10 tasks asked and 7 entries in all chosen categories together, a yes goes on with 7.
    // Where no message box is available the answer counts as no.
    if (total < count) {
        ApplicationServices *services = ApplicationServices::instance();
        MessageWidget *box = services ? services->messageWidget() : nullptr;
        const int answer = box ? box->question(parentWidget, tr("Warnung"), shortageText(count, total),
                                               QMessageBox::Yes | QMessageBox::No)
                               : int(QMessageBox::No);
        if (answer != QMessageBox::Yes)
            return;
        count = total;
    }
    // The tutor sees every entry.
    if (BasisApplication::isTutorMode())
        count = total;
    layout.reset();
    // A zero timer lets this call return to the event loop before the map is loaded.
    QTimer::singleShot(0, this, &GameController3::slotLadeStummeKarte);
}

void DragAndDropManager2::stummeKarte()
{
    if (mapInfo) {
        dragScene->setFileName(mapInfo->idxFile, false);
        dragScene->setLoadScene(true);
        dragScene->setShowInScreen(true);
    }
    const QStringList chosen = selectedCategorie();
    if (chosen.isEmpty())
        return;
    const DragAndDrop *first = lesson(chosen.first());
    if (!first)
        return;
    // The first chosen category alone decides which layers are shown, even when several are
    // chosen. A lesson that names no layers gets the default one.
    QStringList layers = first->ebenenListe();
    if (layers.isEmpty())
        layers << QStringLiteral("Stumme Karte");
    renderLayers(dragScene, mainMap, layers);
}

void DragAndDropManager2::viewEbenen(const QStringList &selection)
{
    // The selection is remembered even when empty, because `write` stores it in the lesson file;
    // an empty one leaves the map as it is.
    lessonLayers = selection;
    if (!selection.isEmpty())
        renderLayers(dragScene, mainMap, selection);
}

// Opens a run: the old items leave the scenes and the counters go to zero before any new node
// exists. The nodes themselves come only from the end of the fade-in.
void DragAndDropManager2::continueStart()
{
    cleanScene();
    added = 0;
    unsolved = 0;
    right = 0;
    wrong = 0;
    if (!exercise)
        return;
    // Made transparent before it is shown, so the panel does not flash up at full strength ahead
    // of the fade.
    exercise->setOpacity(0);
    exercise->show();
    // A new fade-in replaces a running one, which then never reports its end: only a
    // fade-in that runs through adds nodes.
    auto *animation = new QPropertyAnimation(exercise, "opacity");
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->setDuration(kFadeInMs);
    animation->setEasingCurve(QEasingCurve::InQuad);
    connect(animation, &QPropertyAnimation::finished, this, &DragAndDropManager2::slotAddNode);
    fade = animation;
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void DragAndDropManager2::beenden()
{
    cleanScene();
}

// Takes the last run's items out of both scenes. They are freed later, in `slotAddNode` or in the
// destructor.
void DragAndDropManager2::cleanScene()
{
    // Removed, not deleted: the tutor's target list may point at them until the next batch.
    removed.removeFrom(dragScene);
    removed.removeFrom(lessonScene);
    if (popup)
        popup->reset();
}

QString DragAndDropManager2::category(const QStringList &categories)
{
    if (categories.isEmpty())
        return QString();
    return categories.at(drawIndex(categories.size()));
}

// Gives an index from 0 to n - 1: a raw number of 17 with n = 5 gives 2. It also gives 0 for an
// empty range, so callers have to rule that case out before they use the index.
int DragAndDropManager2::drawIndex(int n)
{
    if (n <= 0)
        return 0;
    return int(m_random() % quint32(n));
}

// Draws a category first and repeats while the drawn one has no entries left. Categories thus have
// equal weight whatever their size: with 0, 3 and 40 entries left, the second and third come up
// equally often. The result stays owned by `lessons`.
DragAndDrop *DragAndDropManager2::dragAndDropObject(const QStringList &categories)
{
    bool any = false;
    for (const QString &name : categories) {
        const auto found = lessons.find(name);
        any = any || (found != lessons.end() && found->second->getNumberOfPoints() > 0);
    }
    // Without this check the loop below would never end once all lessons are used up.
    if (!any)
        return nullptr;
    for (;;) {
        const auto found = lessons.find(category(categories));
        if (found != lessons.end() && found->second->getNumberOfPoints() > 0)
            return found->second.get();
    }
}

QString DragAndDropManager2::pictureContainerPath() const
{
    if (!mapInfo)
        return QString();
    // One container serves all categories of a map: for a map id M it is A_M_Bilder.kxmaps in the
    // lesson folder.
    return QDir(mapInfo->lessonPath).filePath(kLessonPrefix + mapInfo->id + QStringLiteral("_Bilder.kxmaps"));
}

// Opens the map's picture container on first use and again only when the path changes.
// `slotMouseDoubleClick` reads the large pictures from the same open container, so it relies on a
// thumbnail having been fetched before.
QPixmap DragAndDropManager2::thumbnail(const QString &name)
{
    const QString path = pictureContainerPath();
    if (path.isEmpty())
        return QPixmap();
    // The container stays open for the whole run.
    if (openPictures != path) {
        pictures.openFileContainer(path);
        openPictures = path;
    }
    const QPixmap picture = pictures.getImageData(name, QStringLiteral("jpg"));
    // A missing picture is handed back as it is, since there is nothing to scale.
    if (picture.isNull())
        return picture;
    const double s = ApplicationServices::currentScale();
    // The height follows the width: at scale 1.5 a picture 100 wide becomes 150 wide.
    return picture.scaledToWidth(int(s * picture.width()), Qt::SmoothTransformation);
}

// Builds the tasks of a run. A fresh run draws random entries and records them; a replay walks the
// recorded ones in the same order. Both stop early when entries run out, so `added` can end below
// `count`.
void DragAndDropManager2::slotAddNode()
{
    if (BasisApplication::isTutorMode())
        thumbnails.clear();
    largePictures.clear();
    // Once the tutor's list no longer points at the items of the last run, they can go.
    targets.clear();
    removed.freeRemoved();
    if (count <= 0)
        return;
    // A recorded sequence is the only sign of a replay; `itemClicked` empties it when new tasks
    // are wanted.
    const bool replay = !sequence.isEmpty();
    const QStringList chosen = selectedCategorie();
    int batch = 0;
    for (int i = 0; i < count; ++i) {
        DragAndDrop *from = nullptr;
        int k = -1;
        if (replay) {
            if (i >= sequence.size())
                break;
            current = sequence.at(i);
            // The two lists are read by the same index and must stay equally long. In a replay the
            // lesson is needed only for its version, which decides how the anchors are scaled.
            const auto found = lessons.find(sequenceCategories.at(i));
            from = found == lessons.end() ? nullptr : found->second.get();
        } else {
            from = dragAndDropObject(chosen);
            if (!from)
                break;
            k = drawIndex(from->getNumberOfPoints());
            current = from->getGeoPointAt(k);
            sequence << current;
            // A lesson does not know its own category, so the name is found by its address. Each
            // slot owns a separate object, hence exactly one entry matches.
            for (const auto &entry : lessons)
                if (entry.second.get() == from)
                    sequenceCategories << entry.first;
        }
        // Shifted by one because the anchor point gets the negated id, and zero has no negative.
        // Entry 0 gives node and target 1 and point -1. The picture tables keep the unshifted id.
        const int id = current.id + 1;
        auto *node = new NewNode(id, current.name);
        node->setText(current.name, QColor(233, 233, 233, 255));
        node->setBezeichnung(current.categoryName, false, Qt::white);
        QPixmap picture;
        if (current.hasPictures) {
            picture = thumbnail(current.thumbnail);
            largePictures.insert(current.id, current.largePicture);
            if (BasisApplication::isTutorMode())
                thumbnails.insert(current.id, current.thumbnail);
            node->setPicture(picture, false);
            connect(node, &NewNode::signalMouseDoubleClick, this, &DragAndDropManager2::slotMouseDoubleClick);
        }
        drawAufgabenItem(node);
        // The entry's `anchorEnd` becomes the anchor point on the map and its `anchorStart` the
        // place of the drop target.
        Anchor *target =
            addAnchorItem(id, node->text(), current.categoryId, current.anchorEnd, current.anchorStart, from);
        if (BasisApplication::isTutorMode())
            targets << target;
        if (current.hasPictures)
            target->setSolutionInfo(id, current.categoryName, picture);
        ++added;
        ++batch;
        // Taking the entry out keeps it from being drawn twice in one run. A replay draws nothing
        // and so leaves the lessons alone.
        if (!replay)
            from->removeGeoPointAt(k);
    }
    // The scene takes the height the placed nodes need, and the exercise panel follows through the
    // scene's rectangle signal. Without new nodes the size stays.
    if (batch > 0) {
        const QRectF rect = lessonScene->sceneRect();
        const double s = ApplicationServices::currentScale();
        lessonScene->setSceneRect(rect.x(), rect.y(), rect.width(), double(float(layout.contentHeight(s))));
        lektionWidget()->resizePage();
    }
}

void DragAndDropManager2::drawAufgabenItem(QGraphicsItem *item)
{
    layout.place(item, exercise, lessonScene->sceneRect().width());
}

// Puts an anchor point, a drop target and the line between them on the map scene and returns the
// target. Both ends must be placed before the line is made, because its course and its offset are
// taken from their positions.
Anchor *DragAndDropManager2::addAnchorItem(int id, const QString &text, const QString &categoryId, QPointF place,
                                           QPointF target, const DragAndDrop *from)
{
    // Lessons with a version keep their anchors as fractions of the map size.
    if (from && !from->version().isEmpty() && mapInfo) {
        // A place of 0.25 on a map 800 pixels wide becomes 200.
        place = QPointF(place.x() * mapInfo->width, place.y() * mapInfo->height);
        target = QPointF(target.x() * mapInfo->width, target.y() * mapInfo->height);
    }
    const bool tutor = BasisApplication::isTutorMode();
    // The negative id marks the anchor point, and `zeigeLoesung` skips it by that sign. Only the
    // tutor may select and move it.
    auto *point = new Anchor(-id, QString(), dragScene);
    point->setZValue(kAnchorZ);
    point->setFlag(QGraphicsItem::ItemIsSelectable, tutor);
    point->setFlag(QGraphicsItem::ItemIsMovable, tutor);
    point->setPixelCoordinate(place);
    dragScene->setItemPos(point);

    auto *drop = new Anchor(id, text, dragScene);
    connect(drop, &Anchor::signalMouseDoubleClick, this, &DragAndDropManager2::slotMouseDoubleClick);
    drawAnchorItem(drop, categoryId);
    drop->setPixelCoordinate(target);
    dragScene->setItemPos(drop);

    auto *arrow = new Arrow(point, drop, nullptr, dragScene);
    point->addArrow(arrow);
    drop->addArrow(arrow);
    // The line lies 0.1 above the dot and the target 0.4 above it, so the target covers the end of
    // the line.
    arrow->setZValue(point->zValue() + 0.1);
    drop->setZValue(arrow->zValue() + 0.3);
    arrow->updatePosition();
    // With the point at (200, 100) and the target at (260, 60) the offset is (-60, 40).
    // Subtracting it from the point's position gives the target's again.
    arrow->setOffset(point->pos() - drop->pos());
    return drop;
}

void DragAndDropManager2::drawAnchorItem(Anchor *anchor, const QString &categoryName)
{
    GameController3::drawAnchorItem(anchor, categoryName);
}

// Built on first request and then reused; `cleanScene` resets it between runs.
BildItem2 *DragAndDropManager2::bildItem()
{
    if (popup)
        return popup;
    popup = new BildItem2(this);
    popup->scene = dragScene;
    popup->buttonPictures.insert(BildItem2::CloseButton, PsdManager2::pixmapFromStr(tr("X"), QColor(), true));
    popup->buttonPictures.insert(BildItem2::OneToOneButton, PsdManager2::pixmapFromStr(tr("1:1"), QColor(), true));
    popup->showCaption = true;
    return popup;
}

void DragAndDropManager2::slotMouseDoubleClick(int id, const QString &text)
{
    // Nodes and targets carry the entry's id plus one, while the table uses the plain id. An id
    // without a large picture gives an empty name and the click has no effect.
    const QString large = largePictures.value(id - 1);
    if (large.isEmpty())
        return;
    const QPixmap picture = pictures.getImageData(large, QStringLiteral("jpg"));
    bildItem()->showItem(picture, text, true);
}

// Has each drop target judge its node, adds the outcome to the counters that `continueStart` set
// to zero, and passes them on to the solution panel.
void DragAndDropManager2::zeigeLoesung()
{
    for (QGraphicsItem *item : dragScene->items()) {
        // The scene also holds lines and other items; the type check is what makes the cast below
        // valid.
        if (item->type() != Anchor::Type)
            continue;
        auto *target = static_cast<Anchor *>(item);
        if (target->getId() < 0)
            continue;
        switch (target->checkSolution()) {
        case Anchor::Open:
            ++unsolved;
            break;
        case Anchor::Right:
            ++right;
            break;
        case Anchor::Wrong:
            ++wrong;
            break;
        default:
            break;
        }
    }
    drawSolutionWheel({added, right, wrong, unsolved});
}

// Expects total, right, wrong and unsolved in this order; the wrong count is not shown. {10, 6, 1,
// 3} reads as 6 of 10 right and 3 unsolved. The panel is made at the first result and reused with
// new texts.
void DragAndDropManager2::drawSolutionWheel(const QList<int> &list)
{
    if (list.size() < 4)
        return;
    const QString first = tr("%1 von %2 richtig.").arg(list.at(1)).arg(list.at(0));
    const QString second = list.at(3) > 0 ? tr("%1 nicht gelöst!").arg(list.at(3)) : QString();
    if (!solution) {
        solution = new SolutionItem2;
        solution->colour = Qt::white;
        solution->size = lessonScene->sceneRect().size();
        connect(lessonScene, &QGraphicsScene::sceneRectChanged, solution, &SolutionItem2::slotSceneRectChanged);
        solution->setZValue(kExerciseZ);
        rightLine = new QGraphicsSimpleTextItem(first, solution);
        rightLine->setFont(QFont(QStringLiteral("Verdana"), 18));
        if (!second.isEmpty()) {
            unsolvedLine = new QGraphicsSimpleTextItem(second, solution);
            unsolvedLine->setFont(QFont(QStringLiteral("Verdana"), 18));
        }
        lessonScene->addItem(solution);
    } else {
        rightLine->setText(first);
        if (!second.isEmpty()) {
            // The second line may not exist yet, if the first result had nothing unsolved.
            if (!unsolvedLine) {
                unsolvedLine = new QGraphicsSimpleTextItem(second, solution);
                unsolvedLine->setFont(QFont(QStringLiteral("Verdana"), 16));
            }
            unsolvedLine->setText(second);
            unsolvedLine->show();
        } else if (unsolvedLine) {
            unsolvedLine->hide();
        }
    }
    const QRectF one = rightLine->boundingRect();
    rightLine->setPos((lessonScene->sceneRect().width() - one.width()) * 0.5, 2 * one.height());
    if (unsolvedLine)
        unsolvedLine->setPos(rightLine->x(), rightLine->y() + one.height() + 20);
    showMainItems();
}

// Swaps the exercise and solution panels, so that one is visible at a time. Before the first
// result there is no solution panel, and the call just shows or hides the exercise.
void DragAndDropManager2::showMainItems()
{
    if (!exercise)
        return;
    if (!solution) {
        exercise->setVisible(!exercise->isVisible());
        return;
    }
    if (!exercise->isVisible()) {
        exercise->show();
        solution->hide();
    } else {
        // The solution takes over the exercise's position so that the swap happens in place.
        solution->setPos(exercise->pos());
        exercise->hide();
        solution->show();
    }
}

void DragAndDropManager2::setToView(QGraphicsView *view)
{
    if (!view)
        return;
    setScene(dragScene);
    setGameView(view);
    // The scene's rectangle is fixed to the view's size, so it does not grow with the items: a
    // view of 800 by 600 gives (0, 0, 800, 600).
    dragScene->setSceneRect(0, 0, view->width(), view->height());
    view->setScene(dragScene);
}

void DragAndDropManager2::itemClicked(int code)
{
    const auto hidePanels = [this] {
        if (solution)
            solution->hide();
        if (exercise)
            exercise->hide();
    };
    switch (code) {
    case ExerciseCode::Solution:
        zeigeLoesung();
        break;
    case ExerciseCode::Repeat:
        // The task sequence stays: the restart the base made replays it.
        hidePanels();
        break;
    case ExerciseCode::NextTasks:
        // Both lists are emptied together, to keep their indexes paired, and before the start, as
        // `slotAddNode` would otherwise replay the old tasks.
        sequence.clear();
        sequenceCategories.clear();
        hidePanels();
        slotClickedItem(ExerciseCode::Start);
        break;
    case ExerciseCode::EndLesson:
        hidePanels();
        sequence.clear();
        sequenceCategories.clear();
        break;
    case ExerciseCode::End:
        pictures.closeFileContainer();
        // Forgetting the path makes the next thumbnail open the container again instead of reading
        // from the closed one.
        openPictures.clear();
        break;
    default:
        break;
    }
}

QList<Anchor *> DragAndDropManager2::tutorTargets() const
{
    QList<Anchor *> list;
    // Targets deleted in the meantime have turned null and are left out.
    for (const QPointer<Anchor> &target : targets)
        if (target)
            list << target.data();
    return list;
}

// Collects the tutor's targets, with their positions turned back into map pixels, and saves them
// under the first chosen category. Returns what the save reports.
bool DragAndDropManager2::write(bool geodart)
{
    const QStringList chosen = selectedCategorie();
    const QString first = chosen.isEmpty() ? QString() : chosen.first();
    const QString file = currentAufgabenFile(geodart ? QStringLiteral("G_") : kLessonPrefix, first);
    LessonFileWriter lessonFile;
    lessonFile.root = geodart ? LessonFileWriter::GeoDart : LessonFileWriter::Lesson;
    lessonFile.mapId = mapInfo ? mapInfo->id : QString();
    lessonFile.mapSize = mapInfo ? QSize(mapInfo->width, mapInfo->height) : QSize();
    lessonFile.layers = lessonLayers;
    lessonFile.category = first;
    DragnDropScene *shown = dragScene;
    lessonFile.tasks = TutorLesson::tasks(tutorTargets(), thumbnails, largePictures,
                                          [shown](const QPointF &p) { return shown->pixelPos(p); });
    // The suffix keeps the lesson file itself from being overwritten. An empty name is passed on
    // empty, as the suffix alone would look like a valid file name.
    return TutorLesson::save(lessonFile, file.isEmpty() ? QString() : file + QStringLiteral("_new"));
}
