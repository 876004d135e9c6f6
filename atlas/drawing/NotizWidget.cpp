#include "NotizWidget.h"

#include "TextItemBase.h"

#include <QPainter>
#include <QTextDocument>

NotizWidget::NotizWidget(QWidget *parent)
    : QWidget(parent)
    , m_document(new QTextDocument(this))
    , m_titel(new TextItemBase)
{
}

NotizWidget::~NotizWidget()
{
    delete m_titel;
}

void NotizWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(255, 244, 160));
    painter.setPen(QColor(120, 110, 60));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.translate(4, 4);
    m_document->drawContents(&painter, QRectF(0, 0, width() - 8, height() - 8));
}
