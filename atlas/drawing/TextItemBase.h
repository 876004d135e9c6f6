#pragma once

#include "MyAbstractContent.h"

#include <QString>

// A drawing item that shows a line of text in its content rectangle; the kinds of text
// item keep it until each draws its own content.
class TextItemBase : public MyAbstractContent
{
    Q_OBJECT
public:
    explicit TextItemBase(const QString &text = QString(), QGraphicsItem *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);

    QString contentName() const override { return QStringLiteral("Text"); }
    void drawContent(QPainter *painter, const QRectF &rect, Qt::AspectRatioMode ratio) override;

private:
    QString m_text;
};
