#pragma once

#include <QMap>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QRectF>
#include <QStringList>

class Anchor;
class Categories;
class ItemScene;
class LektionWidget;
class Map;
class MapInfo;
class QGraphicsScene;
class QGraphicsView;
class VLPsdManager;
class ViewScene2;

// The common base of the two exercise games: what the exercise manager hands a game
// before it starts, the game's lesson window and lesson scene, the routing of the lesson
// window's click codes to the game, and the file name of a category's exercise file.
class GameController3 : public QObject
{
    Q_OBJECT

public:
    // `prefix` starts the game's exercise file names ("A_", "G_"); `name` is the object
    // name and the lesson window's title.
    GameController3(const QString &prefix, const QString &name, QObject *parent = nullptr);
    ~GameController3() override;

    void setCategories(Categories *table) { categories = table; }
    void setCategoryIcons(QMap<QString, QPixmap> *icons) { categoryIcons = icons; }
    void setScene(QGraphicsScene *mapScene);
    QGraphicsScene *mapScene() const { return scene; }
    ItemScene *itemScene() const { return lessonScene; }
    void setParentWidget(QWidget *parent) { parentWidget = parent; }
    void setCount(int tasks) { count = tasks; }
    int taskCount() const { return count; }
    void setOnePixelToMeter(float metresPerPixel, float scaleFactor);
    float metresPerPixel() const { return onePixelToMeter; }
    float scaleFactor() const { return massstabFactor; }
    void setSelectedCategories(const QStringList &chosen) { selectedCategories = chosen; }
    QStringList selectedCategorie() const { return selectedCategories; }
    static bool hasCategoriesForMix(const QStringList &list) { return !list.isEmpty(); }
    const MapInfo *mapRecord() const { return mapInfo; }

    // The lesson window, made on first use.
    LektionWidget *lektionWidget();
    bool hasLektionWidget() const { return lessonWindow != nullptr; }
    // The path of a category's exercise file; empty without a map record or with a map id
    // that cannot be part of a file name.
    QString currentAufgabenFile(const QString &prefix, const QString &category) const;
    static QString resourcenPath();
    static VLPsdManager *psdManager();
    // Asks a shown lesson window to close (it reports 7516 and 5); false when none shows.
    bool closing();
    void retranslateUi();

    virtual void setMapInfo(const MapInfo *info) { mapInfo = info; }
    virtual void start() = 0;
    virtual void beenden() = 0;
    virtual void cleanScene() = 0;
    virtual void continueStart() = 0;
    virtual void stummeKarte() = 0;
    virtual void itemClicked(int code) = 0;
    virtual void sceneRectChanged(QRectF rect) = 0;
    virtual void itemsceneRectChanged(QRectF rect) = 0;
    // Gives a drop target the arrow picture of its hints and its category's icon.
    virtual void drawAnchorItem(Anchor *anchor, const QString &category);

    // The middle of the largest part of `area` that `covered` leaves free: where an item
    // is seen and reached although a window lies over the area.
    static QPointF freeCentre(const QRectF &area, const QRectF &covered);
    // The middle of the map view's part that the lesson window leaves free, in the game
    // scene's coordinates (those of the view).
    QPointF freeViewCentre() const;
    // Puts a shown lesson window at the right edge of the map view, so that it covers
    // neither the map's middle nor the places near it.
    void placeLessonWindow();

signals:
    void signalItemClicked(int code);

public slots:
    void slotLadeStummeKarte();
    void slotClickedItem(int code);
    void slotResizeView(QSize size);
    void slotSceneRectChanged(QRectF rect);

protected:
    // Renders the named layers of `map` into the game's map scene: the blank map.
    static void renderLayers(ViewScene2 *mapScene, Map *map, const QStringList &layers);
    // The map view that shows the game scene.
    void setGameView(QGraphicsView *view);

    Categories *categories = nullptr;
    QGraphicsScene *scene = nullptr;
    ItemScene *lessonScene; // our child: a view does not own the scene it shows
    QWidget *parentWidget = nullptr;
    LektionWidget *lessonWindow = nullptr;
    QMap<QString, QPixmap> *categoryIcons = nullptr;
    QStringList selectedCategories;
    int count = 0;
    const MapInfo *mapInfo = nullptr;
    QString prefix;
    float onePixelToMeter = 1.0f;
    float massstabFactor = 1.0f;
    QPointer<QGraphicsView> gameView;
};
