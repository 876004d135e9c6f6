/*
 * Runs the exercises from the choice of a game until the map is given back. startLessons collects
 * kinds and categories from the map's lesson folder and opens the chooser; clicks from the chooser
 * and the games arrive at slotClickedItem, which starts a game through startAufgabe, brings the
 * chooser back between games or ends the exercises. The main view's scene is kept in savedScene
 * across games and returned at End. Chooser and games are made on first use, so map, view and
 * parent window have to be handed in before startLessons.
 */
#include "LektionenManager.h"

#include "ApplicationServices.h"
#include "Categories.h"
#include "DirPrimitives.h"
#include "DragAndDropManager2.h"
#include "ExerciseCodes.h"
#include "GeoDartManager2.h"
#include "LessonFileWriter.h"
#include "Map.h"
#include "MessageWidget.h"
#include "LektionenWidget.h"
#include "MapCatalogue.h"
#include "MapInfoExt.h"
#include "MyUI.h"
#include "NotizWidget.h"
#include "PsdLayerInfoQt.h"
#include "VLPsdManager.h"

#include <QGraphicsView>
#include <QPainter>

#include <algorithm>

LektionenManager::LektionenManager(QObject *parent)
    : QObject(parent)
    , categories(new Categories)
{
}

// The category rows are owned here although the chooser is given their address; the games go with
// their unique_ptr members.
LektionenManager::~LektionenManager()
{
    qDeleteAll(categoryEntries);
    delete categories;
}

// The first call fixes the parent window and the category rows; later calls return the same
// chooser.
LektionenWidget *LektionenManager::lektionenWidget()
{
    if (chooser)
        return chooser;
    chooser = new LektionenWidget(parentWidget());
    connect(chooser, &LektionenWidget::signalItemClicked, this, &LektionenManager::slotClickedItem);
    VLPsdManager *images = psdManager();
    const QStringList names = categories->categories();
    // The icons have to be collected before pliList runs, which looks them up in categoryIcons;
    // without product images each name gets a null pixmap.
    for (const QString &name : names) {
        const QString icon = Categories::getCategoryLayername(name);
        categoryIcons.insert(name, images ? images->pixmapFromName(icon, false) : QPixmap());
    }
    categoryEntries = pliList(names);
    chooser->setCategoriesInfo(&categoryEntries);
    // Showing does not place the window: put it where it was left, else over the map's middle.
    chooser->restoreWindowState();
    return chooser;
}

QStringList LektionenManager::getCategories(const QString &mapId, const QString &prefix, const QString &folder)
{
    QStringList names;
    for (const QString &base : DirPrimitives::findFiles(QStringLiteral("*.xml"), folder, false)) {
        if (base.contains(prefix))
            names << LessonFileWriter::categoryFromBaseName(base, prefix, mapId);
    }
    return names;
}

void LektionenManager::startLessons(const QString &mapId)
{
    // Both maps are emptied before the search, so a map without exercises does not keep the kinds
    // and categories of the one before.
    lessons.clear();
    categoriesByKind.clear();
    const QString folder = mainMap ? mainMap->lessonPath() : QString();
    bool any = false;
    for (const QString &base : DirPrimitives::findFiles(QStringLiteral("*.xml"), folder, false))
        any = any || base.startsWith(QLatin1String("A_")) || base.startsWith(QLatin1String("G_"));
    if (!any) {
        ApplicationServices *services = ApplicationServices::instance();
        if (services && services->messageWidget())
            services->messageWidget()->information(services->parentWidget(), tr("Information"),
                                                   tr("Für die gewählte Karte stehen leider keine Aufgaben zur Verfügung."),
                                                   QMessageBox::Ok);
        return;
    }
    const QStringList dragAndDrop = getCategories(mapId, QStringLiteral("A_"), folder);
    if (!dragAndDrop.isEmpty()) {
        lessons.insert(0, QStringLiteral("Drag'n'Drop"));
        categoriesByKind.insert(0, dragAndDrop);
    }
    const QStringList geoDart = getCategories(mapId, QStringLiteral("G_"), folder);
    if (!geoDart.isEmpty()) {
        // The keys are the kinds gameController knows, so GeoDart stays 1 even when the map has no
        // drag-and-drop exercise.
        lessons.insert(1, QStringLiteral("GeoDart"));
        categoriesByKind.insert(1, geoDart);
    }
    LektionenWidget *window = lektionenWidget();
    window->setLektionen(&lessons);
    window->setCategories(&categoriesByKind);
    window->show();
    emit signalHeaderBarEnabled(false);
    emit signalShowMapPanels(false);
}

void LektionenManager::setStarted(bool value)
{
    started = value;
    emit signalHeaderBarEnabled(!started);
}

// Looks the notes up in the scene the view shows at this moment, so they are hidden before a game
// starts and shown after the map scene is back.
void LektionenManager::showNotes(bool show)
{
    if (!noteWidgets || !mainView)
        return;
    for (NotizWidget *note : noteWidgets(mainView->scene()))
        note->setVisible(show);
}

void LektionenManager::slotClickedItem(int code)
{
    switch (code) {
    case ExerciseCode::End:
        if (chooser)
            chooser->close();
        // The scene is put back only if a game had started. savedScene is a QPointer, so a scene
        // deleted meanwhile reads as null and is skipped.
        if (savedScene && started && mainView)
            mainView->setScene(savedScene);
        showNotes(true);
        // Needed even when no game ran: startLessons has disabled the top bar, and this call
        // enables it again.
        setStarted(false);
        emit signalShowMapPanels(true);
        // Forgotten only after its use above, so that the next game saves the scene the view shows
        // then.
        savedScene = nullptr;
        break;
    case ExerciseCode::Start:
        // A user who chose to save the changed scene gets the map back to do so; the
        // chooser has already closed itself.
        if (saveChangedScene && saveChangedScene()) {
            slotClickedItem(ExerciseCode::End);
            break;
        }
        showNotes(false);
        startAufgabe(lektionenWidget()->aufgabe());
        break;
    case ExerciseCode::EndLesson:
        // savedScene and started stay as they are, because the map comes back only with End.
        lektionenWidget()->show();
        break;
    default:
        break;
    }
}

QList<PsdLayerInfoQt *> LektionenManager::pliList(QStringList names) const
{
    // Listed by the text the user reads, in plain code-unit order ("Ä" after "b"), as the
    // chooser has always listed them.
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        return QString::compare(Categories::displayName(a), Categories::displayName(b), Qt::CaseSensitive) < 0;
    });
    const QPixmap fallback = categoryIcons.value(Categories::noCategory());
    const double s = ApplicationServices::currentScale();
    // At scale 1 an icon 40 high gets a pixmap 52 high and is drawn 6 below its top.
    const int gap = int(6 * s);
    QList<PsdLayerInfoQt *> rows;
    for (const QString &name : qAsConst(names)) {
        if (name.isEmpty())
            continue;
        auto *row = new PsdLayerInfoQt;
        // The key matches the lesson files; the text is what the row shows.
        row->text = Categories::displayName(name);
        row->name = name;
        row->isChapter = true;
        const QPixmap icon = categoryIcons.value(name);
        row->picture = icon.isNull() ? fallback : icon;
        // The icon with a margin above and below, shown as it is.
        QPixmap framed(row->picture.width(), int(row->picture.height() + 2 * 6 * s));
        framed.fill(Qt::transparent);
        // A null picture has width 0 and makes framed null as well, and a painter cannot begin on
        // a null pixmap.
        if (!row->picture.isNull() && !framed.isNull()) {
            QPainter painter(&framed);
            painter.drawPixmap(0, gap, row->picture);
        }
        row->preparedPicture = framed;
        rows.append(row);
    }
    return rows;
}

DragAndDropManager2 *LektionenManager::dragAndDropManager()
{
    // The signal is connected once, at creation; connecting at every call would make one click run
    // slotClickedItem several times.
    if (!dragAndDropGame) {
        dragAndDropGame = std::make_unique<DragAndDropManager2>();
        connect(dragAndDropGame.get(), &GameController3::signalItemClicked, this, &LektionenManager::slotClickedItem);
        dragAndDropGame->setCategories(categories);
        dragAndDropGame->setCategoryIcons(&categoryIcons);
    }
    return dragAndDropGame.get();
}

GeoDartManager2 *LektionenManager::geoDartManager()
{
    if (!geoDartGame) {
        geoDartGame = std::make_unique<GeoDartManager2>();
        connect(geoDartGame.get(), &GameController3::signalItemClicked, this, &LektionenManager::slotClickedItem);
        geoDartGame->setCategories(categories);
        geoDartGame->setCategoryIcons(&categoryIcons);
    }
    return geoDartGame.get();
}

GameController3 *LektionenManager::gameController(int kind)
{
    if (kind == 0)
        return dragAndDropManager();
    if (kind == 1)
        return geoDartManager();
    // startAufgabe relies on this null to leave before it changes any state.
    return nullptr;
}

void LektionenManager::startAufgabe(int kind)
{
    GameController3 *game = gameController(kind);
    if (!game)
        return;
    setStarted(true);
    // Only the first game after End saves the scene. At a second start from the chooser the view
    // may still show a game's scene, which must not replace the saved map.
    if (!savedScene && mainView)
        savedScene = mainView->scene();
    game->setParentWidget(parentWidget());
    if (kind == 1)
        geoDartManager()->initialize();
    if (mainMap)
        game->setOnePixelToMeter(mainMap->onePixelToMeter(), mainMap->massstabFactor());
    MapCatalogue *catalogue = MapCatalogue::instance();
    // Looked up at each start, so the previous map's record is replaced by null when there is no
    // catalogue or map.
    mapInfo = catalogue && mainMap ? catalogue->mapInfoExt(mainMap->mapId()) : nullptr;
    game->setMapInfo(mapInfo);
    if (kind == 0) {
        DragAndDropManager2 *dragAndDrop = dragAndDropManager();
        dragAndDrop->setMainMap(mainMap);
        dragAndDrop->setToView(mainView);
    } else {
        GeoDartManager2 *geoDart = geoDartManager();
        geoDart->setMainMap(mainMap);
        geoDart->setToView(mainView);
    }
    LektionenWidget *window = lektionenWidget();
    game->setCount(window->count());
    game->setSelectedCategories(window->selectedCategories());
    // Sent last, so that the view, map, count and categories are in place when the game starts.
    game->slotClickedItem(ExerciseCode::Start);
}

void LektionenManager::closeLessons()
{
    bool closed = false;
    if (dragAndDropGame)
        closed = dragAndDropGame->closing();
    // closing() stands first so that it runs even when the other game has already closed a window;
    // with closed in front, || would skip it.
    if (geoDartGame)
        closed = geoDartGame->closing() || closed;
    // A closed lesson window has sent 7516 and 5 through its game already.
    if (!closed)
        slotClickedItem(ExerciseCode::End);
}

// Null once the main window has been destroyed, because parentWindow is a QPointer.
QWidget *LektionenManager::parentWidget() const
{
    return parentWindow;
}

VLPsdManager *LektionenManager::psdManager()
{
    return MyUI::productImages();
}

void LektionenManager::deinitialize()
{
    categories->saveCategories();
}

// Reaches only what has been made already, so a change of language creates no chooser and no game.
void LektionenManager::retranslateUi()
{
    if (chooser)
        chooser->retranslateUi();
    if (dragAndDropGame)
        dragAndDropGame->retranslateUi();
    if (geoDartGame)
        geoDartGame->retranslateUi();
}
