/*
 * Leaves all window setup to the base constructor, supplying only empty flags.
 */
#include "VLMainWidget.h"

VLMainWidget::VLMainWidget(const QString &name, QWidget *parent, QObject *owner)
    : VLMainWidgetBasis(name, parent, owner, Qt::WindowFlags())
{
}
