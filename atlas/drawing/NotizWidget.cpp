#include "NotizWidget.h"

#include "TextItemBase.h"

#include <QEvent>
#include <QPainter>
#include <QTextDocument>

NotizWidget::NotizWidget(QWidget *parent)
    : QWidget(parent)
    , m_document(new QTextDocument(this))
    , m_titel(new TextItemBase)
{
    installEventFilter(this);
}

NotizWidget::~NotizWidget()
{
    delete m_titel;
}

bool NotizWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this && (event->type() == QEvent::Show || event->type() == QEvent::MouseButtonRelease))
        reposition();
    return QWidget::eventFilter(watched, event);
}

void NotizWidget::reposition()
{
    const QWidget *view = parentWidget();
    if (!view)
        return;
    const QRect window = geometry();
    const int quarterWidth = int(float(window.width()) / 4);
    const int quarterHeight = int(float(window.height()) / 4);
    const QRect reachable(QPoint(window.left() + quarterWidth, window.top()),
                          QPoint(window.right() - quarterWidth, window.bottom() - quarterHeight));
    if (view->rect().contains(reachable))
        return;
    const int x = window.right() <= view->width() ? qMax(window.left(), 0) : qMax(view->width() - window.width(), 0);
    const int y = window.bottom() <= view->height() ? qMax(window.top(), 0)
                                                    : qMax(view->height() - window.height(), 0);
    move(x, y);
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
