#pragma once

#include "AbstractContent.h"

#include <QString>

// A drawn item that shows a line of text in its content rectangle.
class TextItemBase : public AbstractContent
{
    Q_OBJECT
public:
    explicit TextItemBase(const QString &text = QString(), QGraphicsItem *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    QString m_text;
};
