#include "DragAndDropManager2.h"

DragAndDropManager2::DragAndDropManager2(QObject *parent) : QObject(parent)
{
}

void DragAndDropManager2::viewEbenen(const QStringList &selection)
{
    m_ebenen = selection;
}
