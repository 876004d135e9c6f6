/*
 * Drives a scroll bar that carries a marks overlay and glides to a whole item once scrolling
 * rests. The setters only write into the overlay, which does the painting. A value change or a
 * mouse release starts the single-shot timer, its timeout starts the animation, and a mouse press
 * stops both. The overlay can be destroyed from elsewhere, so its pointer is checked before use;
 * timer and animation have no parent and are deleted in the destructor.
 */
#include "HighlightScrollBar.h"

#include "HighlightScrollBarOverlay.h"

#include <QEvent>
#include <QPropertyAnimation>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTimer>
#include <QtMath>

HighlightScrollBar::HighlightScrollBar(Qt::Orientation orientation, QWidget *parent)
    : QScrollBar(orientation, parent)
    , m_widget(parent)
    , m_overlay(new HighlightScrollBarOverlay(this))
    , m_timer(new QTimer)
{
    // Clears the pointer when the overlay is destroyed elsewhere, for instance with another
    // parent, so that the null checks in the other methods work.
    connect(m_overlay, &QObject::destroyed, this, [this] { m_overlay = nullptr; });
    m_timer->setInterval(1000);
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &HighlightScrollBar::slotScrollbarTimer);
    connect(this, &QScrollBar::valueChanged, this, &HighlightScrollBar::slotValueChanged);
}

HighlightScrollBar::~HighlightScrollBar()
{
    // An overlay that is our child goes in the base class's destructor, when this part is gone.
    if (m_overlay)
        disconnect(m_overlay, &QObject::destroyed, this, nullptr);
    delete m_animation;
    delete m_timer;
    // An overlay under another parent would not go with this bar, yet it points back to it, so it
    // is deleted here.
    if (m_overlay && m_overlay->parent() != this)
        delete m_overlay;
}

void HighlightScrollBar::setVisibleRange(float range)
{
    if (m_overlay)
        m_overlay->visibleRange = range;
}

void HighlightScrollBar::setWidth(int itemWidth)
{
    if (m_overlay)
        m_overlay->itemWidth = itemWidth;
}

// Colours are looked up while painting and are not part of the cached categories, so no rebuild is
// scheduled.
void HighlightScrollBar::setColor(int category, const QColor &color)
{
    if (m_overlay)
        m_overlay->colors[category] = color;
}

void HighlightScrollBar::setPriority(int category, int priority)
{
    if (!m_overlay)
        return;
    m_overlay->priorities[category] = priority;
    m_overlay->scheduleUpdate();
}

void HighlightScrollBar::addHighlights(int category, const QSet<int> &positions)
{
    if (!m_overlay)
        return;
    // Adds to the positions the category already has; duplicates collapse in the set. To replace
    // them, call removeHighlights first.
    m_overlay->highlights[category].unite(positions);
    m_overlay->scheduleUpdate();
}

void HighlightScrollBar::addHighlight(int category, int position)
{
    if (!m_overlay)
        return;
    m_overlay->highlights[category].insert(position);
    m_overlay->scheduleUpdate();
}

void HighlightScrollBar::removeHighlights(int category)
{
    if (!m_overlay)
        return;
    m_overlay->highlights.remove(category);
    m_overlay->scheduleUpdate();
}

void HighlightScrollBar::removeAllHighlights()
{
    if (!m_overlay)
        return;
    m_overlay->highlights.clear();
    m_overlay->scheduleUpdate();
}

// The rectangle is in the bar's own coordinates and is computed afresh from the current style
// option, so it follows a change of size or style.
QRect HighlightScrollBar::overlayRect() const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarGroove, this);
}

bool HighlightScrollBar::eventFilter(QObject *, QEvent *)
{
    return false;
}

void HighlightScrollBar::restartTimer()
{
    if (m_timer->isActive())
        m_timer->stop();
    m_timer->start();
}

void HighlightScrollBar::slotValueChanged(int)
{
    // The glide moves the slider and so raises valueChanged itself. Without this check its own
    // steps would start the timer again and again.
    if (m_animation && m_animation->state() == QAbstractAnimation::Running)
        return;
    if (!snapping)
        return;
    restartTimer();
}

void HighlightScrollBar::slotStartAnimation()
{
    if (snapping)
        restartTimer();
}

// Stops the glide and also the waiting timer, which would otherwise start a new glide a moment
// later.
void HighlightScrollBar::slotStopAnimation()
{
    if (m_animation && m_animation->state() == QAbstractAnimation::Running)
        m_animation->stop();
    if (m_timer->isActive())
        m_timer->stop();
}

void HighlightScrollBar::slotScrollbarTimer()
{
    if (m_animation && m_animation->state() == QAbstractAnimation::Running)
        m_animation->stop();
    const int position = sliderPosition();
    // At the end of the range the bar stays where it is, even if the last position is not a
    // multiple of the item width.
    if (position == maximum() || position == maximum() - 1)
        return;
    // The step is the overlay's item width; an item width below 1 gives no glide.
    const int itemWidth = m_overlay ? m_overlay->itemWidth : 1;
    if (itemWidth < 1)
        return;
    // Made at the first glide and reused afterwards; the start and end values are set anew each
    // time.
    if (!m_animation) {
        m_animation = new QPropertyAnimation(this, "sliderPosition");
        m_animation->setParent(nullptr);
        m_animation->setDuration(1000);
    }
    m_animation->setStartValue(position);
    // Rounds up, so the glide goes forward: position 250 with items 100 wide ends at 300. The
    // slider limits the target to its maximum, so 950 with a maximum of 980 ends at 980, not 1000.
    m_animation->setEndValue(int(std::ceil(float(position) / float(itemWidth))) * itemWidth);
    m_animation->start();
}

void HighlightScrollBar::mousePressEvent(QMouseEvent *event)
{
    // Stopped before the base class handles the press, so that a running glide does not pull the
    // slider away from the mouse.
    slotStopAnimation();
    QScrollBar::mousePressEvent(event);
}

void HighlightScrollBar::mouseReleaseEvent(QMouseEvent *event)
{
    // The press stopped the timer, and a release without movement raises no valueChanged, so the
    // wait has to be started here.
    if (snapping)
        restartTimer();
    QScrollBar::mouseReleaseEvent(event);
}

void HighlightScrollBar::moveEvent(QMoveEvent *event)
{
    if (!m_overlay)
        return;
    QScrollBar::moveEvent(event);
    m_overlay->adjustPosition();
}

void HighlightScrollBar::resizeEvent(QResizeEvent *event)
{
    if (!m_overlay)
        return;
    QScrollBar::resizeEvent(event);
    // The marks are laid out in the bar's coordinates, so the overlay needs the bar's full size or
    // marks would be cut off.
    m_overlay->resize(size());
}

void HighlightScrollBar::showEvent(QShowEvent *event)
{
    if (!m_overlay)
        return;
    QScrollBar::showEvent(event);
    if (m_widget)
        m_widget->removeEventFilter(this);
    // Qt hides a widget when its parent changes, so show comes after this call.
    m_overlay->setParent(this);
    m_overlay->adjustPosition();
    m_overlay->show();
}

void HighlightScrollBar::hideEvent(QHideEvent *event)
{
    if (!m_overlay)
        return;
    QScrollBar::hideEvent(event);
}

void HighlightScrollBar::changeEvent(QEvent *event)
{
    // Only the parent change matters: the bar takes the style of its new surroundings.
    if (event->type() == QEvent::ParentChange)
        setStyle(style());
}
