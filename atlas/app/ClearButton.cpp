/*
 * Sets up a borderless icon button that starts hidden; its visibility then follows the text passed
 * to textChanged.
 */
#include "ClearButton.h"

#include "ApplicationServices.h"
#include "VLPsdManager.h"

ClearButton::ClearButton(QWidget *parent)
    : QToolButton(parent)
{
    setCursor(Qt::ArrowCursor);
    setToolTip(tr("Löschen"));
    hide();
    // A click on the cross leaves the keyboard focus where it was.
    setFocusPolicy(Qt::NoFocus);
    const QPixmap image = VLPsdManager().pixmapFromName(QStringLiteral("x-close"), false);
    setIcon(image);
    setIconSize(image.size());
    const double padding = 3 * ApplicationServices::currentScale();
    setStyleSheet(QStringLiteral("border: none; padding-right: %1px;").arg(QString::number(padding, 'g', 6)));
}

void ClearButton::textChanged(const QString &text)
{
    setVisible(!text.isEmpty());
}
