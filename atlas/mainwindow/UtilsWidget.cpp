#include "UtilsWidget.h"

#include "Button.h"
#include "MapViewManager.h"
#include "ViewObject.h"

#include <QButtonGroup>
#include <QGraphicsScene>
#include <QHBoxLayout>

UtilsWidget::UtilsWidget(QWidget *parent)
    : QWidget(parent, Qt::Tool)
    , m_tools(new QButtonGroup(this))
    , m_commands(new QButtonGroup(this))
{
    setObjectName(QStringLiteral("werkzeugewidget"));
    m_tools->setExclusive(true);
    m_commands->setExclusive(false);
    auto *layout = new QHBoxLayout(this);
    const struct {
        int id;
        const char *name;
        const char *text;
    } buttons[] = {
        {PointerTool, "btnPointer", QT_TR_NOOP("Zeiger")},
        {MeasureToolId, "btnMessen", QT_TR_NOOP("Entfernung messen")},
        {GraueKarte, "btnGraueKarte", QT_TR_NOOP("Graue Karte")},
    };
    for (const auto &entry : buttons) {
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
