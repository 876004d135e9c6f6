/*
 * Keeps a plain string and draws it centred and word-wrapped in the rectangle it is given; a new
 * string requests a repaint.
 */
#include "TextItemBase.h"

#include <QPainter>

TextItemBase::TextItemBase(const QString &text, QGraphicsItem *parent)
    : MyAbstractContent(nullptr, false, false, parent)
    , m_text(text)
{
}

void TextItemBase::setText(const QString &text)
{
    m_text = text;
    update();
}

void TextItemBase::drawContent(QPainter *painter, const QRectF &rect, Qt::AspectRatioMode)
{
    painter->drawText(rect, Qt::AlignCenter | Qt::TextWordWrap, m_text);
}
