#pragma once

#include "FlickData.h"

#include <QObject>

class QTimerEvent;

// Kinetic scrolling with the mouse for scroll areas: drag the content with the left
// button, release, and it glides on and slows down. A click without movement still
// reaches the view: the press and release are posted again at the place of the press.
class FlickCharm2 : public QObject
{
    Q_OBJECT

public:
    explicit FlickCharm2(QObject *parent = nullptr);
    ~FlickCharm2() override;

    // Only scroll areas take part; for other widgets a warning goes to the program log.
    void activateOn(QWidget *widget);
    void deactivateFrom(QWidget *widget);

    virtual void setScrollOffset(QWidget *widget, const QPoint &offset);
    // Whether a movement since the press counts as a drag: here any movement does.
    virtual bool isMoved(QPoint delta);

    // The state of the scroll area with this viewport; null when it takes no part.
    const FlickData *flickData(QWidget *viewport) const;
    // The id of the 20 ms ticker, 0 while it stands.
    int tickerId() const;

    static QPoint scrollOffset(QWidget *widget);

signals:
    // A left press started a possible drag.
    void signalPress();
    // A click was passed on, or all scrolling has come to rest.
    void signalRelease();

protected:
    bool eventFilter(QObject *object, QEvent *event) override;
    void timerEvent(QTimerEvent *event) override;

    // Drops the record of a viewport and makes a fresh one in state Idle.
    void resetRecord(QWidget *viewport, QWidget *scrollArea);
    void stopTicker();

private slots:
    void slotViewportDestroyed(QObject *viewport);

private:
    class Private;
    Private *d;
};
