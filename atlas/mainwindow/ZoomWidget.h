#pragma once

#include "VLWidget.h"

// The zoom panel ("zoomwidget") of the map page. This is its frame: the slider and the
// zoom buttons come with the panel's own work. `owner` is the running product.
class ZoomWidget : public VLWidget
{
    Q_OBJECT

public:
    ZoomWidget(QWidget *parent, QObject *owner);

    QObject *owner() const { return m_owner; }
    void retranslateUi() {}

private:
    QObject *m_owner;
};
