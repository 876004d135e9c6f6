#pragma once

#include "VLWidget.h"

class Map3DManager2;
class TimelineWidget;

namespace Ui {
class VLTimelineWidget;
}

// The relief view's time line of a map's variants: a framed window of fixed size inside
// the relief window's view, holding the time slider's view. It stays within the relief
// window's area.
class VLTimelineWidget : public VLWidget
{
    Q_OBJECT
public:
    VLTimelineWidget(QWidget *parent, const Map3DManager2 *manager);
    ~VLTimelineWidget() override;

    TimelineWidget *basis() const;
    QRect mainRect() const override;
    int mainHeaderHeight() const override;
    void initUi();
    void retranslateUi() {}
    void initialize() {}
    Ui::VLTimelineWidget *form() const { return ui; }

private:
    Ui::VLTimelineWidget *ui;
    const Map3DManager2 *mManager;
};
