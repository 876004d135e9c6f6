#include "PaintItemManager.h"

#include <QDomDocument>
#include <QDomElement>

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

void PaintItemManager::toXml(QDomElement element, const TSizes *) const
{
    if (element.isNull())
        return;
    QDomDocument document = element.ownerDocument();
    for (const BildItem &item : m_bildItems) {
        QDomElement grafik = document.createElement(QStringLiteral("grafik"));
        grafik.setAttribute(QStringLiteral("id"), item.name);
        grafik.setAttribute(QStringLiteral("name"), item.text);
        element.appendChild(grafik);
    }
}

bool PaintItemManager::fromXml(QDomElement, const TSizes *)
{
    const QList<QGraphicsItem *> items = paintItems();
    for (QGraphicsItem *item : items)
        deletePaintItem(item);
    resetBildItems();
    return true;
}
