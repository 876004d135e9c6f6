#include "PaintItem.h"

PaintItem::PaintItem(QObject *parent) : QObject(parent)
{
}

void PaintItem::setPaintMode(int mode, bool)
{
    m_paintMode = mode;
}

void PaintItem::setCustomObject(const QPixmap &pixmap, const QPointF &offset)
{
    m_customObject = pixmap;
    m_customObjectOffset = offset;
}
