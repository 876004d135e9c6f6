/*
 * Paints a picture at the right edge with its text before it, and turns left clicks into a pressed
 * state and a signal. The second picture selects the mode: without one the state lasts from press
 * to release, with one each press flips it and the release leaves it alone. Painting reads the
 * same state.
 */
#include "ClickLabel.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

ClickLabel::ClickLabel(QWidget *parent)
    : QWidget(parent)
{
}

void ClickLabel::setText(const QString &text)
{
    m_text = text;
    update();
}

void ClickLabel::setPixmap(const QPixmap &pixmap)
{
    m_pixmap = pixmap;
}

void ClickLabel::setSecondPixmap(const QPixmap &pixmap)
{
    m_secondPixmap = pixmap;
}

void ClickLabel::clicked(bool state)
{
    m_pressed = state;
    update();
    emit signalClicked(m_id);
}

void ClickLabel::setNoSystemBackground(bool)
{
    setAttribute(Qt::WA_NoSystemBackground, true);
}

QSize ClickLabel::sizeHint() const
{
    const QFontMetrics metrics(font());
    const int textWidth = metrics.horizontalAdvance(m_text);
    int width = m_pixmap.width() + textWidth;
    if (!m_secondPixmap.isNull() && m_secondPixmap.width() > m_pixmap.width())
        width = m_secondPixmap.width() + textWidth;
    const int height = std::max(m_pixmap.height(), metrics.height());
    return QSize(width + 2, height + 2);
}

QSize ClickLabel::minimumSizeHint() const
{
    return sizeHint();
}

void ClickLabel::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    qreal opacity = 1.0;
    if (m_pressed && m_secondPixmap.isNull())
        opacity = 0.7;
    // Tested last, so a disabled label is drawn at 0.25 even while pressed.
    if (!isEnabled())
        opacity = 0.25;
    painter.setOpacity(opacity);

    const int w = width();
    const int h = height();
    if (!m_pixmap.isNull()) {
        const QPixmap &picture = m_pressed && !m_secondPixmap.isNull() ? m_secondPixmap : m_pixmap;
        painter.drawPixmap(std::max(0, w - 1 - picture.width()),
                           std::max(0, (h - picture.height()) / 2), picture);
    }
    if (!m_text.isEmpty()) {
        const QFontMetrics metrics(font());
        const int baseline = (h + QFontInfo(font()).pixelSize()) / 2;
        // With a width of 100, a picture of 20 and a text of 30, x is 49 - 2 = 47; when space runs
        // out, the lower bound makes it 0.
        const int x = std::max(2, w - 1 - m_pixmap.width() - metrics.horizontalAdvance(m_text)) - 2;
        painter.drawText(x, baseline, m_text);
    }
    event->accept();
}

void ClickLabel::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    m_pressed = m_secondPixmap.isNull() ? true : !m_pressed;
    update();
}

void ClickLabel::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    // Sent before the reset below, so a directly connected slot still sees isPressed() true for a
    // push button; a toggle already has its new state from the press.
    emit signalClicked(m_id);
    if (m_secondPixmap.isNull())
        m_pressed = false;
    update();
}
