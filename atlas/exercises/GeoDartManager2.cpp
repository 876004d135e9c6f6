/*
 * Runs a map guessing game: a place name is shown, the player drags a target onto the map and
 * checks it in, and the distance to the solution is graded and drawn. GeoDart holds places,
 * distance, grade and score, while the manager owns the scene items and moves the game on. There
 * is no central loop: each step starts a fade, a blink timer or a delayed call whose end triggers
 * the next step, until slotNextGeoPoint takes another place or ends the round. The flags
 * targetBlinking, targetActive and readyForNext decide what a click on the target does, and the
 * counter run cancels delayed steps of an abandoned round.
 */
#include "GeoDartManager2.h"

#include "ApplicationServices.h"
#include "ExerciseCodes.h"
#include "FahneItem.h"
#include "GeoDart.h"
#include "GeoDartScene.h"
#include "GeoDartSound.h"
#include "ItemScene.h"
#include "LabelItem.h"
#include "LektionWidget.h"
#include "LineItem.h"
#include "MapInfo.h"
#include "MessageWidget.h"
#include "NewTextItem2.h"
#include "PsdManager2.h"
#include "StyleServices.h"
#include "ui_LektionWidget.h"

#include <QFont>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QParallelAnimationGroup>
#include <QPen>
#include <QPropertyAnimation>
#include <QTimer>

namespace {

const QString kPrefix = QStringLiteral("G_");
// Z values compare within one scene. On the map the landscape (501) covers the target (500.8),
// which lies above the flag (500.75) and the line (500.74). The text values order items in
// lessonScene.
constexpr double kLandscapeZ = 501;
constexpr double kTextZ = 501.1;
constexpr double kPanelTextZ = 501.2;
constexpr int kFlagFrames = 30;

} // namespace

// Returns a copy with each time multiplied by factor; the object itself stays as it is.
GeoDartManager2::Durations GeoDartManager2::Durations::scaled(double factor) const
{
    // The product is cut to whole milliseconds and kept at 1 or more: 30 ms at factor 0.01 gives
    // 0.3, cut to 0, raised to 1. A blink interval of 0 would make its timer fire on every pass of
    // the event loop.
    const auto by = [factor](int ms) { return qMax(1, int(ms * factor)); };
    Durations d;
    d.startDelay = by(startDelay);
    d.intro = by(intro);
    d.nameShown = by(nameShown);
    d.blinkDelay = by(blinkDelay);
    d.checkInDelay = by(checkInDelay);
    d.resultDelay = by(resultDelay);
    d.fade = by(fade);
    d.blink = by(blink);
    return d;
}

// The build order matters: line and flag take their z value from the target, so the labels come
// first, and the animations need the texts, line and flag to exist already.
GeoDartManager2::GeoDartManager2(QObject *parent)
    : GameController3(kPrefix, QStringLiteral("Geodart"), parent)
    , game(std::make_unique<GeoDart>())
    , geoScene(new GeoDartScene(QStringLiteral("GeoDartScene"), nullptr))
    , platformSound(std::make_unique<GeoDartSound>())
    , sound(platformSound.get())
{
    connect(geoScene, &MoveZoomScene::signalSceneMoved, this, &GeoDartManager2::slotSceneMoved);
    // Lets eventFilter see the scene's double clicks before the scene handles them.
    geoScene->installEventFilter(this);
    buildLabels();
    buildTexts();
    buildTimers();
    buildLine();
    buildFlag();
    buildAnimations();
}

// The animations and timers were created without a parent, so they are deleted here by hand. The
// groups go before the scene because their fades act on items that the scene deletes.
GeoDartManager2::~GeoDartManager2()
{
    for (QParallelAnimationGroup *group : qAsConst(animations))
        group->stop();
    qDeleteAll(animations);
    qDeleteAll(timers);
    // The scene owns the map items.
    delete geoScene;
}

void GeoDartManager2::buildLabels()
{
    auto *landscape = new LabelItem(QString(), pixmap(QStringLiteral("GeoDart_landscape")), geoScene, true);
    landscape->setFlag(QGraphicsItem::ItemIsMovable, false);
    landscape->setFlag(QGraphicsItem::ItemIsSelectable, false);
    // Drawn items start locked to the map; the game's follow it only when it says so.
    landscape->setLocked(false);
    landscape->setZValue(kLandscapeZ);
    landscape->hide();
    labels.insert(Landscape, landscape);

    auto *target = new LabelItem(QString(), pixmap(QStringLiteral("geodart_zielscheibe")), geoScene, true);
    // pressed() tells the buttons apart by object name, so this text and the one for the check-in
    // button must match the strings there.
    target->setObjectName(QStringLiteral("Zielscheibe"));
    target->setLocked(false);
    target->setZValue(kLandscapeZ - 0.2);
    target->setFlag(QGraphicsItem::ItemIsSelectable, true);
    target->setFlag(QGraphicsItem::ItemIsMovable, false);
    target->setOpacity(0);
    target->hide();
    const QRectF face = target->contentRect();
    target->setPos(face.width() / 2, face.height() / 2);
    target->setPixelCoordinate(target->pos());
    connect(target, &LabelItem::mousePressed, this, &GeoDartManager2::slotButtonPressed);
    connect(target, &LabelItem::mouseDoubleClicked, this, &GeoDartManager2::slotButtonDoubleClicked);
    labels.insert(Target, target);

    // Without a fade of its own: one running at the first start would show "OK" before the
    // target can be checked in.
    auto *checkIn = new LabelItem(QString(), PsdManager2::pixmapFromStr(tr("OK"), QColor(), true), nullptr, false);
    // As a child the button moves with the dragged target, and its effective opacity is multiplied
    // by the target's, so it disappears when the target fades out.
    checkIn->setParentItem(target);
    // Its place is in the target's coordinates, not the scene's.
    checkIn->keepInScene = false;
    checkIn->setObjectName(QStringLiteral("GeoDartEinchecken"));
    checkIn->setLocked(false);
    checkIn->setZValue(kLandscapeZ + 0.2);
    checkIn->setFlag(QGraphicsItem::ItemIsMovable, false);
    checkIn->setOpacity(0);
    checkIn->setPos(face.center().x(), face.bottom() + checkIn->boundingRect().height() / 2);
    connect(checkIn, &LabelItem::mousePressed, this, &GeoDartManager2::slotButtonPressed);
    labels.insert(CheckIn, checkIn);
}

// Creates the texts from one table and files them under their ids. They start transparent and get
// their place later through setPos, once their final wording and so their width is known.
void GeoDartManager2::buildTexts()
{
    struct TextStyle
    {
        int id;
        QString text;
        int pointSize;
        double z;
    };
    const TextStyle styles[] = {
        {QuestionWord, tr("Wo liegt"), 15, kTextZ},
        // Replaced by the first question's place.
        {PlaceName, tr("Ort"), 23, kTextZ},
        {Comment, tr("Das war gut!"), 11, kTextZ},
        {Deviation, tr("Abweichung: 5 km"), 11, kTextZ},
        {Header, tr("Wo liegt"), 16, kPanelTextZ},
        {Counter, tr("Frage 0 von 5"), 16, kPanelTextZ},
        {Score, tr("0 Punkte"), 16, kPanelTextZ},
    };
    for (const TextStyle &style : styles) {
        auto *item = new NewTextItem2(style.text, nullptr, lessonScene);
        QFont font;
        font.setPointSize(style.pointSize);
        item->SetFont(font);
        item->setZValue(style.z);
        item->setOpacity(0);
        texts.insert(style.id, item);
    }
    texts.value(Deviation)->setOpacity(1);
    texts.value(Deviation)->hide();
}

// Both timers repeat until stopped: one blinks the target while it waits for the first press, the
// other once the result is shown and the next question can be called.
void GeoDartManager2::buildTimers()
{
    auto *targetBlink = new QTimer;
    targetBlink->setInterval(times.blink);
    connect(targetBlink, &QTimer::timeout, this, &GeoDartManager2::slotAnimationBlinkingZielscheibe);
    timers.insert(TargetBlink, targetBlink);
    auto *weiterBlink = new QTimer;
    weiterBlink->setInterval(times.blink);
    connect(weiterBlink, &QTimer::timeout, this, &GeoDartManager2::slotAnimationWeiterZielscheibe);
    timers.insert(WeiterBlink, weiterBlink);
}

void GeoDartManager2::buildLine()
{
    line = new LineItem(geoScene);
    line->setFlag(QGraphicsItem::ItemIsMovable, false);
    line->setFlag(QGraphicsItem::ItemIsSelectable, false);
    // The width is cut to whole pixels: scale 1.5 gives 4.5 and so 4. Below a third it becomes 0,
    // which Qt draws as a line one pixel wide at any zoom.
    line->pen = QPen(Qt::red, int(3 * StyleServices::currentScale()));
    line->setOpacity(0);
    line->setZValue(label(Target)->zValue() - 0.06);
}

void GeoDartManager2::buildFlag()
{
    QList<QPixmap> frames;
    // Frame names carry two padded digits, from fahne0000 to fahne0029.
    for (int i = 0; i < kFlagFrames; ++i)
        frames << pixmap(QStringLiteral("Fahne/fahne00%1").arg(i, 2, 10, QLatin1Char('0')));
    flag = new FahneItem(geoScene);
    flag->setLocked(false);
    flag->setFlag(QGraphicsItem::ItemIsMovable, false);
    flag->setFlag(QGraphicsItem::ItemIsSelectable, false);
    flag->setPixmaps(frames);
    const QRectF face = flag->contentRect();
    const float halfWidth = float(face.width() / 2);
    const float halfHeight = float(face.height() / 2);
    flag->setPos(halfWidth, halfHeight);
    flag->setZValue(label(Target)->zValue() - 0.05);
    flag->hide();
    // The frames show the pole's foot left of the middle and low down: it stands on the place.
    const double s = StyleServices::currentScale();
    // Only the drawing is shifted, pos() stays the place itself. At scale 1 a frame of 100 by 120
    // moves by 50 - 19 = 31 across and 60 - 120 + 11 = -49 down, that is, 49 up.
    flag->setTransform(QTransform::fromTranslate(halfWidth - 19 * s, halfHeight - 120 * s + 11 * s));
}

// Builds a group that fades each member to the given opacity. No start value is set, so a fade
// begins at the opacity the item has when the group starts. The first member is special: its fade
// goes into marked, and buildAnimations connects to that one.
QParallelAnimationGroup *GeoDartManager2::addAnimation(int id, const QList<QPair<QObject *, double>> &members)
{
    auto *group = new QParallelAnimationGroup;
    for (const auto &member : members) {
        auto *fade = new QPropertyAnimation(member.first, "opacity", group);
        fade->setDuration(times.fade);
        fade->setEasingCurve(QEasingCurve::InQuad);
        fade->setEndValue(member.second);
        group->addAnimation(fade);
    }
    marked.insert(id, qobject_cast<QPropertyAnimation *>(group->animationAt(0)));
    animations.insert(id, group);
    return group;
}

// Sets up the fades that link the steps of a question: 5 shows the question word, 1 the place
// name, 2 removes both, 3 removes the result texts, 6 clears target, flag and line. The order
// inside each list matters, as its first entry becomes the marked member.
void GeoDartManager2::buildAnimations()
{
    LabelItem *target = label(Target);
    // Used by beendet. Nothing is connected to its end, so the chain of steps stops there.
    addAnimation(0, {{text(Comment), 1}, {text(Deviation), 1}, {target, 0}, {flag, 0}});
    addAnimation(1, {{text(PlaceName), 1}});
    addAnimation(2, {{text(PlaceName), 0}, {text(QuestionWord), 0}});
    addAnimation(3, {{text(Comment), 0}, {text(Deviation), 0}});
    addAnimation(5, {{text(QuestionWord), 1}});
    addAnimation(6, {{flag, 0}, {line, 0}, {target, 0}});
    // The marked member's end moves the game on, not the group's.
    connect(marked.value(1), &QAbstractAnimation::finished, this, &GeoDartManager2::slotBlinkingGeoDartZielscheibe);
    // Check-in is accepted from here on, when the question has faded out; an earlier attempt is
    // dropped in slotButtonDoubleClicked.
    connect(marked.value(2), &QAbstractAnimation::finished, this, &GeoDartManager2::slotActiveZielscheibe);
    connect(marked.value(3), &QAbstractAnimation::finished, this, &GeoDartManager2::slotHideGeoDartDistanceItems);
    connect(marked.value(5), &QAbstractAnimation::finished, this, &GeoDartManager2::slotAnimationWoLiegtEnded);
    connect(marked.value(6), &QAbstractAnimation::finished, this, &GeoDartManager2::slotNextGeoPoint);
}

bool GeoDartManager2::eventFilter(QObject *watched, QEvent *event)
{
    // A picture label never reports double clicks itself: the game scene's double click on
    // the target is the check-in the target's signal stands for.
    if (watched == geoScene && event->type() == QEvent::GraphicsSceneMouseDoubleClick) {
        auto *click = static_cast<QGraphicsSceneMouseEvent *>(event);
        LabelItem *target = label(Target);
        // The click is mapped into the target's own coordinates, because contains() tests the
        // item's shape there and not in the scene.
        if (click->button() == Qt::LeftButton && target->isVisible()
            && target->contains(target->mapFromScene(click->scenePos())))
            emit target->mouseDoubleClicked();
    }
    return GameController3::eventFilter(watched, event);
}

// Null goes back to the built-in output. A given output is not owned and must live as long as it
// is set.
void GeoDartManager2::setSoundOutput(GeoDartSound *output)
{
    sound = output ? output : platformSound.get();
}

// Timers and fades copied their times when they were built, so the new values are pushed into them
// here. The other delays are read from times when a step is scheduled and need no update.
void GeoDartManager2::setDurations(const Durations &durations)
{
    times = durations;
    for (QTimer *timer : qAsConst(timers))
        timer->setInterval(times.blink);
    for (QParallelAnimationGroup *group : qAsConst(animations))
        for (int i = 0; i < group->animationCount(); ++i)
            static_cast<QPropertyAnimation *>(group->animationAt(i))->setDuration(times.fade);
}

// Loads a picture from the resources and scales it by currentHalfScale, cutting to whole pixels:
// 101 wide at 0.5 becomes 50. A missing picture comes back null and unscaled. The blink timers
// call this on each tick.
QPixmap GeoDartManager2::pixmap(const QString &name)
{
    const QPixmap stored(QStringLiteral(":/geodart/%1.png").arg(name));
    if (stored.isNull())
        return stored;
    const double half = StyleServices::currentHalfScale();
    return stored.scaled(int(stored.width() * half), int(stored.height() * half), Qt::KeepAspectRatio,
                         Qt::SmoothTransformation);
}

// Places one text by its current size in the lesson scene. PlaceName reads the y of QuestionWord
// and Deviation that of Comment, so the first of a pair must be placed before the second.
void GeoDartManager2::setPos(int id)
{
    NewTextItem2 *item = text(id);
    if (!item)
        return;
    const QRectF area = lessonScene->sceneRect();
    const qreal W = area.width();
    const qreal H = area.height();
    const qreal w = item->boundingRect().width();
    const qreal h = item->boundingRect().height();
    switch (id) {
    case QuestionWord:
    case Comment: {
        // The pair (question word and place name, or comment and deviation) ends above the
        // question, counter and score at the bottom, also in a low lesson window.
        const qreal lineHeight = text(Header) ? text(Header)->boundingRect().height() : h;
        // Header, counter and score take three lines plus gaps of 5: with H = 600 and lines of 30
        // the block begins at 600 - 90 - 15 = 495.
        const qreal bottomBlockTop = H - 3 * lineHeight - 15;
        const NewTextItem2 *second = text(id == QuestionWord ? PlaceName : Deviation);
        const qreal h2 = second ? second->boundingRect().height() : h;
        // From the top of the first text to the bottom of the second. The first three terms repeat
        // the offset the second text is given below, so a change there must be made here too.
        const qreal pairHeight = 5 + h2 + h2 / 2 + h2;
        // Normally h / 2 + 40 from the top, higher if the pair would reach the bottom block, but
        // not above the edge. With h = 20, h2 = 40 and lines of 30 the pair needs 105: at H = 600
        // y is 50, at H = 250 it is 145 - 5 - 105 = 35, and at H = 200 the result of -15 becomes
        // 0.
        item->setPos((W - w) / 2, qMax<qreal>(0, qMin<qreal>(h / 2 + 40, bottomBlockTop - 5 - pairHeight)));
        break;
    }
    case PlaceName:
        item->setPos((W - w) / 2, text(QuestionWord)->y() + 5 + h + h / 2);
        break;
    case Deviation:
        item->setPos((W - w) / 2, text(Comment)->y() + 5 + h + h / 2);
        break;
    case Header:
        item->setPos(W - float(w) - 10, int(H - 3 * h - 15));
        break;
    case Counter:
        item->setPos(W - float(w) - 10, int(H - 2 * h - 10));
        break;
    case Score:
        item->setPos(W - float(w) - 10, int(H - h - 5));
        break;
    default:
        break;
    }
}

// Changes both visibility and opacity, so after hiding, an item needs show() as well as a fade to
// be seen again. Line, check-in button, header, score and counter are not covered; start and
// beenden make those transparent themselves.
void GeoDartManager2::setAllGeoDartItemHidden(bool hidden)
{
    const QList<QGraphicsItem *> items = {text(QuestionWord), text(PlaceName), text(Comment), text(Deviation),
                                          label(Target), flag};
    for (QGraphicsItem *item : items) {
        item->setVisible(!hidden);
        item->setOpacity(hidden ? 0 : 1);
    }
}

// Places the text again after the change, since centring and right alignment depend on the new
// width.
void GeoDartManager2::setText(int id, const QString &value)
{
    text(id)->SetText(value);
    setPos(id);
}

void GeoDartManager2::play(const QString &relative)
{
    sound->play(resourcenPath() + relative);
}

// Runs step after ms milliseconds, unless the round has changed by then. A step scheduled while
// run is 4 finds 5 after a restart and does nothing. Having this as context also drops the call if
// the manager is destroyed first.
void GeoDartManager2::later(int ms, const std::function<void()> &step)
{
    const int scheduled = run;
    QTimer::singleShot(ms, this, [this, scheduled, step] {
        if (run == scheduled)
            step();
    });
}

void GeoDartManager2::initialize()
{
    lektionWidget()->form()->btnLoesung->hide();
}

// The scene rectangle takes the view's size, so at this point one scene unit matches one view
// pixel. A null view changes nothing.
void GeoDartManager2::setToView(QGraphicsView *view)
{
    if (!view)
        return;
    setScene(geoScene);
    setGameView(view);
    geoScene->setSceneRect(0, 0, view->width(), view->height());
    view->setScene(geoScene);
}

void GeoDartManager2::stopTimers()
{
    for (QTimer *timer : qAsConst(timers))
        timer->stop();
}

void GeoDartManager2::setMapInfo(const MapInfo *info)
{
    GameController3::setMapInfo(info);
}

// Prepares a round: resets items and flags, reads the places, fills the queue and schedules the
// map. Without a chosen category it returns before touching anything, so a running round goes on.
void GeoDartManager2::start()
{
    const QStringList chosen = selectedCategorie();
    if (chosen.isEmpty())
        return;
    // Cancels the delayed steps of the round before, which would otherwise act on the new one.
    ++run;
    if (intro)
        intro->stop();
    flag->stopAnimation();
    readyForNext = targetActive = commentPending = targetBlinking = false;
    lektionWidget()->resizePage();

    const QRectF area = geoScene->sceneRect();
    label(Landscape)->setPos(area.width() / 2, area.height() / 2);
    line->setOpacity(0);
    for (QGraphicsItem *item : {static_cast<QGraphicsItem *>(label(CheckIn)), static_cast<QGraphicsItem *>(text(Header)),
                                static_cast<QGraphicsItem *>(text(Score)), static_cast<QGraphicsItem *>(text(Counter))})
        item->setOpacity(0);
    setAllGeoDartItemHidden(true);
    setText(Header, QStringLiteral("Wo liegt") + QLatin1Char('?'));

    const int width = mapInfo ? mapInfo->width : 0;
    const int height = mapInfo ? mapInfo->height : 0;
    // Read again for each start, as drawing removes the chosen places from the game's list.
    game->readFile(currentAufgabenFile(kPrefix, chosen.first()), width, height);
    if (!game->isLoaded())
        return;
    game->setOnePixelToMeter(onePixelToMeter, massstabFactor);

    const int available = game->numberOfGeoPoints();
    // Too few places shorten the round after a message: with 10 wanted and 7 present, count
    // becomes 7 and the counter shows questions out of 7.
    if (available < count) {
        QString message;
        if (available == 0)
            message = tr("Es wurden %1 ausgewählt. Leider steht keiner zur Verfügung.").arg(count);
        else if (available == 1)
            message = tr("Es wurden %1 ausgewählt. Leider steht nur einer zur Verfügung.").arg(count);
        else
            message = tr("Es wurden %1 ausgewählt. Leider stehen nur %2 zur Verfügung.").arg(count).arg(available);
        ApplicationServices *services = ApplicationServices::instance();
        if (MessageWidget *box = services ? services->messageWidget() : nullptr)
            box->information(parentWidget, tr("Information"), message);
        count = available;
    }

    queue.clear();
    // An empty drawnSet means a new round; a filled one means a repeat, which asks the same places
    // in the same order.
    if (drawnSet.isEmpty()) {
        // solutionPoint makes the same version test, so anchors turned into map pixels here are
        // not scaled a second time for grading.
        const bool relative = !game->version().isEmpty();
        for (int i = 0; i < count && game->numberOfGeoPoints() > 0; ++i) {
            // Each drawn place is removed below, so the remainder is taken of a shrinking list and
            // no entry is drawn twice. The loop condition keeps the divisor above 0.
            const int index = int(m_random() % quint32(game->numberOfGeoPoints()));
            RegisterNodeInfo place = game->getGeoPoint(index);
            if (relative) {
                // Anchors of a versioned file are fractions of the map.
                place.anchorEnd = QPointF(place.anchorEnd.x() * width, place.anchorEnd.y() * height);
                place.anchorStart = QPointF(place.anchorStart.x() * width, place.anchorStart.y() * height);
            }
            queue << place;
            drawnSet << place;
            game->removeGeoPointAt(index);
        }
    } else {
        queue = drawnSet;
    }
    play(QStringLiteral("sounds/01_GeoDart_Start.wav"));
    later(times.startDelay, [this] { slotLadeStummeKarte(); });
}

// Loads the map into the game scene and, if the file names layers, renders those layers. Without
// map information the loading is skipped.
void GeoDartManager2::stummeKarte()
{
    if (mapInfo) {
        geoScene->setFileName(mapInfo->idxFile, false);
        geoScene->setLoadScene(true);
        geoScene->setShowInScreen(true);
    }
    if (selectedCategorie().isEmpty())
        return;
    const QStringList layers = game->ebenenListe();
    if (!layers.isEmpty())
        renderLayers(geoScene, mainMap, layers);
}

void GeoDartManager2::continueStart()
{
    // Must come before the first slotNextGeoPoint: on a repeat the last-question mark of the round
    // before would still be set and end the new one at once.
    game->start();
    LabelItem *landscape = label(Landscape);
    landscape->setOpacity(1);
    landscape->show();
    setPos(Header);
    auto *fade = new QPropertyAnimation(landscape, "opacity");
    fade->setStartValue(1.0);
    fade->setEndValue(0.0);
    fade->setDuration(times.intro);
    fade->setEasingCurve(QEasingCurve::InQuad);
    connect(fade, &QPropertyAnimation::finished, this, &GeoDartManager2::slotNextGeoPoint);
    intro = fade;
    // The fade deletes itself when it stops. Stopped before its end it sends no finished signal,
    // so a cancelled intro does not ask a question.
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

// Begins the next question or ends the round; called after the intro and after each result has
// faded out. It also unlocks the target, which the check-in before had fixed to the map.
void GeoDartManager2::slotNextGeoPoint()
{
    label(Landscape)->hide();
    for (int id : {Header, Score, Counter}) {
        text(id)->show();
        text(id)->setOpacity(1);
    }
    LabelItem *target = label(Target);
    target->setFlag(QGraphicsItem::ItemIsMovable, true);
    target->setFlag(QGraphicsItem::ItemIsSelectable, true);
    target->setLocked(false);

    // The place is still in the queue here, hence the + 1: with count 5, a queue of 5 gives
    // question 1 and a queue of 1 gives question 5. An empty queue shows count itself, so the end
    // does not read 6 of 5.
    const int asked = queue.isEmpty() ? count : count - queue.size() + 1;
    setText(Counter, tr("Frage %1 von %2").arg(asked).arg(count));
    // arg() fills the lowest numbered marker present, so a lone %3 works.
    setText(Score, tr("%3 Punkte").arg(game->getScore()));

    // A game without any place ends at its first question.
    if (game->isLastQuestion() || queue.isEmpty()) {
        lektionWidget()->slotClickedItem(ExerciseCode::Solution);
        beendet();
        return;
    }
    current = queue.takeFirst();
    // Taking the last place sets the mark now; the next call, after this question's result, then
    // ends the round.
    if (queue.isEmpty())
        game->setLastQuestion(true);
    animationWoLiegt();
}

void GeoDartManager2::animationWoLiegt()
{
    setPos(QuestionWord);
    text(QuestionWord)->show();
    animations.value(5)->start();
    play(QStringLiteral("sounds/16_Fragestellung.wav"));
}

void GeoDartManager2::slotAnimationWoLiegtEnded()
{
    // Where the user sees and reaches it: the lesson window lies over part of the map.
    LabelItem *target = label(Target);
    target->setPos(freeViewCentre());
    target->show();
    setText(PlaceName, current.name + QLatin1Char('?'));
    text(PlaceName)->show();
    animations.value(1)->start();
    // Counts from the start of the fade-in, not from its end, so the two can overlap.
    later(times.nameShown, [this] {
        // The fade-out animates the name's opacity too and would stop a fade-in that is
        // still running before it ends: the target would never blink. Finish it first.
        QAbstractAnimation *fadeIn = animations.value(1);
        // Jumping to the end makes the marked fade send finished, which runs
        // slotBlinkingGeoDartZielscheibe before the fade-out starts.
        if (fadeIn->state() != QAbstractAnimation::Stopped)
            fadeIn->setCurrentTime(fadeIn->totalDuration());
        animations.value(2)->start();
    });
}

// The name's fade-in has ended. The header takes over the full question, so it stays readable
// after the large text is gone.
void GeoDartManager2::slotBlinkingGeoDartZielscheibe()
{
    setText(Header, QStringLiteral("Wo liegt ") + current.name + QLatin1Char('?'));
    later(times.blinkDelay, [this] { slotBlinkingGeoDartZielscheibe2(); });
}

// Makes the target visible and sets targetBlinking, which lets the next press on it offer the
// check-in button.
void GeoDartManager2::slotBlinkingGeoDartZielscheibe2()
{
    timer(TargetBlink)->start();
    label(Target)->setOpacity(1);
    targetBlinking = true;
    play(QStringLiteral("sounds/05_Zielscheibe_blinkt.wav"));
}

// Shows the first picture when the phase is true and the second when it is false, then flips it,
// so the two alternate from tick to tick.
void GeoDartManager2::blink(bool *phase, const char *first, const char *second)
{
    label(Target)->setPixmap(pixmap(QLatin1String(*phase ? first : second)));
    *phase = !*phase;
}

void GeoDartManager2::slotAnimationBlinkingZielscheibe()
{
    blink(&targetBlinkPhase, "gz01_phase_01", "gz01_phase_02");
}

void GeoDartManager2::slotAnimationWeiterZielscheibe()
{
    blink(&weiterBlinkPhase, "weiter_phase_01", "weiter_phase_02");
}

// Puts the plain picture back, as the timer may stop on either one, and resets the phase so that
// the next blinking begins with its first picture.
void GeoDartManager2::stopBlink(int timerId, bool *phase)
{
    timer(timerId)->stop();
    label(Target)->setPixmap(pixmap(QStringLiteral("geodart_zielscheibe")));
    *phase = true;
}

void GeoDartManager2::slotActiveZielscheibe()
{
    targetActive = true;
}

// sender() is null when this is called directly and not by a signal; the name is then empty and
// pressed() ignores it.
void GeoDartManager2::slotButtonPressed()
{
    pressed(sender() ? sender()->objectName() : QString());
}

// What a press on the target does depends on the step: while it blinks, the press stops that and
// shows the check-in button; after the result, it starts the way to the next question. In between
// neither flag is set and the press does nothing here.
void GeoDartManager2::pressed(const QString &name)
{
    if (name == QLatin1String("Zielscheibe")) {
        if (targetBlinking) {
            targetBlinking = false;
            stopBlink(TargetBlink, &targetBlinkPhase);
            label(CheckIn)->show();
            label(CheckIn)->setOpacity(1);
        } else if (readyForNext) {
            stopBlink(WeiterBlink, &weiterBlinkPhase);
            // readyForNext stays set until this fade ends. A second press meanwhile calls start()
            // on a running group, which Qt ignores.
            animations.value(3)->start();
        }
    } else if (name == QLatin1String("GeoDartEinchecken")) {
        slotButtonDoubleClicked();
    }
}

// The place in map pixels, as grading needs it. For a file without a version the anchor refers to
// the original image: with an image width of 2000 and a map width of 1000, (600, 400) becomes
// (300, 200). The width ratio serves both axes, and a width of -1 means none was given.
QPointF GeoDartManager2::solutionPoint() const
{
    const QPointF stored = current.anchorEnd;
    const double imageWidth = game->getOriginalImageSize().x();
    if (game->version().isEmpty() && imageWidth != -1 && mapInfo)
        return stored * (mapInfo->width / imageWidth);
    return stored;
}

QPointF GeoDartManager2::flagPoint() const
{
    // Unlike the graded point, the flag's does not look at the version.
    const QPointF stored = current.anchorEnd;
    const double imageWidth = game->getOriginalImageSize().x();
    if (imageWidth != -1 && mapInfo)
        return stored * (mapInfo->width / imageWidth);
    return stored;
}

// Checks the guess in, from the button or a double click. Clearing targetActive makes further
// clicks harmless until the next question has faded out, so a question is graded once.
void GeoDartManager2::slotButtonDoubleClicked()
{
    if (!targetActive)
        return;
    LabelItem *target = label(Target);
    label(CheckIn)->setOpacity(0);
    lineStart = target->mapToScene(target->contentRect().center());
    // Records the map pixel under the target's centre. It must precede the comparison, which reads
    // pixelCoordinate and measures in map pixels, not on the screen.
    geoScene->setItemPixelPos(target, lineStart);
    game->compareGeoDartPosition(target->pixelCoordinate(), solutionPoint());
    targetActive = false;
    commentPending = true;
    target->setFlag(QGraphicsItem::ItemIsMovable, false);
    // From now on the target belongs to its place on the map and follows when the map moves;
    // sceneRectChanged also tests this lock.
    target->setLocked(true);
    geoScene->setItemPixelPos(target, target->pos());
    if (!targetActive && commentPending) {
        later(times.checkInDelay, [this] { slotSetKommentar(); });
        commentPending = false;
    }
}

void GeoDartManager2::slotSetKommentar()
{
    // requestSolution adds the points as well as returning the text, so it must run once per
    // question. The new score appears later, in slotAnimationKommentar.
    setText(Comment, game->requestSolution());
    text(Comment)->show();
    // One decimal and a full stop whatever the locale.
    setText(Deviation, QStringLiteral("Abweichung: ") + QString::number(double(game->getDistance()), 'f', 1)
                           + QStringLiteral(" km"));
    text(Deviation)->show();

    // The solution is in map pixels and is converted to where it now lies in the scene. This end
    // and lineStart, taken at check-in, are the ends of the line.
    lineEnd = geoScene->screenPos(flagPoint());
    flag->setLocked(true);
    flag->setPos(lineEnd);
    geoScene->setItemPixelPos(flag, flag->pos());
    flag->setOpacity(1);
    flag->show();
    flag->startAnimation();

    line->setLine(QLineF(line->mapFromScene(lineStart), line->mapFromScene(lineEnd)));
    const QRectF face = line->contentRect();
    line->setPos(float(face.width() / 2), float(face.height() / 2));
    line->show();

    play(QStringLiteral("sounds/14_Fahne_platziert.wav"));
    later(times.resultDelay, [this] { slotAnimationKommentar(); });
}

// Reveals what slotSetKommentar prepared: the texts and the line were already shown there, but
// still had opacity 0.
void GeoDartManager2::slotAnimationKommentar()
{
    const int grade = game->getGrade();
    // The sound's number is the grade plus 6, padded to two digits: grade 1 plays 07_Note_1, grade
    // 6 plays 12_Note_6. A grade of 0, from before the first guess, has no sound.
    if (grade >= 1 && grade <= 6)
        play(QStringLiteral("sounds/%1_Note_%2.wav").arg(grade + 6, 2, 10, QLatin1Char('0')).arg(grade));
    text(Comment)->setOpacity(1);
    text(Deviation)->setOpacity(1);
    line->setOpacity(1);
    setText(Score, tr("%3 Punkte").arg(game->getScore()));
    readyForNext = true;
    timer(WeiterBlink)->start();
}

// The result texts are gone. With readyForNext cleared, presses are ignored while target, flag and
// line fade; the end of that fade calls slotNextGeoPoint.
void GeoDartManager2::slotHideGeoDartDistanceItems()
{
    play(QStringLiteral("sounds/13_Weiter.wav"));
    readyForNext = false;
    animations.value(6)->start();
    flag->stopAnimation();
}

// Reuses the comment and deviation texts for the closing message and the total score, fading them
// in while target and flag fade out.
void GeoDartManager2::beendet()
{
    setText(Comment, QStringLiteral("GeoDart beendet"));
    setText(Deviation, QStringLiteral("Gesamtpunkte: %1").arg(game->getScore()));
    // A game that never asked has both texts hidden still.
    text(Comment)->show();
    text(Deviation)->show();
    animations.value(0)->start();
    flag->stopAnimation();
    play(QStringLiteral("sounds/02_Runde_vorbei.wav"));
}

// Any code stops the blinking. What differs is drawnSet, which decides in start() between new
// places and a repeat.
void GeoDartManager2::itemClicked(int code)
{
    stopTimers();
    switch (code) {
    case ExerciseCode::NextTasks:
        queue.clear();
        drawnSet.clear();
        // The set must be empty before this, or start() would ask the old places again.
        slotClickedItem(ExerciseCode::Start);
        break;
    case ExerciseCode::CloseLesson:
    case ExerciseCode::EndLesson:
        queue.clear();
        drawnSet.clear();
        break;
    default:
        // A repeat keeps the drawn questions: the restart the base made asks them again.
        break;
    }
}

void GeoDartManager2::beenden()
{
    setAllGeoDartItemHidden(true);
    for (QGraphicsItem *item : {static_cast<QGraphicsItem *>(label(CheckIn)), static_cast<QGraphicsItem *>(text(Header)),
                                static_cast<QGraphicsItem *>(text(Score)), static_cast<QGraphicsItem *>(text(Counter))})
        item->setOpacity(0);
    line->setOpacity(0);
    cleanScene();
}

void GeoDartManager2::cleanScene()
{
    // Steps scheduled for the ended game do not run any more.
    ++run;
    if (intro)
        intro->stop();
    // A fade stopped before its end sends no finished signal, so stopping the groups does not lead
    // on to the next step.
    for (QParallelAnimationGroup *group : qAsConst(animations))
        group->stop();
    flag->stopAnimation();
    stopTimers();
}

void GeoDartManager2::updateLine()
{
    // Positions, not scene positions: the flag's picture is shifted by its transform.
    line->setLine(QLineF(line->mapFromScene(label(Target)->pos()), line->mapFromScene(flag->pos())));
}

// The line stores its two ends and does not follow the map by itself, so it is drawn anew between
// target and flag whenever the map moves.
void GeoDartManager2::slotSceneMoved()
{
    if (line->isVisible() || line->opacity() == 1)
        updateLine();
}

// Before check-in the target is not tied to the map and nothing is moved. Afterwards the items are
// placed first, because the line then reads their new positions.
void GeoDartManager2::sceneRectChanged(QRectF)
{
    if (!label(Target)->isLocked())
        return;
    geoScene->setItemsPosition();
    slotSceneMoved();
}

void GeoDartManager2::itemsceneRectChanged(QRectF)
{
    // Walks the ids from QuestionWord to Score, so a new text id must lie in that range to be
    // placed again on resizing.
    for (int id = QuestionWord; id <= Score; ++id)
        setPos(id);
}
