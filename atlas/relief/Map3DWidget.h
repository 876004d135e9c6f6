#pragma once

#include "VLWidget.h"

#include <QRect>

class MainGraphicsView;
class QTimer;

namespace Ui {
class Map3DWidget;
}

// The relief window: a framed tool window over the main window with a title bar
// (maximise and close) and the GL view of the relief scene. It remembers its place when
// hidden and centres on its parent when it has none; 250 ms after the last resize it asks
// for its inner windows to be pushed back inside.
class Map3DWidget : public VLWidget
{
    Q_OBJECT
public:
    static constexpr int kResizeDelayMs = 250;

    explicit Map3DWidget(QWidget *parent = nullptr);
    ~Map3DWidget() override;

    void showMinMax();
    bool isMaximized() const { return mMaximized; }
    QRect normalGeometry() const { return mNormalGeometry; }
    void retranslateUi();
    void resizeWidget(QSizeF size);
    MainGraphicsView *view() const;
    int headerHeight() const;
    void initUi();
    void initialize() {}
    QTimer *resizeTimer() const { return mResizeTimer; }
    Ui::Map3DWidget *form() const { return ui; }

signals:
    void signalClickedItem(int id);
    // The window's size settled: the inner windows must stay inside it.
    void signalResizeWidget();

public slots:
    void slotClickedItem(int id);
    void slotResizeWidget();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    Ui::Map3DWidget *ui;
    QRect mNormalGeometry;
    bool mMaximized = false;
    QTimer *mResizeTimer;
};
