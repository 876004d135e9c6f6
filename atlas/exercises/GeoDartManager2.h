#pragma once

#include "GameController3.h"
#include "RegisterNodeInfo.h"

#include <QList>
#include <QMap>
#include <QPointF>
#include <QPointer>

#include <functional>
#include <memory>
#include <random>

class FahneItem;
class GeoDart;
class GeoDartScene;
class GeoDartSound;
class LabelItem;
class LineItem;
class Map;
class NewTextItem2;
class QGraphicsView;
class QParallelAnimationGroup;
class QPropertyAnimation;
class QTimer;

// The place-finding game on the blank map of the main view: each question names a place,
// the user drags the target to where it is believed to lie and checks in; the game plants
// the flag at the true place, draws the line from the target to it and grades the guess
// by the distance.
class GeoDartManager2 : public GameController3
{
    Q_OBJECT

public:
    // Ids of the items, timers below 15 pictures on the map, 15 to 21 texts in the
    // lesson window, from 22 timers.
    enum ItemId {
        Landscape = 7,
        CheckIn = 9,
        Target = 10,
        QuestionWord = 15,
        PlaceName = 16,
        Comment = 17,
        Deviation = 18,
        Header = 19,
        Counter = 20,
        Score = 21,
        TargetBlink = 22,
        WeiterBlink = 23,
    };

    // The durations of the flow in milliseconds; tests scale the whole table down.
    struct Durations
    {
        int startDelay = 200;    // start sound to blank map
        int intro = 3000;        // landscape fade-out
        int nameShown = 3000;    // place name fading in until both question texts fade out
        int blinkDelay = 1200;   // place name in until the target blinks
        int checkInDelay = 800;  // check-in until the flag is planted
        int resultDelay = 800;   // flag planted until the grade is shown
        int fade = 500;          // every fade of the items
        int blink = 1000;        // blink interval of the target

        Durations scaled(double factor) const;
    };

    explicit GeoDartManager2(QObject *parent = nullptr);
    ~GeoDartManager2() override;

    // The map of the main view, whose layer records the blank map shows.
    void setMainMap(Map *map) { mainMap = map; }
    // Where the sounds go; null restores the platform's player. Not owned.
    void setSoundOutput(GeoDartSound *output);
    // Tests seed the question draw.
    void seedRandom(quint32 seed) { m_random.seed(seed); }
    void setDurations(const Durations &times);
    const Durations &durations() const { return times; }

    void initialize();
    void setToView(QGraphicsView *view);
    void stopTimers();

    void setMapInfo(const MapInfo *info) override;
    void start() override;
    void beenden() override;
    void cleanScene() override;
    void continueStart() override;
    void stummeKarte() override;
    void itemClicked(int code) override;
    void sceneRectChanged(QRectF rect) override;
    void itemsceneRectChanged(QRectF rect) override;

    // The built-in picture ":/geodart/<name>.png" at half the interface scale.
    static QPixmap pixmap(const QString &name);
    void setPos(int id);
    void setAllGeoDartItemHidden(bool hidden);
    LabelItem *label(int id) const { return labels.value(id); }
    NewTextItem2 *text(int id) const { return texts.value(id); }
    QTimer *timer(int id) const { return timers.value(id); }
    QParallelAnimationGroup *animation(int id) const { return animations.value(id); }
    // The marked member of an animation group: the one whose end moves the game on.
    QPropertyAnimation *markedAnimation(int id) const { return marked.value(id); }
    QPropertyAnimation *introAnimation() const { return intro; }
    LineItem *lineItem() const { return line; }
    FahneItem *flagItem() const { return flag; }
    GeoDartScene *gameScene() const { return geoScene; }
    GeoDart *gameData() const { return game.get(); }
    const RegisterNodeInfo &currentPlace() const { return current; }
    const QList<RegisterNodeInfo> &questions() const { return queue; }
    const QList<RegisterNodeInfo> &drawnQuestions() const { return drawnSet; }
    bool isTargetActive() const { return targetActive; }
    bool isTargetBlinking() const { return targetBlinking; }
    bool isReadyForNext() const { return readyForNext; }
    // The true place of the current question in map pixels: as graded, and where the
    // flag goes.
    QPointF solutionPoint() const;
    QPointF flagPoint() const;

public slots:
    void slotSceneMoved();
    void slotNextGeoPoint();
    void slotBlinkingGeoDartZielscheibe();
    void slotBlinkingGeoDartZielscheibe2();
    void slotAnimationBlinkingZielscheibe();
    void slotAnimationWeiterZielscheibe();
    void slotAnimationWoLiegtEnded();
    void slotAnimationKommentar();
    void slotButtonPressed();
    void slotButtonDoubleClicked();
    void slotSetKommentar();
    void slotActiveZielscheibe();
    void slotHideGeoDartDistanceItems();

private:
    void buildLabels();
    void buildTexts();
    void buildTimers();
    void buildLine();
    void buildFlag();
    void buildAnimations();
    QParallelAnimationGroup *addAnimation(int id, const QList<QPair<QObject *, double>> &members);
    void pressed(const QString &sender);
    void stopBlink(int timerId, bool *phase);
    void blink(bool *phase, const char *first, const char *second);
    void animationWoLiegt();
    void beendet();
    void updateLine();
    void play(const QString &relative);
    void setText(int id, const QString &text);
    // Runs `step` after `ms` unless the game was started again or ended meanwhile.
    void later(int ms, const std::function<void()> &step);

    std::unique_ptr<GeoDart> game;
    GeoDartScene *geoScene;
    QMap<int, LabelItem *> labels;
    QMap<int, NewTextItem2 *> texts;
    QMap<int, QParallelAnimationGroup *> animations;
    QMap<int, QPropertyAnimation *> marked;
    QMap<int, QTimer *> timers;
    LineItem *line = nullptr;
    FahneItem *flag = nullptr;
    RegisterNodeInfo current;
    QList<RegisterNodeInfo> queue;
    QList<RegisterNodeInfo> drawnSet;
    QPointF lineStart;
    QPointF lineEnd;
    bool readyForNext = false;
    bool targetActive = false;
    bool commentPending = false;
    bool targetBlinkPhase = true;
    bool targetBlinking = false;
    bool weiterBlinkPhase = true;

    Map *mainMap = nullptr;
    std::unique_ptr<GeoDartSound> platformSound;
    GeoDartSound *sound;
    Durations times;
    QPointer<QPropertyAnimation> intro;
    // Counts starts and ends, so that a step scheduled for an earlier game does not run.
    int run = 0;
    std::mt19937 m_random{std::random_device{}()};
};
