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
    {UtilsWidget::MeasureToolId, "btnMessen", QT_TRANSLATE_NOOP("UtilsWidget", "Entfernung messen")},
    {UtilsWidget::GraueKarte, "btnGraueKarte", QT_TRANSLATE_NOOP("UtilsWidget", "Graue Karte")},
};

} // namespace

UtilsWidget::UtilsWidget(QWidget *parent)
    : VLWidget(QStringLiteral("werkzeugewidget"), parent)
    , m_tools(new QButtonGroup(this))
    , m_commands(new QButtonGroup(this))
{
    m_tools->setExclusive(true);
    m_commands->setExclusive(false);
    auto *layout = new QHBoxLayout(this);
    for (const auto &entry : toolButtons) {
        auto *button = new Button(this);
        button->setObjectName(QLatin1String(entry.name));
        button->setText(tr(entry.text));
        button->setCheckable(true);
        (entry.id == GraueKarte ? m_commands : m_tools)->addButton(button, entry.id);
        layout->addWidget(button);
    }
    m_tools->button(PointerTool)->setChecked(true);
    connect(m_tools, &QButtonGroup::idClicked, this, &UtilsWidget::slotClickedItem);
    connect(m_commands, &QButtonGroup::idClicked, this, &UtilsWidget::slotClickedItem);
}

void UtilsWidget::setViewObject(ViewObject *view)
{
    m_view = view;
}

void UtilsWidget::buttonClick(int id)
{
    QAbstractButton *target = button(id);
    if (!target)
        return;
    if (id != GraueKarte)
        target->setChecked(true);
    target->click();
}

void UtilsWidget::retranslateUi()
{
    for (const auto &entry : toolButtons)
        button(entry.id)->setText(tr(entry.text));
}

QAbstractButton *UtilsWidget::button(int id) const
{
    if (QAbstractButton *tool = m_tools->button(id))
        return tool;
    return m_commands->button(id);
}

void UtilsWidget::setEnabled(int id, bool on)
{
    if (QAbstractButton *target = button(id))
        target->setEnabled(on);
}

void UtilsWidget::slotClickedItem(int id)
{
    if (id == GraueKarte && m_view) {
        m_view->viewEbene({QStringLiteral("Graue Karte")});
        if (auto *manager = dynamic_cast<MapViewManager *>(m_view->scene()))
            m_commands->button(id)->setChecked(manager->isColoredOverlay());
    }
    emit signalUtil(id);
}
