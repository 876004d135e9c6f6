#pragma once

#include <QColor>
#include <QMap>
#include <QSet>
#include <QWidget>

class HighlightScrollBar;

// Lies over a highlight scroll bar and paints its marks; changes of marks and priorities
// within one pass of the event loop give one cache rebuild and one repaint.
class HighlightScrollBarOverlay : public QWidget
{
public:
    explicit HighlightScrollBarOverlay(HighlightScrollBar *scrollBar);

    void scheduleUpdate();
    void adjustPosition();
    void updateCache();

    float visibleRange = 0.0f;
    int itemWidth = 1;
    QMap<int, QSet<int>> highlights;
    QMap<int, QColor> colors;
    QMap<int, int> priorities;
    bool cacheUpdateScheduled = false;
    // Position to the category painted there.
    QMap<int, int> cache;
    HighlightScrollBar *scrollBar;

protected:
    void paintEvent(QPaintEvent *event) override;
};
