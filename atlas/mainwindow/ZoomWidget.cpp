#include "ZoomWidget.h"

ZoomWidget::ZoomWidget(QWidget *parent, QObject *owner)
    : VLWidget(QStringLiteral("zoomwidget"), parent)
    , m_owner(owner)
{
}
