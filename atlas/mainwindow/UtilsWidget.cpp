#include "UtilsWidget.h"

#include "Button.h"
#include "MapViewManager.h"
#include "ViewObject.h"

#include <QButtonGroup>
#include <QGraphicsScene>
#include <QHBoxLayout>

UtilsWidget::UtilsWidget(QWidget *parent)
    : QWidget(parent)
    , m_group(new QButtonGroup(this))
{
    setObjectName(QStringLiteral("utilswidget"));
    m_group->setExclusive(false);
    auto *layout = new QHBoxLayout(this);
    const struct {
        int id;
        const char *name;
        const char *text;
    } buttons[] = {
        {PointerTool, "btnPointer", QT_TR_NOOP("Zeiger")},
        {GraueKarte, "btnGraueKarte", QT_TR_NOOP("Graue Karte")},
    };
    for (const auto &entry : buttons) {
        auto *button = new Button(this);
        button->setObjectName(QLatin1String(entry.name));
        button->setText(tr(entry.text));
        button->setCheckable(true);
        m_group->addButton(button, entry.id);
        layout->addWidget(button);
    }
    connect(m_group, &QButtonGroup::idClicked, this, &UtilsWidget::slotClickedItem);
}

void UtilsWidget::setViewObject(ViewObject *view)
{
    m_view = view;
}

void UtilsWidget::buttonClick(int id)
{
    if (QAbstractButton *target = m_group->button(id))
        target->click();
}

QAbstractButton *UtilsWidget::button(int id) const
{
    return m_group->button(id);
}

void UtilsWidget::slotClickedItem(int id)
{
    if (id == GraueKarte && m_view) {
        m_view->viewEbene({QStringLiteral("Graue Karte")});
        if (auto *manager = dynamic_cast<MapViewManager *>(m_view->scene()))
            m_group->button(id)->setChecked(manager->isColoredOverlay());
    }
    emit signalUtil(id);
}
