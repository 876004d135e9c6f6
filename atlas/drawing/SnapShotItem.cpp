/*
 * Shows a picture in a frame under a header with two child buttons, and saves and restores it as
 * XML. The outer size follows from the picture's pixels, the retina scale and the application
 * scale; painting and the close button's place are worked out from it. A loaded picture is
 * resampled to this item's retina scale and then goes through setImage like any other.
 */
#include "SnapShotItem.h"

#include "ApplicationServices.h"
#include "ClickItem2.h"
#include "SCol.h"

#include <QBuffer>
#include <QDomDocument>
#include <QGraphicsSceneMouseEvent>
#include <QLinearGradient>
#include <QPainter>

#include <cmath>

namespace {

qreal snapShotScale()
{
    return ApplicationServices::currentScale();
}

bool usableScale(double value)
{
    return std::isfinite(value) && value > 0;
}

// Halves away from zero when a picture shrinks, cut off when it grows.
int scaledSide(int side, double factor)
{
    // Side 5 at factor 0.5 is 2.5 and becomes 3; side 3 at factor 1.5 is 4.5 and becomes 4.
    const double exact = side * factor;
    return factor < 1 ? int(std::round(exact)) : int(exact);
}

} // namespace

SnapShotItem::SnapShotItem(QGraphicsItem *parent)
    : QGraphicsObject(parent)
    , ItemData(this)
    , m_copy(new ClickItem2(CopyId, this))
    , m_close(new ClickItem2(CloseId, this))
{
    setObjectName(QStringLiteral("snapshotitem"));
    setFlags(ItemIsMovable | ItemIsSelectable);
    const qreal s = snapShotScale();
    m_copy->setPos(4 * s, 4 * s);
    for (ClickItem2 *button : { m_copy, m_close }) {
        button->setZValue(zValue() + 0.1);
        connect(button, &ClickItem2::signalClicked, this, &SnapShotItem::signalItemClicked);
    }
    // Must follow the copy button's setPos, because the close button takes its y from there.
    placeCloseButton();
    retranslateUi();
}

int SnapShotItem::frameWidth()
{
    // Cut to whole pixels: at scale 1.25 the frame is 2 wide and the header 31 high.
    return int(2 * snapShotScale());
}

int SnapShotItem::headerHeight()
{
    return int(25 * snapShotScale());
}

void SnapShotItem::setRetinaScale(double scale)
{
    // This changes the bounding rectangle, but announcing the new geometry and moving the close
    // button are left to setImage, so the scale has to be set first.
    m_retinaScale = usableScale(scale) ? scale : 1.0;
}

ClickItem2 *SnapShotItem::button(int id) const
{
    return id == CopyId ? m_copy : id == CloseId ? m_close : nullptr;
}

void SnapShotItem::setPixmaps(QPixmap *copy, QPixmap *close)
{
    m_copy->pixmap = copy ? *copy : QPixmap();
    m_close->pixmap = close ? *close : QPixmap();
    // The button's x depends on the width of its pixmap, so it is placed after the assignment.
    placeCloseButton();
    update();
}

void SnapShotItem::retranslateUi()
{
    m_copy->setToolTip(tr("In Zwischenablage kopieren"));
    m_close->setToolTip(tr("Schliessen"));
}

void SnapShotItem::setImage(const QImage &image)
{
    // Has to come before m_image changes, since boundingRect is computed from the picture and the
    // scene still needs the old area.
    prepareGeometryChange();
    m_image = image;
    placeCloseButton();
    update();
}

void SnapShotItem::placeCloseButton()
{
    const qreal s = snapShotScale();
    const QRectF whole = boundingRect();
    // At scale 1, a width of 204 and a pixmap 16 wide give x = 184, leaving 4 pixels on the right
    // to match the copy button's 4 on the left.
    m_close->setPos(whole.x() + whole.width() - int(2 * s) - 2 * s - m_close->pixmap.width(), m_copy->y());
}

QSizeF SnapShotItem::imageSize() const
{
    return QSizeF(m_image.width() / m_retinaScale, m_image.height() / m_retinaScale);
}

QRectF SnapShotItem::rect() const
{
    const QSizeF size = imageSize();
    // A 401 by 200 picture at retina scale 2 is 200.5 by 100; at application scale 1 the card
    // becomes 204 by 129. Without a picture only frame and header remain.
    return QRectF(0, 0, int(size.width() + 2 * frameWidth()), int(size.height() + 2 * frameWidth() + headerHeight()));
}

QRectF SnapShotItem::imageRect() const
{
    const QRectF whole = rect();
    const int f = frameWidth();
    return QRectF(f, f + headerHeight(), whole.width() - 2 * f, whole.height() - 2 * f - headerHeight());
}

void SnapShotItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    const qreal s = snapShotScale();
    const QRectF whole = rect();
    const int f = frameWidth();
    const int hh = headerHeight();
    painter->save();
    painter->setPen(Qt::NoPen);
    painter->fillRect(whole, Qt::black);
    // The white inset leaves a black outline one scale unit wide.
    painter->fillRect(QRectF(s, s, whole.width() - 2 * s, whole.height() - 2 * s), Qt::white);
    QLinearGradient header(QPointF(0, 0), QPointF(whole.width() - 2 * f, hh));
    header.setColorAt(0, SCol::c(140));
    header.setColorAt(1, SCol::c(141));
    painter->fillRect(QRectF(f, f, whole.width() - 2 * f, hh), header);
    const QRectF area = imageRect();
    painter->fillRect(area, Qt::black);
    // A QRect built from two corners includes both, hence the - 1: an area from 2 to 202 covers
    // pixels 2 to 201, which is 200.
    painter->drawImage(QRect(QPoint(qRound(area.left()), qRound(area.top())),
                             QPoint(qRound(area.right()) - 1, qRound(area.bottom()) - 1)),
                       m_image);
    painter->restore();
}

void SnapShotItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    emit signalItemClicked(PressedId);
    event->accept();
    m_pressPos = event->scenePos();
    QGraphicsObject::mousePressEvent(event);
}

void SnapShotItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    const QPointF p = event->scenePos();
    // Measured from the press, not from the last move, so 5 pixels off on both axes is still
    // ignored and 6 on either axis gets through.
    if (std::abs(qRound(p.x()) - qRound(m_pressPos.x())) <= DragThreshold
        && std::abs(qRound(p.y()) - qRound(m_pressPos.y())) <= DragThreshold)
        return;
    QGraphicsObject::mouseMoveEvent(event);
}

void SnapShotItem::toXml(QDomElement element, const TSizes *sizes)
{
    ItemData::toXml(element, sizes);
    QDomDocument document = element.ownerDocument();
    QDomElement z = document.createElement(QStringLiteral("zvalue"));
    z.appendChild(document.createTextNode(QString::number(zValue(), 'g', 6)));
    element.appendChild(z);
    QDomElement image = document.createElement(QStringLiteral("image"));
    // Without a picture the "image" element stays empty, and fromXml then takes the scale as
    // unnamed.
    if (!m_image.isNull()) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        m_image.save(&buffer, "PNG");
        image.appendChild(document.createCDATASection(QString::fromLatin1(png.toBase64())));
        image.setAttribute(QStringLiteral("highdpi"), m_retinaScale);
        const int mapWidth = sizes ? sizes->mapWidth : 0;
        const int mapHeight = sizes ? sizes->mapHeight : 0;
        image.setAttribute(QStringLiteral("width"), double(float(m_image.width()) / float(mapWidth)));
        image.setAttribute(QStringLiteral("height"), double(float(m_image.height()) / float(mapHeight)));
    }
    element.appendChild(image);
}

double SnapShotItem::pictureFactor(double saved, double display)
{
    if (!usableScale(saved))
        saved = 1.0;
    // Saved at 1 and shown at 2, a picture doubles; saved at 2 and shown at 1, it is halved.
    return display / saved;
}

bool SnapShotItem::fromXml(QDomElement element, const TSizes *sizes)
{
    ItemData::fromXml(element, sizes);
    setZValue(element.firstChildElement(QStringLiteral("zvalue")).text().toDouble());
    const QDomElement image = element.firstChildElement(QStringLiteral("image"));
    if (image.isNull())
        return false;
    const QString highdpi = image.attribute(QStringLiteral("highdpi"));
    // Even an unusable value counts as named: it is replaced by 1 for scaling but still decides
    // the return value.
    const bool named = !highdpi.isEmpty();
    const double saved = named ? highdpi.toDouble() : 1.0;
    QImage picture = QImage::fromData(QByteArray::fromBase64(image.text().toLatin1()), "PNG");
    const double rs = m_retinaScale;
    const double hd = usableScale(saved) ? saved : 1.0;
    // Scales that agree to about one part in 10^12 count as equal, so the pixels are kept without
    // resampling.
    if (!picture.isNull() && !(std::abs(hd - rs) * 1e12 <= qMin(std::abs(hd), std::abs(rs)))) {
        const double factor = pictureFactor(hd, rs);
        picture = picture.scaled(scaledSide(picture.width(), factor), scaledSide(picture.height(), factor),
                                 Qt::IgnoreAspectRatio, Qt::FastTransformation);
    }
    // Data that cannot be decoded gives a null picture, which is set all the same and replaces the
    // old one.
    setImage(picture);
    if (named)
        return false;
    setPos(pixelCoordinate());
    return true;
}
