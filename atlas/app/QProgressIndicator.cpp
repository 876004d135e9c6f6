/*
 * Draws a busy wheel whose running state is one angle and one timer id, with -1 meaning stopped. A
 * timer event advances the angle and asks for a repaint, and painting works out the geometry
 * afresh from the current widget size. Starting asks for no repaint itself; that comes with the
 * first timer event.
 */
#include "QProgressIndicator.h"

#include "ApplicationServices.h"

#include <QPainter>

#include <algorithm>

namespace {

const int barCount = 12;
// The bar count must divide 360, or the truncated step leaves a wider gap between the last bar and
// the first.
const int step = 360 / barCount;

} // namespace

QProgressIndicator::Wheel QProgressIndicator::wheel(const QSize &size)
{
    // Measures are cut to whole pixels: a side of 20 gives outer 9, inner 3, length 6, width 2 and
    // corner 1.
    const int side = std::min(size.width(), size.height());
    Wheel w;
    w.outer = int((side - 1) * 0.5);
    w.inner = int((side - 1) * 0.5 * 0.38);
    w.barLength = w.outer - w.inner;
    // Larger wheels get relatively slimmer bars.
    w.barWidth = side > 32 ? int(w.barLength * 0.23) : int(w.barLength * 0.35);
    w.corner = w.barWidth / 2;
    w.centre = QPoint((size.width() - 1) / 2, (size.height() - 1) / 2);
    w.bar = QRect(int(-w.barWidth * 0.5), -w.outer, w.barWidth, w.barLength);
    return w;
}

QProgressIndicator::QProgressIndicator(QWidget *parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFocusPolicy(Qt::NoFocus);
}

QSize QProgressIndicator::sizeHint() const
{
    const int side = int(20 * ApplicationServices::currentScale());
    return QSize(side, side);
}

int QProgressIndicator::heightForWidth(int width) const
{
    return width;
}

void QProgressIndicator::startAnimation()
{
    m_angle = 0;
    // A running wheel keeps its timer and just goes back to angle 0; a second timer would
    // overwrite the id needed to kill the first.
    if (m_timer == -1)
        m_timer = startTimer(m_delay);
}

void QProgressIndicator::stopAnimation()
{
    if (m_timer != -1)
        killTimer(m_timer);
    m_timer = -1;
    update();
}

void QProgressIndicator::setAnimationDelay(int delay)
{
    // A Qt timer cannot change its interval, so it is replaced; the angle is kept.
    if (m_timer != -1) {
        killTimer(m_timer);
        m_delay = delay;
        m_timer = startTimer(m_delay);
    } else {
        m_delay = delay;
    }
}

void QProgressIndicator::setDisplayedWhenStopped(bool state)
{
    m_displayedWhenStopped = state;
    update();
}

void QProgressIndicator::setColor(const QColor &color)
{
    m_color = color;
    update();
}

void QProgressIndicator::timerEvent(QTimerEvent *)
{
    m_angle = (m_angle + step) % 360;
    update();
}

void QProgressIndicator::paintEvent(QPaintEvent *)
{
    if (!isAnimated() && !m_displayedWhenStopped)
        return;

    const Wheel w = wheel(size());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < barCount; ++i) {
        // Each bar lies one step further back and is one twelfth more transparent, so
        // the wheel seems to turn forwards as the angle grows.
        QColor colour = m_color;
        colour.setAlphaF(1.0 - double(i) / barCount);
        painter.setBrush(colour);
        painter.save();
        painter.translate(w.centre);
        // At angle 30, bar 3 is turned to -60 degrees with alpha 0.75.
        painter.rotate(m_angle - step * i);
        painter.drawRoundedRect(w.bar, w.corner, w.corner);
        painter.restore();
    }
}
