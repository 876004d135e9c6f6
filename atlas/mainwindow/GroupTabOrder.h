#pragma once

#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>

class QAbstractButton;
class QButtonGroup;
class QWidget;

// Qt treats the checkable buttons of every button group as a set of radio buttons: while
// one of them has the focus, the others leave the Tab order, so that Tab reaches only the
// one in hand. The buttons of a non-exclusive group are separate commands (a panel's
// toggle beside another's), each of which the keyboard must reach: kept by this object,
// they keep the focus policies they had when it was made.
class GroupTabOrder : public QObject
{
public:
    // Made once the group holds its buttons; owned by the group.
    static void keep(QButtonGroup *group);

private:
    explicit GroupTabOrder(QButtonGroup *group);
    void restore();

    QButtonGroup *m_group;
    QList<QPair<QPointer<QAbstractButton>, Qt::FocusPolicy>> m_policies;
};
