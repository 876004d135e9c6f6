#pragma once

#include <QGraphicsView>

// A plain graphics view for scenes without a map (lessons, the 3D view's time line) that
// tells its owner of every size change.
class MyGraphicsView : public QGraphicsView
{
    Q_OBJECT
public:
    explicit MyGraphicsView(QWidget *parent = nullptr);

signals:
    void signalResizeView(QSize size);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
};
