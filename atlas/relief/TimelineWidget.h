#pragma once

#include <QWidget>

class QGraphicsScene;

namespace Ui {
class TimelineWidget;
}

// The view inside the relief time line: a graphics view whose scene carries the time
// slider of a map's variants; the whole widget drags the time-line window.
class TimelineWidget : public QWidget
{
    Q_OBJECT
public:
    explicit TimelineWidget(QWidget *parent = nullptr);
    ~TimelineWidget() override;

    QGraphicsScene *scene() const { return mScene; }

public slots:
    void slotResizeView(QSize size);

private:
    Ui::TimelineWidget *ui;
    QGraphicsScene *mScene;
};
