#include "VLResultWidget.h"

VLResultWidget::VLResultWidget(QWidget *parent)
    : VLWidget(QStringLiteral("suchergebniswidget"), parent)
{
}

void VLResultWidget::endHighlight()
{
    emit signalHighlightEnd();
}
