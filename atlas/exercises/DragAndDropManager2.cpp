#include "DragAndDropManager2.h"

DragAndDropManager2::DragAndDropManager2(QObject *parent) : QObject(parent)
{
    // Nodes dropped back onto the exercise panel are rebuilt as this exercise's nodes.
    DropNodeFactory::install(&m_nodeFactory);
}

DragAndDropManager2::~DragAndDropManager2()
{
    if (DropNodeFactory::instance() == &m_nodeFactory)
        DropNodeFactory::install(nullptr);
}

void DragAndDropManager2::viewEbenen(const QStringList &selection)
{
    m_ebenen = selection;
}

QString DragAndDropManager2::shortageText(int asked, int available)
{
    QString text;
    if (available == 1)
        text = tr("Es wurden %1 ausgewählt. Leider steht nur einer zur Verfügung.").arg(asked);
    else if (available == 0)
        text = tr("Es wurden %1 ausgewählt. Leider steht keiner zur Verfügung.").arg(asked);
    else
        text = tr("Es wurden %1 ausgewählt. Leider stehen nur %2 zur Verfügung.").arg(asked).arg(available);
    return text + tr(" Trotzdem weiter?");
}

QString DragAndDropManager2::category(const QStringList &categories)
{
    if (categories.isEmpty())
        return QString();
    return categories.at(drawIndex(categories.size()));
}

int DragAndDropManager2::drawIndex(int count)
{
    if (count <= 0)
        return 0;
    return int(m_random() % quint32(count));
}
