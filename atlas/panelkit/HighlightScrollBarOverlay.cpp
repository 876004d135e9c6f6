/*
 * Paints the coloured marks over the scroll bar from the sets, colours and priorities that the bar
 * writes into its public fields. A change calls scheduleUpdate, which sets a flag and queues a
 * repaint; paintEvent then rebuilds the position-to-category cache if the flag is set, lays out
 * the marks and fills them. Code that writes highlights or priorities directly must call
 * scheduleUpdate too, or the old cache stays in use.
 */
#include "HighlightScrollBarOverlay.h"

#include "HighlightMarks.h"
#include "HighlightScrollBar.h"

#include <QPainter>
#include <QTimer>

HighlightScrollBarOverlay::HighlightScrollBarOverlay(HighlightScrollBar *bar) : QWidget(bar), scrollBar(bar)
{
    // Clicks and drags pass through to the scroll bar underneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void HighlightScrollBarOverlay::scheduleUpdate()
{
    // The flag stands for a stale cache as well as a queued repaint, and updateCache clears it.
    // While the overlay is hidden it stays set, and the first paint after showing does the
    // rebuild.
    if (cacheUpdateScheduled)
        return;
    cacheUpdateScheduled = true;
    QTimer::singleShot(0, this, QOverload<>::of(&QWidget::update));
}

void HighlightScrollBarOverlay::adjustPosition()
{
    QWidget *container = parentWidget();
    const QPoint global = scrollBar->mapToGlobal(scrollBar->pos());
    // Without a parent the overlay is a window of its own, and move then takes global coordinates.
    move(container ? container->mapFromGlobal(global) : global);
}

void HighlightScrollBarOverlay::updateCache()
{
    if (!cacheUpdateScheduled)
        return;
    cache = HighlightMarks::categories(highlights, priorities);
    cacheUpdateScheduled = false;
}

void HighlightScrollBarOverlay::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    updateCache();
    if (cache.isEmpty())
        return;
    const QVector<HighlightMarks::Mark> marks =
        HighlightMarks::layout(cache.keys(), scrollBar->maximum(), scrollBar->pageStep(), itemWidth, visibleRange,
                               scrollBar->overlayRect());
    if (marks.isEmpty())
        return;
    QMap<int, QVector<QRect>> byCategory;
    // Grouping by category means one colour lookup for each category instead of one for each mark.
    for (const HighlightMarks::Mark &mark : marks)
        byCategory[cache.value(mark.position)].append(mark.rect);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (auto category = byCategory.constBegin(); category != byCategory.constEnd(); ++category) {
        const QColor colour = colors.value(category.key());
        // A category without a colour yields an invalid QColor and is painted black.
        for (const QRect &rect : category.value())
            painter.fillRect(rect, colour.isValid() ? colour : QColor(Qt::black));
    }
}
