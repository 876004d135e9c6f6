#include "GroupTabOrder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>

void GroupTabOrder::keep(QButtonGroup *group)
{
    new GroupTabOrder(group);
}

GroupTabOrder::GroupTabOrder(QButtonGroup *group) : QObject(group), m_group(group)
{
    for (QAbstractButton *button : group->buttons())
        m_policies.append({button, button->focusPolicy()});
    // Qt takes the others out when a button's focus-in has run; the application reports
    // the new focus right after, before any key can move it on.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        const auto *button = qobject_cast<QAbstractButton *>(now);
        if (button && button->group() == m_group)
            restore();
    });
}

void GroupTabOrder::restore()
{
    for (const auto &kept : qAsConst(m_policies))
        if (kept.first && kept.first->group() == m_group)
            kept.first->setFocusPolicy(kept.second);
}
