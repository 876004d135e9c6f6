#include "WirtschaftTabMenu.h"

#include "LegendePage.h"

#include <QCloseEvent>

WirtschaftTabMenu::WirtschaftTabMenu(QWidget *parent)
    : VLWidget(QStringLiteral("stempelwidget"), parent)
{
}

LegendePage *WirtschaftTabMenu::getPage(const QString &name) const
{
    return findChild<LegendePage *>(name);
}

LegendePage *WirtschaftTabMenu::getActivePage() const
{
    return getPage(QStringLiteral("page_item%1").arg(m_currentGroup));
}

void WirtschaftTabMenu::closeEvent(QCloseEvent *event)
{
    VLWidget::closeEvent(event);
    emit signalClose();
}
