/*
 * Sizes and paints a tool button in one of three ways, chosen afresh at each call from the public
 * members. A non-null picture wins over text, and with neither the stock QToolButton takes over.
 * Lengths are given in units and multiplied by the current scale when used, so nothing scaled is
 * stored. Within one paint, later steps cover earlier ones: background, separator line, arrow,
 * text and focus frame for text; picture, line and arrow for a picture.
 */
#include "Button.h"

#include "ApplicationServices.h"
#include "MyUI.h"
#include "VLPsdManager.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

bool isSet(const QColor &colour)
{
    // The match is exact, so a colour such as white with zero alpha counts as set.
    return colour != QColor(Qt::transparent);
}

} // namespace

Button::Button(QWidget *parent)
    : QToolButton(parent)
    , font(QStringLiteral("Verdana"), 12, QFont::Normal, false)
{
}

QSize Button::sizeHint() const
{
    if (!pixmap.isNull())
        return pixmap.size();
    if (text().isEmpty())
        return QToolButton::sizeHint();
    const double s = ApplicationServices::currentScale();
    // Measures with the `font` member, which paintEvent also draws with, so hint and painted text
    // agree. At scale 1.5 the padding is int(20 * 1.5) = 30 pixels.
    const int width = QFontMetrics(font).boundingRect(text()).width() + int(20 * s);
    return QSize(width, QToolButton::sizeHint().height());
}

void Button::keyPressEvent(QKeyEvent *event)
{
    QAbstractButton::keyPressEvent(event);
}

void Button::paintArrow(QPainter &painter)
{
    const double s = ApplicationServices::currentScale();
    if (arrowType() == Qt::LeftArrow) {
        if (arrowPixmap.isNull())
            arrowPixmap = MyUI::productImages()->pixmapFromName(QStringLiteral("arrow_left"));
        painter.drawPixmap(int(4 * s), int(4 * s), arrowPixmap);
    } else if (arrowType() == Qt::RightArrow) {
        // The right arrow sits near the bottom right corner: at scale 1, a 16 x 16 picture on a
        // 100 x 40 button lands at (82, 14).
        if (arrowPixmap.isNull())
            arrowPixmap = MyUI::productImages()->icon(PSD_KLAPPPFEIL_AUF);
        painter.drawPixmap(int(width() - arrowPixmap.width() - 2 * s), int(height() - arrowPixmap.height() - 10 * s),
                           arrowPixmap);
    }
}

void Button::paintEvent(QPaintEvent *event)
{
    if (text().isEmpty() && pixmap.isNull()) {
        QToolButton::paintEvent(event);
        return;
    }
    const double s = ApplicationServices::currentScale();
    const int w = width();
    const int h = height();
    QPainter painter(this);
    painter.setPen(Qt::NoPen);

    if (pixmap.isNull()) {
        QColor background = backgroundColor;
        // Pressed comes before checked, and an unset colour falls through: a checked button held
        // down without a pressed colour takes the checked one.
        if (isDown() && isSet(pressedBackground))
            background = pressedBackground;
        else if (isChecked() && isSet(checkedBackground))
            background = checkedBackground;
        painter.fillRect(rect(), background);
        if (showLine) {
            if (lineAlignment == Qt::AlignBottom)
                painter.fillRect(QRectF(0, int(h - s), w, int(s)), lineColor);
            else
                painter.fillRect(QRectF(int(w - s), int(3 * s), int(s), int(14 * s)), lineColor);
        }
        paintArrow(painter);

        painter.setFont(font);
        QColor pen = textColor;
        // Disabled is tested first, so a disabled button keeps its normal text colour at about
        // half opacity, even when checked.
        if (!isEnabled())
            pen.setAlpha(128);
        else if (isDown() && isSet(pressedTextColor))
            pen = pressedTextColor;
        else if (isChecked() && isSet(checkedTextColor))
            pen = checkedTextColor;
        painter.setPen(pen);
        if (textAlignment == Qt::AlignLeft)
            painter.drawText(QRect(QPoint(int(9 * s), 0), QPoint(int(w - 1 + 9 * s), h - 1)),
                             Qt::AlignLeft | Qt::AlignVCenter, text());
        else
            painter.drawText(rect(), textAlignment, text());

        if (focusFrame && hasFocus()) {
            painter.setPen(QPen(QColor::fromRgbF(0, 0, 0, 0.3), s, Qt::DashLine, Qt::SquareCap, Qt::MiterJoin));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(QRect(QPoint(int(2 * s), int(2 * s)), QPoint(int(w - 1 - 3 * s), int(h - 1 - 3 * s))));
        }
        return;
    }

    // Moves the picture 3 units left to leave room for the right arrow.
    const int shift = arrowType() == Qt::RightArrow ? int(-3 * s) : 0;
    // The opacity stays on the painter, so the separator line and the arrow fade together with the
    // picture.
    if (!isEnabled())
        painter.setOpacity(disabledColor.alphaF());
    if (!checkedPixmap.isNull() && (isChecked() || isDown())) {
        painter.drawPixmap(int(shift + (w - checkedPixmap.width()) / 2.0), int((h - checkedPixmap.height()) / 2.0),
                           checkedPixmap);
    } else {
        // Reached when there is no second picture or the button is neither checked nor down; only
        // checked, not merely pressed, brings the background.
        if (isChecked())
            painter.fillRect(rect(), checkedPictureBackground);
        painter.drawPixmap(int(shift + (w - pixmap.width()) / 2.0), int((h - pixmap.height()) / 2.0), pixmap);
    }
    if (showLine) {
        if (lineAlignment == Qt::AlignBottom)
            painter.fillRect(QRectF(0, int(h - s), w, int(s)), lineColor);
        else
            painter.fillRect(QRectF(int(w - s), 0, int(s), h), lineColor);
    }
    paintArrow(painter);
}
