#pragma once

#include <QGraphicsView>

// The graphics view of a navigator. It tells its navigator about presses (which make
// the map view of that navigator the active one) and about resizes after the first.
class LocatorView : public QGraphicsView
{
    Q_OBJECT

public:
    explicit LocatorView(QWidget *parent = nullptr);

signals:
    void signalPressView();
    void signalResizeView(QSize size);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    // The first resize of a new view (no valid old size) is ignored, so that a view
    // being laid out for the first time does not refit the preview.
    void resizeEvent(QResizeEvent *event) override;
};
