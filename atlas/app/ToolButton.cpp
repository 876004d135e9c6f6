/*
 * Paints the button wholly from its own pictures and text, without calling the base class's
 * paintEvent. The setters store state and schedule a repaint; the picture setters also announce a
 * changed size hint, which prefers the highlight picture.
 */
#include "ToolButton.h"

#include <QPainter>

#include <cstdlib>

ToolButton::ToolButton(QWidget *parent)
    : QToolButton(parent)
{
    setAutoRepeat(false);
}

void ToolButton::setPixmap(const QPixmap &pixmap)
{
    m_pixmap = pixmap;
    update();
    updateGeometry();
}

void ToolButton::setHighlightPixmap(const QPixmap &pixmap)
{
    m_highlightPixmap = pixmap;
    update();
    updateGeometry();
}

void ToolButton::setActive(bool active)
{
    m_active = active;
    update();
}

QSize ToolButton::sizeHint() const
{
    if (!m_highlightPixmap.isNull())
        return m_highlightPixmap.size();
    if (!m_pixmap.isNull())
        return m_pixmap.size();
    return QToolButton::sizeHint();
}

void ToolButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // setActive(false) only dims the painting; the button stays enabled and still takes clicks.
    painter.setOpacity(!m_active || !isEnabled() ? 0.3 : 1.0);

    if (isChecked() || isDown()) {
        painter.drawPixmap(0, 0, m_highlightPixmap.isNull() ? m_pixmap : m_highlightPixmap);
    } else if (!m_pixmap.isNull()) {
        if (m_highlightPixmap.isNull() || m_highlightPixmap.size() == m_pixmap.size()) {
            painter.drawPixmap(0, 0, m_pixmap);
        } else {
            // Centred over the highlight picture's area.
            const int dx = int(std::abs(m_highlightPixmap.width() - m_pixmap.width()) * 0.5);
            // A highlight 40 pixels high over a picture of 31 gives int(9 * 0.5) = 4.
            const int dy = int(std::abs(m_highlightPixmap.height() - m_pixmap.height()) * 0.5);
            painter.drawPixmap(dx, dy, m_pixmap);
        }
    }

    if (!text().isEmpty())
        painter.drawText(rect(), Qt::AlignCenter, text());
}
