#include "VLResultWidget.h"

VLResultWidget::VLResultWidget(QWidget *parent)
    : QWidget(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("VLResultWidget"));
}

void VLResultWidget::endHighlight()
{
    emit signalHighlightEnd();
}
