#include "HomeWidget.h"

#include <QVBoxLayout>

HomeWidget::HomeWidget(QWidget *parent)
    : QWidget(parent, Qt::Tool)
    , m_layout(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("HomeWidget"));
}

void HomeWidget::setProduktWidget(QWidget *widget)
{
    if (!widget || widget == m_produktWidget)
        return;
    m_layout->addWidget(widget);
    m_produktWidget = widget;
}
