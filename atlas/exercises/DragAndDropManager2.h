#pragma once

#include "DragAndDrop.h"
#include "FileContainer2.h"
#include "GameController3.h"
#include "NewNodeFactory.h"
#include "NodeFlowLayout.h"
#include "RegisterNodeInfo.h"
#include "RemovedExerciseItems.h"

#include <QList>
#include <QMap>
#include <QPointer>
#include <QPropertyAnimation>
#include <QStringList>

#include <map>
#include <memory>
#include <random>

class BildItem2;
class DragnDropScene;
class ExerciseItem2;
class Map;
class QGraphicsItem;
class QGraphicsSimpleTextItem;
class QGraphicsView;
class SolutionItem2;

// The drag-and-drop exercise on the map of the main view: the map becomes a blank map
// showing only the lesson's layers, one keyword or picture node per task fades into the
// lesson window, and every task gets an anchor point on its place and a drop target beside
// it. "Lösung" judges every target. In tutor mode every entry is shown, anchor points and
// targets can be moved, and the arrangement can be written as a new lesson.
class DragAndDropManager2 : public GameController3
{
    Q_OBJECT

public:
    static constexpr int kFadeInMs = 500;
    static constexpr double kExerciseZ = 520;
    static constexpr double kAnchorZ = 500.01;

    explicit DragAndDropManager2(QObject *parent = nullptr);
    ~DragAndDropManager2() override;

    // The map of the main view, whose layer records the blank map shows.
    void setMainMap(Map *map) { mainMap = map; }

    void setMapInfo(const MapInfo *info) override;
    void start() override;
    void beenden() override;
    void cleanScene() override;
    void continueStart() override;
    void stummeKarte() override;
    void itemClicked(int code) override;
    void sceneRectChanged(QRectF) override {}
    void itemsceneRectChanged(QRectF) override {}
    void drawAnchorItem(Anchor *anchor, const QString &category) override;

    void initializeExerciseWheel();
    // The large-picture pop-up over the exercise map, made on first use.
    BildItem2 *bildItem();
    // A lesson of a randomly drawn category that still has entries; null when none has.
    DragAndDrop *dragAndDropObject(const QStringList &categories);
    // Places a node in the exercise panel, in rows.
    void drawAufgabenItem(QGraphicsItem *item);
    // The anchor point at `place`, the drop target at `target` and the arrow between them;
    // returns the drop target.
    Anchor *addAnchorItem(int id, const QString &text, const QString &categoryId, QPointF place, QPointF target,
                          const DragAndDrop *lesson);
    void zeigeLoesung();
    // Shows (nodes added, right, wrong, unsolved) on the solution panel.
    void drawSolutionWheel(const QList<int> &list);
    // Swaps the exercise panel and the solution panel.
    void showMainItems();
    // Puts the exercise scene into the main view.
    void setToView(QGraphicsView *view);
    // The layers the blank map shows; the layer page sends a tutor's choice here.
    void viewEbenen(const QStringList &selection);
    QStringList ebenen() const { return lessonLayers; }
    // Writes the tutor's arrangement as a new GeoDart or drag-and-drop lesson beside the
    // lesson files ("…_new"); false, and the tutor told, when it cannot be written.
    bool write(bool geodart);

    // The question asked when fewer entries exist than tasks were asked for.
    static QString shortageText(int asked, int available);

    // Draws of the run: a category, an entry index. Both take a random number modulo the
    // count; tests seed the generator to repeat a run.
    void seedRandom(quint32 seed) { m_random.seed(seed); }
    QString category(const QStringList &categories);
    int drawIndex(int count);

    DragnDropScene *exerciseScene() const { return dragScene; }
    ExerciseItem2 *exerciseItem() const { return exercise; }
    SolutionItem2 *solutionItem() const { return solution; }
    QGraphicsSimpleTextItem *rightText() const { return rightLine; }
    QGraphicsSimpleTextItem *unsolvedText() const { return unsolvedLine; }
    QPropertyAnimation *fadeIn() const { return fade; }
    const QList<RegisterNodeInfo> &taskSequence() const { return sequence; }
    QList<Anchor *> tutorTargets() const;
    int nodesAdded() const { return added; }
    int rightCount() const { return right; }
    int wrongCount() const { return wrong; }
    int unsolvedCount() const { return unsolved; }
    int removedItems() const { return removed.count(); }
    const DragAndDrop *lesson(const QString &category) const;

public slots:
    void slotAddNode();
    void slotMouseDoubleClick(int id, const QString &text);

private:
    QString pictureContainerPath() const;
    QPixmap thumbnail(const QString &name);

    DragnDropScene *dragScene;
    FileContainer2 pictures;
    QString openPictures;
    ExerciseItem2 *exercise = nullptr;
    SolutionItem2 *solution = nullptr;
    QGraphicsSimpleTextItem *rightLine = nullptr;
    QGraphicsSimpleTextItem *unsolvedLine = nullptr;
    BildItem2 *popup = nullptr;
    std::map<QString, std::unique_ptr<DragAndDrop>> lessons;
    // The drawn entries with the category each came from, in drawing order.
    QList<RegisterNodeInfo> sequence;
    QStringList sequenceCategories;
    RegisterNodeInfo current;
    QMap<int, QString> largePictures;
    QMap<int, QString> thumbnails;
    NodeFlowLayout layout;
    int added = 0;
    int unsolved = 0;
    int right = 0;
    int wrong = 0;
    QStringList lessonLayers;
    QList<QPointer<Anchor>> targets;

    Map *mainMap = nullptr;
    QPointer<QPropertyAnimation> fade;
    RemovedExerciseItems removed;
    NewNodeFactory m_nodeFactory;
    std::mt19937 m_random{std::random_device{}()};
};
