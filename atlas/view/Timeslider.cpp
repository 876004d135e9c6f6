/*
 * Drives the slider panel: it maps the knob's place to a segment index and a percentage, animates
 * moves between dates, and saves and restores the panel's state. A dragged knob reports through
 * slotSliderMoved, and timed moves reach the same slot through tick and setValueAbsolut, so both
 * end in signalIndexValueChanged. initialize() has to run before the dates are set, because
 * without a panel setDateList drops them. A date given to setToDate waits until slotVariantenView
 * applies it once; setDateList clears a waiting date, so set the list first.
 */
#include "Timeslider.h"

#include "ApplicationServices.h"
#include "SliderItem.h"
#include "TimesliderItem.h"
#include "ViewScene2.h"

#include <QDomElement>
#include <QEasingCurve>
#include <QTimer>

Timeslider::Timeslider(ViewScene2 *scene, QObject *parent)
    : Timeslider(scene, nullptr, parent)
{
}

Timeslider::Timeslider(ViewScene2 *scene, QGraphicsScene *extraScene, QObject *parent)
    : QObject(parent)
    , m_s(ApplicationServices::currentScale())
    , m_scene(scene)
    , m_extraScene(extraScene)
    , m_moveTimer(new QTimer(this))
{
    // One timer drives every move: a move started while another runs takes it over
    // instead of adding a second chain of ticks.
    m_moveTimer->setSingleShot(true);
    m_moveTimer->setInterval(kTickInterval);
    // The direction is read when the timer fires, so it is that of the latest tick.
    connect(m_moveTimer, &QTimer::timeout, this, [this] { tick(m_forwardTick); });
    if (scene) {
        connect(scene, &QGraphicsScene::sceneRectChanged, this, &Timeslider::slotSceneRectChanged);
        connect(scene, &ViewScene2::signalVariantenView, this, &Timeslider::slotVariantenView);
        connect(this, &Timeslider::signalIndexValueChanged, scene, &ViewScene2::slotIndexValueChanged);
    }
}

Timeslider::~Timeslider()
{
    // A scene destroyed earlier has deleted its items; the QPointer is then null and the delete
    // does nothing.
    delete m_item.data();
}

void Timeslider::initialize()
{
    if (m_item)
        return;
    m_item = new TimesliderItem(this);
    m_item->setZValue(900);
    m_item->setFlag(QGraphicsItem::ItemIsSelectable);
    connect(m_item->knob(), &SliderItem::signalSliderMoved, this, &Timeslider::slotSliderMoved);
    connect(m_item->knob(), &SliderItem::signalSliderReleased, this, &Timeslider::slotSliderReleased);
    if (m_extraScene) {
        m_item->setFramedLook(false);
        m_item->setPos(0, 0);
        m_item->setFlag(QGraphicsItem::ItemIsMovable, false);
        m_extraScene->addItem(m_item);
    } else if (m_scene) {
        m_item->setFlag(QGraphicsItem::ItemIsMovable);
        m_item->setPos(defaultPosition(m_scene->sceneRect()));
        m_scene->addItem(m_item);
    }
}

float Timeslider::track() const
{
    return float(270 * m_s);
}

QPointF Timeslider::defaultPosition(const QRectF &sceneRect) const
{
    // The panel's size plus a margin, taken from the lower right corner: at scale 1 a scene of
    // 1000 x 800 gives (655, 647).
    return QPointF(sceneRect.width() - 330 * m_s - 15 * m_s, sceneRect.height() - 104 * m_s - 49 * m_s);
}

void Timeslider::setLabelText(const QStringList &labels)
{
    if (m_item)
        m_item->setLabel(labels);
}

void Timeslider::setDateList(int first, const QList<int> &dates, int last)
{
    if (!m_item)
        return;
    m_pendingDate = -1;
    m_pendingStep = -1.0f;
    // Both end dates are in this list, while m_positions starts at the first inner date, so date k
    // belongs to position k - 1.
    m_dates = QList<int>() << first << dates << last;
    m_positions = m_item->setDateList(first, dates, last);
}

void Timeslider::setToDate(int date, float step)
{
    m_pendingDate = date;
    m_pendingStep = step;
}

void Timeslider::setToDatePrivate(int date, float step)
{
    if (!m_item)
        return;
    // A given step wins over the date; -1 means that there is none.
    if (step > -1) {
        m_item->knob()->setStep(step);
        return;
    }
    const int k = m_dates.indexOf(date);
    if (k < 0)
        return;
    float value;
    if (k == 0)
        value = 0;
    else if (k == m_dates.size() - 1)
        value = float(270 * m_s / 100) * 100;
    else
        value = m_positions.value(k - 1);
    setValueAbsolut(value);
}

void Timeslider::setStep(float value)
{
    if (m_item)
        m_item->knob()->setStep(value);
}

float Timeslider::step() const
{
    return m_item ? m_item->knob()->step() : 0.0f;
}

void Timeslider::setValue(float percentage)
{
    setValueAbsolut(float(270 * m_s / 100) * percentage);
}

void Timeslider::setValueAbsolut(float value)
{
    if (!m_item)
        return;
    // The knob keeps itself on the track; the pair is that of the value asked for.
    m_item->knob()->setPos(value + 30 * m_s, 68 * m_s);
    // setPos emits no knob signal, unlike SliderItem::setStep, so the new value has to be reported
    // here.
    slotSliderMoved(value);
}

// A segment includes the position at its right end. With positions 90 and 270, a value of 180
// gives index 2 and (180 - 90) * 100 / 180 = 50 percent, while 90 itself gives index 1 and 100
// percent.
QPair<int, int> Timeslider::getIndexChecks(float value) const
{
    if (m_positions.isEmpty())
        return { 1, qRound(value * 100 / track()) };
    int index = 1;
    int low = 0;
    int high = 0;
    for (int i = 0; i < m_positions.size(); ++i) {
        if (m_positions.at(i) >= value) {
            index = i + 1;
            low = i > 0 ? m_positions.at(i - 1) : 0;
            high = m_positions.at(i);
            break;
        }
    }
    // A first position of 0 makes a segment without width; the factor is then 0 and no division by
    // zero takes place.
    const float factor = high - low > 0 ? 100.0f / float(high - low) : float(high);
    return { index, qRound((value - float(low)) * factor) };
}

void Timeslider::slotSliderMoved(float value)
{
    const QPair<int, int> pair = getIndexChecks(value);
    emit signalIndexValueChanged(pair.first, pair.second);
}

// Lets a knob dropped near the edge of a segment run on to a date; from 15 to 85 percent it stays
// where it is. The step of 0.07 passes 1 after 15 ticks, about 0.4 seconds, against about a second
// for the usual 0.025.
void Timeslider::slotSliderReleased(float value)
{
    const int percentage = getIndexChecks(value).second;
    if (percentage < 15) {
        m_progressStep = 0.07f;
        slotClickedItem(0);
    } else if (percentage >= 86) {
        m_progressStep = 0.07f;
        slotClickedItem(1);
    }
}

void Timeslider::slotClickedItem(int code)
{
    // Without positions the neighbouring dates are the ends of the track, so 0 and 1 become 2 and
    // 3. This also ensures that case 1 finds a last position to read.
    if (m_positions.isEmpty() && (code == 0 || code == 1))
        code += 2;
    m_progress = 0;
    const float x = step();
    switch (code) {
    case 0: {
        setPrevMove(true);
        float target = 0;
        // Relies on ascending positions: the last one left of the knob wins. With 90 and 270, a
        // knob at 180 goes to 90 and one at 90 goes on to 0.
        for (int p : qAsConst(m_positions)) {
            if (float(p) < x)
                target = p;
        }
        m_startValue = x;
        m_distance = x - target;
        slotPrevCheck();
        break;
    }
    case 1: {
        if (x >= float(m_positions.last())) {
            // At the right end: stop a running forward move, emit nothing.
            setPrevMove(true);
            return;
        }
        float target = m_positions.last();
        for (int p : qAsConst(m_positions)) {
            if (float(p) > x) {
                target = p;
                break;
            }
        }
        setNextMove(true);
        m_startValue = x;
        m_distance = target - x;
        slotNextCheck();
        break;
    }
    case 2:
        setPrevMove(true);
        m_startValue = x;
        m_distance = x;
        slotPrevCheck();
        break;
    case 3:
        setNextMove(true);
        m_startValue = x;
        m_distance = track() - x;
        slotNextCheck();
        break;
    default:
        break;
    }
    // A repeated code has moved the knob again above, but the layout work and signalClickedItem
    // below are only for a code that differs from the one before. The code compared and emitted is
    // the mapped one, so 0 may go out as 2.
    if (code == m_lastClick)
        return;
    m_lastClick = code;
    if (code == 14 || code == 15 || code == 16) {
        setValueAbsolut(0);
        if (code == 16 && m_scene && m_scene->viewOrder() >= 2)
            m_scene->setViewOrder(1);
        // Runs from the event loop, after the slots called directly by the signal below.
        QTimer::singleShot(0, this, &Timeslider::slotSceneUpdate);
    }
    emit signalClickedItem(code);
}

void Timeslider::slotNextCheck()
{
    tick(true);
}

void Timeslider::slotPrevCheck()
{
    tick(false);
}

// Places the knob for the current progress and arms the next tick. OutQuad starts fast and slows
// down: at progress 0.5 it yields 0.75, so a forward move from 90 over 180 stands at 225.
void Timeslider::tick(bool forward)
{
    const QEasingCurve curve(QEasingCurve::OutQuad);
    const float e = float(curve.valueForProgress(qBound(0.0, double(m_progress), 1.0)));
    setValueAbsolut(forward ? m_startValue + e * m_distance : m_startValue - e * m_distance);
    const bool running = forward ? m_nextMove : m_prevMove;
    // Tested after the knob is placed, so that the tick past 1, bounded to 1 above, still lands it
    // on the target. The usual pace is restored here for the next move.
    if (m_progress > 1 || !running) {
        m_progressStep = 0.025f;
        return;
    }
    m_forwardTick = forward;
    m_moveTimer->start();
    m_progress += m_progressStep;
}

void Timeslider::setEnable(int code, bool on)
{
    if (m_item)
        m_item->setEnable(code, on);
}

void Timeslider::reset()
{
    if (m_item)
        m_item->reset();
}

void Timeslider::show(bool on)
{
    setVisible(on);
}

void Timeslider::setVisible(bool on)
{
    if (m_item)
        m_item->setVisible(on);
}

bool Timeslider::isVisible() const
{
    return m_item && m_item->isVisible();
}

int Timeslider::viewState() const
{
    return m_item ? m_item->layout() : 16;
}

void Timeslider::setTitel(const QString &title)
{
    if (m_item)
        m_item->setTitel(title);
}

void Timeslider::setPrevMove(bool on)
{
    m_prevMove = on;
    m_nextMove = !on;
}

void Timeslider::setNextMove(bool on)
{
    m_nextMove = on;
    m_prevMove = !on;
}

void Timeslider::slotVariantenView()
{
    if (m_pendingDate > 0)
        setToDatePrivate(m_pendingDate, m_pendingStep);
    m_pendingDate = -1;
    m_pendingStep = -1.0f;
}

void Timeslider::slotSceneUpdate()
{
    if (m_scene)
        m_scene->update();
}

void Timeslider::slotSceneRectChanged(const QRectF &rect)
{
    if (!m_item || !m_scene || m_extraScene)
        return;
    m_item->setPos(defaultPosition(rect));
}

void Timeslider::slotResetPosition()
{
    if (!m_item || !m_scene)
        return;
    // The panel must lie wholly inside the scene's area; one that sticks out at any side goes back
    // to its default place.
    const QRectF area(0, 0, m_scene->sceneRect().width(), m_scene->sceneRect().height());
    if (!area.contains(QRectF(m_item->pos(), m_item->boundingRect().size())))
        m_item->setPos(defaultPosition(m_scene->sceneRect()));
}

void Timeslider::toXml(QDomElement element) const
{
    QDomElement mapInfo = element.firstChildElement(QStringLiteral("mapInfo"));
    if (mapInfo.isNull())
        return;
    QDomElement variante = element.ownerDocument().createElement(QStringLiteral("variante"));
    // The knob's step is kept only for the blend layout, and a missing layout attribute is what
    // fromXml takes as 16.
    if (viewState() != 16)
        variante.setAttribute(QStringLiteral("layout"), viewState());
    else
        variante.setAttribute(QStringLiteral("step"), step());
    mapInfo.appendChild(variante);
}

void Timeslider::fromXml(const QDomElement &element)
{
    m_savedStep = -1.0f;
    m_savedLayout = -1;
    if (element.attribute(QStringLiteral("mapId")).isEmpty())
        return;
    const QDomElement variante = element.firstChildElement(QStringLiteral("variante"));
    const QString layout = variante.attribute(QStringLiteral("layout"));
    if (!layout.isEmpty()) {
        m_savedLayout = layout.toInt();
    } else {
        m_savedLayout = 16;
        // A missing step reads as 0, which puts the knob at the start of the track.
        m_savedStep = variante.attribute(QStringLiteral("step")).toFloat();
    }
}

void Timeslider::getTSInfo()
{
    m_savedStep = -1.0f;
    m_savedLayout = -1;
    m_savedStep = step();
    m_savedLayout = viewState();
}

void Timeslider::setTSInfo()
{
    if (m_savedLayout < 0)
        return;
    // The controller goes before the panel, as with a click on a button. The step has to come
    // last, because a newly chosen layout code sets the knob to 0.
    slotClickedItem(m_savedLayout);
    if (m_item)
        m_item->slotClickedItem(m_savedLayout);
    if (m_savedLayout == 16 && m_savedStep > -1)
        setStep(m_savedStep);
}
