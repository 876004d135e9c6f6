#pragma once

#include <QPointer>
#include <QScrollBar>
#include <QSet>

class HighlightScrollBarOverlay;
class QPropertyAnimation;
class QTimer;

// A horizontal scroll bar that a list view takes in place of its own: coloured marks over
// its groove for marked item positions, in numbered categories with colours and
// priorities, and, one second after scrolling stops, a one-second glide to the next whole
// item (unless `snapping` is off).
class HighlightScrollBar : public QScrollBar
{
    Q_OBJECT

public:
    enum Priority : int { LowPriority = 0 };

    HighlightScrollBar(Qt::Orientation orientation, QWidget *parent);
    ~HighlightScrollBar() override;

    // The list view the bar serves, as given at construction.
    QWidget *widget() const { return m_widget; }
    HighlightScrollBarOverlay *overlay() const { return m_overlay; }
    QTimer *snapTimer() const { return m_timer; }
    QPropertyAnimation *snapAnimation() const { return m_animation; }

    // These take effect at the next paint.
    void setVisibleRange(float range);
    void setWidth(int itemWidth);
    void setColor(int category, const QColor &color);
    // These schedule one cache rebuild and repaint per pass of the event loop.
    void setPriority(int category, int priority);
    void addHighlights(int category, const QSet<int> &positions);
    void addHighlight(int category, int position);
    void removeHighlights(int category);
    void removeAllHighlights();

    // The groove as the style lays it out for this bar.
    QRect overlayRect() const;

    bool eventFilter(QObject *object, QEvent *event) override;

    bool snapping = true;

public slots:
    void slotValueChanged(int value);
    void slotStartAnimation();
    void slotStopAnimation();
    void slotScrollbarTimer();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void restartTimer();

    QWidget *m_widget;
    HighlightScrollBarOverlay *m_overlay;
    QTimer *m_timer;
    QPropertyAnimation *m_animation = nullptr;
};
