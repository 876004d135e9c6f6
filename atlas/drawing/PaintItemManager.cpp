#include "PaintItemManager.h"

PaintItemManager::PaintItemManager(QObject *parent) : PaintItemBasis(parent)
{
}

void PaintItemManager::showBildItem(const QString &name, const QPixmap &picture, const QString &text)
{
    for (int i = 0; i < m_bildItems.size(); ++i) {
        if (m_bildItems.at(i).name == name) {
            m_bildItems.removeAt(i);
            break;
        }
    }
    m_bildItems.append({name, picture, text});
}

void PaintItemManager::resetBildItems()
{
    m_bildItems.clear();
}
