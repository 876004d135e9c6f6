#include "UtilsWidget.h"

#include "Button.h"
#include "MapViewManager.h"
#include "ViewObject.h"

#include <QButtonGroup>
#include <QGraphicsScene>
#include <QHBoxLayout>

namespace {

const struct {
    int id;
    const char *name;
    const char *text;
} toolButtons[] = {
    {UtilsWidget::PointerTool, "btnPointer", QT_TRANSLATE_NOOP("UtilsWidget", "Zeiger")},
    {UtilsWidget::GraueKarte, "btnGraueKarte", QT_TRANSLATE_NOOP("UtilsWidget", "Graue Karte")},
};

} // namespace

UtilsWidget::UtilsWidget(QWidget *parent)
    : VLWidget(QStringLiteral("werkzeugewidget"), parent)
    , m_group(new QButtonGroup(this))
{
    m_group->setExclusive(false);
    auto *layout = new QHBoxLayout(this);
    for (const auto &entry : toolButtons) {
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

void UtilsWidget::retranslateUi()
{
    for (const auto &entry : toolButtons)
        m_group->button(entry.id)->setText(tr(entry.text));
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
