/*
 * Leads both closing shortcuts through slotClose to the virtual schliessen, so a panel's override
 * takes effect for the keys as well.
 */
#include "VLBasisWidget.h"

#include "Application.h"

#include <QKeySequence>

VLBasisWidget::VLBasisWidget(const QString &name, QWidget *parent) : VLWidget(name, parent)
{
    Application::createShortcut(QKeySequence(Qt::Key_Escape), this, this, SLOT(slotClose()));
    Application::createShortcut(QKeySequence(Qt::CTRL | Qt::Key_W), this, this, SLOT(slotClose()));
}

void VLBasisWidget::schliessen()
{
    close();
}

void VLBasisWidget::slotClose()
{
    schliessen();
}
