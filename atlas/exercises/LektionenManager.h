#pragma once

#include "LektionenWidget.h"

#include <QList>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QMap>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>

struct PsdLayerInfoQt;
class Categories;
class Map;
class MapInfo;
class DragAndDropManager2;
class GeoDartManager2;
class GameController3;
class NotizWidget;
class VLPsdManager;

// The exercise manager of the running product: the lesson chooser with the exercise
// kinds and categories of the map, the start of the chosen game on the main view, and the
// map scene, notes, top bar and map panels given back when the exercises end.
class LektionenManager : public QObject
{
    Q_OBJECT

public:
    explicit LektionenManager(QObject *parent = nullptr);
    ~LektionenManager() override;

    // The main view and its map, whose exercises startLessons lists and on which the games
    // run; set by the product before every call.
    void setMainMap(Map *map) { mainMap = map; }
    void setMainView(QGraphicsView *view) { mainView = view; }
    // The product's main window, over which the chooser and the games open; set by the
    // product that owns both.
    void setParentWindow(QWidget *window) { parentWindow = window; }
    // Asked before a game starts: true when the user chose to save the changed scene first.
    void setSceneSaver(std::function<bool()> saver) { saveChangedScene = std::move(saver); }
    // The note windows of a scene, hidden while a game runs.
    void setNoteLookup(std::function<QList<NotizWidget *>(QGraphicsScene *)> lookup) { noteWidgets = std::move(lookup); }
    // Lists the exercises of the main view's map and opens the chooser with their kinds
    // and categories, or tells the user that the map has none.
    void startLessons(const QString &mapId);
    // The categories of one exercise kind that files of the folder give, in file order.
    static QStringList getCategories(const QString &mapId, const QString &prefix, const QString &folder);
    const QMap<int, QString> &lessonKinds() const { return lessons; }
    const QMap<int, QStringList> &lessonCategories() const { return categoriesByKind; }

    // The lesson chooser, made on first use over the product's main window. It stays a
    // top-level window of its own, found by its object name "LektionenWidget".
    LektionenWidget *lektionenWidget();
    bool hasLektionenWidget() const { return chooser != nullptr; }
    // The chooser's category rows for these names: sorted by code unit, empty names
    // skipped, each a heading with its icon. The caller owns the rows.
    QList<PsdLayerInfoQt *> pliList(QStringList names) const;
    const Categories *categoryTable() const { return categories; }
    QPixmap categoryIcon(const QString &name) const { return categoryIcons.value(name); }

    // True from the start of a game until the exercises end; the top bar is enabled
    // exactly while it is false. The layer selection goes to a running exercise.
    void setStarted(bool value);
    bool isStarted() const { return started; }
    // Starts a game on the main view: 0 drag and drop, 1 GeoDart; others do nothing.
    void startAufgabe(int kind);
    // The game controller of a kind, or null for a kind that has none.
    GameController3 *gameController(int kind);
    // The drag-and-drop exercise controller, made on first use.
    DragAndDropManager2 *dragAndDropManager();
    // The place-finding game's controller, made on first use.
    GeoDartManager2 *geoDartManager();
    const MapInfo *startedMapInfo() const { return mapInfo; }
    QGraphicsScene *savedMapScene() const { return savedScene; }
    // Ends the running game and closes the lesson windows, then gives the map back.
    void closeLessons();
    // Keeps the chosen categories; there is no choice to keep until lessons open.
    void deinitialize();
    void retranslateUi();
    // The product's main window, over which the chooser and the lesson windows open (as
    // handed in by setParentWindow).
    QWidget *parentWidget() const;
    // The product's images.
    static VLPsdManager *psdManager();

public slots:
    // The click codes of the chooser and the games: 5 ends the exercises, 7513 starts the
    // chosen game, 7516 shows the chooser again.
    void slotClickedItem(int code);

signals:
    // The main window's top bar and map panels, which the chooser and the games cover.
    void signalHeaderBarEnabled(bool enabled);
    void signalShowMapPanels(bool show);

private:
    LektionenWidget *chooser = nullptr;
    QMap<int, QString> lessons;
    QMap<int, QStringList> categoriesByKind;
    QList<PsdLayerInfoQt *> categoryEntries;
    Categories *categories;
    QMap<QString, QPixmap> categoryIcons;
    const MapInfo *mapInfo = nullptr;
    std::unique_ptr<DragAndDropManager2> dragAndDropGame;
    std::unique_ptr<GeoDartManager2> geoDartGame;
    QPointer<QGraphicsScene> savedScene;
    bool started = false;
    // What the product hands in: the main view, its map and the neighbours' answers.
    Map *mainMap = nullptr;
    QPointer<QGraphicsView> mainView;
    QPointer<QWidget> parentWindow;
    std::function<bool()> saveChangedScene;
    std::function<QList<NotizWidget *>(QGraphicsScene *)> noteWidgets;

    void showNotes(bool show);
};
