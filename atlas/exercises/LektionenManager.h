#pragma once

#include "LektionenWidget.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QPixmap>
#include <QStringList>

struct PsdLayerInfoQt;
class Categories;
class Map;
class DragAndDropManager2;

// The exercise manager of the running product: the lesson chooser with the exercise
// kinds and categories of the map, and whether a lesson runs.
class LektionenManager : public QObject
{
    Q_OBJECT

public:
    explicit LektionenManager(QObject *parent = nullptr);
    ~LektionenManager() override;

    // The map of the main view, whose exercises startLessons lists; set by the product
    // before every call.
    void setMainMap(const Map *map) { mainMap = map; }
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

    bool isLessonRunning() const { return m_lessonRunning; }
    // True while an exercise runs: the layer selection then goes to the exercise.
    void setStarted(bool started) { m_started = started; }
    bool isStarted() const { return m_started; }
    // The drag-and-drop exercise controller, made on first use.
    DragAndDropManager2 *dragAndDropManager();
    // Ends the running game and closes the lesson windows.
    void closeLessons();
    // Keeps the chosen categories; there is no choice to keep until lessons open.
    void deinitialize();
    void retranslateUi();

public slots:
    // The click codes of the chooser: 5 ends the exercises, 7516 shows the chooser again.
    void slotClickedItem(int code);

signals:
    // The main window's top bar and map panels, which the chooser and the games cover.
    void signalHeaderBarEnabled(bool enabled);
    void signalShowMapPanels(bool show);

private:
    LektionenWidget *chooser = nullptr;
    QList<PsdLayerInfoQt *> categoryEntries;
    Categories *categories;
    QMap<QString, QPixmap> categoryIcons;
    QMap<int, QString> lessons;
    QMap<int, QStringList> categoriesByKind;
    const Map *mainMap = nullptr;
    bool m_lessonRunning = false;
    bool m_started = false;
    DragAndDropManager2 *m_dragAndDrop = nullptr;
};
