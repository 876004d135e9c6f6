/*
 * Shows a scaled magnifier picture and, on a left press, runs an optional menu before the normal
 * button press handling.
 */
#include "SearchButton.h"

#include "ApplicationServices.h"
#include "VLPsdManager.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

SearchButton::SearchButton(QWidget *parent)
    : QAbstractButton(parent)
{
    setObjectName(QStringLiteral("SearchButton"));
    setCursor(Qt::ArrowCursor);
    setFocusPolicy(Qt::NoFocus);

    const double scale = ApplicationServices::currentScale();
    const QPixmap magnifier = VLPsdManager().pixmapFromName(QStringLiteral("suchelupe2"), false);
    // Without a picture m_image stays null: nothing is painted, and its width counts as 0 where
    // the button is sized.
    if (!magnifier.isNull()) {
        const QPixmap narrow = magnifier.scaledToWidth(13, Qt::SmoothTransformation);
        m_image = narrow.scaled(int(narrow.width() * scale), int(narrow.height() * scale), Qt::KeepAspectRatio,
                                Qt::SmoothTransformation);
    }
}

void SearchButton::mousePressEvent(QMouseEvent *event)
{
    if (m_menu && event->button() == Qt::LeftButton && parentWidget()) {
        const QPoint corner = parentWidget()->mapToGlobal(QPoint(0, parentWidget()->height()));
        // exec() blocks until the menu closes, so the base class emits pressed() only afterwards.
        // The menu opens at the parent's lower edge, half a button height in from the left.
        m_menu->exec(QPoint(corner.x() + height() / 2, corner.y()));
        event->accept();
    }
    QAbstractButton::mousePressEvent(event);
}

void SearchButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.drawPixmap(3, 4, m_image);
}
