#include "TextItemBase.h"

#include <QPainter>

TextItemBase::TextItemBase(const QString &text, QGraphicsItem *parent)
    : AbstractContent(parent)
    , m_text(text)
{
}

void TextItemBase::setText(const QString &text)
{
    m_text = text;
    update();
}

void TextItemBase::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    painter->drawText(contentRect(), Qt::AlignCenter | Qt::TextWordWrap, m_text);
    AbstractContent::paint(painter, option, widget);
}
