/*
 * Cycles a list of pixmaps in step with a millisecond clock. The timer's timeout reaches
 * updateFrame, which asks for a repaint, and drawContent then paints the current frame and decides
 * from the clock whether the index moves on. Painting thus changes state: the frame index and the
 * time of its last change.
 */
#include "FahneItem.h"

#include <QPainter>
#include <QTimer>

#include <cmath>

namespace {

constexpr qint64 kFrameTime = 33;

int roundHalfUp(qreal value)
{
    return int(std::floor(value + 0.5));
}

} // namespace

FahneItem::FahneItem(QGraphicsScene *scene)
    : AbstractContent(scene, false, true, nullptr)
    , m_timer(new QTimer)
{
    setFlag(ItemIsMovable, false);
    setFlag(ItemIsSelectable, false);
    setFlag(ItemIsFocusable, true);
    setFlag(ItemClipsChildrenToShape, true);
    m_timer->setInterval(m_interval);
    connect(m_timer, &QTimer::timeout, this, &FahneItem::updateFrame);
    // The lambda shares ownership of the elapsed timer, so it lives as long as a copy of the clock
    // function does.
    auto steady = std::make_shared<QElapsedTimer>();
    steady->start();
    m_clock = [steady] { return steady->elapsed(); };
    m_lastChange = m_clock();
}

FahneItem::~FahneItem()
{
    delete m_timer;
}

void FahneItem::setClock(std::function<qint64()> clock)
{
    m_clock = std::move(clock);
    // Two clocks need not count from the same start, so the last change is read again from the new
    // one.
    m_lastChange = m_clock();
}

void FahneItem::setPixmaps(const QList<QPixmap> &frames)
{
    if (frames.isEmpty())
        return;
    m_frames = frames;
    m_frameCount = frames.size();
    const float w = frames.first().width();
    const float h = frames.first().height();
    resizeContents(QRectF(-w / 2, -h / 2, w, h), false, false);
}

void FahneItem::setDuration(int ms)
{
    m_interval = ms;
    m_timer->setInterval(ms);
}

void FahneItem::startAnimation()
{
    m_currentFrame = 0;
    m_timer->start();
}

void FahneItem::stopAnimation()
{
    m_timer->stop();
}

void FahneItem::updateFrame()
{
    update();
}

void FahneItem::drawContent(QPainter *painter, const QRectF &rect, Qt::AspectRatioMode)
{
    if (m_frames.isEmpty())
        return;
    // QRect counts its bottom right corner as inside, hence the minus 1: edges -16 and 16 give -16
    // to 15, 32 pixels wide.
    const QRect target(QPoint(roundHalfUp(rect.left()), roundHalfUp(rect.top())),
                       QPoint(roundHalfUp(rect.right()) - 1, roundHalfUp(rect.bottom()) - 1));
    // Smooth drawing costs time on every frame; only the enlarged flag needs it.
    const bool smooth = scale() == 1.2;
    painter->setRenderHint(QPainter::SmoothPixmapTransform, smooth);
    // setPixmaps keeps the index, so it can lie past a shorter new list: index 7 with 4 frames
    // paints frame 3, and the next step goes to 8 % 4 = 0.
    painter->drawPixmap(target, m_frames.at(qBound(0, m_currentFrame, m_frames.size() - 1)));
    painter->setRenderHint(QPainter::SmoothPixmapTransform, false);

    const qint64 now = m_clock();
    if (now - m_lastChange > kFrameTime) {
        m_currentFrame = (m_currentFrame + 1) % m_frames.size();
        m_lastChange = now;
    }
}
