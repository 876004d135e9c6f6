/*
 * Shows a draggable label or framed picture and carries it through a drag and drop. The setters
 * render everything into pixmaps, which painting, the bounding rectangle and the drag then share.
 * Once the mouse has travelled far enough, the node's state is packed into drag data and the drag
 * runs until the drop; if the receiver reports a move, the node leaves the scene and deletes
 * itself. An arrow has to be set before a picture that is placed beside it, because both are
 * merged into one pixmap at that moment.
 */
#include "NewNode.h"

#include "Anchor.h"
#include "ExerciseColours.h"
#include "NodePayload.h"
#include "StyleServices.h"

#include <QApplication>
#include <QDrag>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QMimeData>
#include <QPainter>
#include <QPropertyAnimation>
#include <QTextOption>
#include <QWidget>

#include <cmath>

namespace {

// The second kind of parent, besides an Anchor, that a node may leave after a drag.
constexpr int kPanelType = GraphicsItemType::ExerciseItem2;
constexpr int kLargestPointSize = 14;
constexpr int kSmallestPointSize = 9;

// Measuring and drawing both take their font from here, so a computed size holds for the drawn
// text.
QFont labelFont(int pointSize)
{
    QFont font(QStringLiteral("Verdana"));
    font.setPointSize(pointSize);
    return font;
}

// Halves go up: 17.5 becomes 18, and -2.5 becomes -2.
int roundHalfUp(qreal value)
{
    return int(std::floor(value + 0.5));
}

} // namespace

NewNode::NewNode(int id, const QString &name, QGraphicsItem *parent)
    : QGraphicsObject(parent)
    , m_id(id)
    , m_name(name)
{
    setFlags(ItemIsMovable | ItemIsSelectable);
    setSelected(false);
    // The animation belongs to the node and also deletes itself when done, so it is cleaned up
    // even if the node goes during the half second.
    auto *fadeIn = new QPropertyAnimation(this, "opacity", this);
    fadeIn->setStartValue(0.01);
    fadeIn->setEndValue(1.0);
    fadeIn->setDuration(500);
    fadeIn->setEasingCurve(QEasingCurve::OutQuad);
    fadeIn->start(QAbstractAnimation::DeleteWhenStopped);
}

// The result depends on the pixmaps, so whoever replaces one must call prepareGeometryChange()
// first, or the scene keeps stale bounds.
QRectF NewNode::boundingRect() const
{
    if (!m_picture.isNull())
        return QRectF(0, 0, m_picture.width(), m_picture.height());
    if (!m_labelPixmap.isNull())
        return QRectF(0, 0, m_labelPixmap.width(), m_labelPixmap.height());
    return QRectF();
}

int NewNode::fittingPointSize(const QString &text, const QSize &label)
{
    int pointSize = kLargestPointSize;
    for (;;) {
        const QFontMetrics metrics(labelFont(pointSize));
        const bool fits = metrics.horizontalAdvance(text) <= label.width() && metrics.height() <= label.height();
        // At 9 the size is returned whether the text fits or not, so the loop always ends.
        if (fits || pointSize < kSmallestPointSize + 1)
            return pointSize;
        --pointSize;
    }
}

QPixmap NewNode::getPixmapFrom(const QString &text, const QColor &colour)
{
    const double s = StyleServices::currentScale();
    const QSizeF measured = QFontMetricsF(labelFont(kLargestPointSize)).size(Qt::TextSingleLine, text);
    // Room for the text at 14 points plus a scaled margin. At scale 1, a text measuring 60.4 by
    // 17.5 gets a label of 80 by 28.
    const QSize size(int(s * 20 + roundHalfUp(measured.width())), int(s * 10 + roundHalfUp(measured.height())));
    QColor fill = colour;
    fill.setAlpha(200);
    QPixmap label(size);
    label.fill(fill);
    QPainter painter(&label);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    painter.setFont(labelFont(fittingPointSize(text, size)));
    painter.setPen(Qt::black);
    painter.setBrush(QBrush(colour, Qt::SolidPattern));
    // The rectangle starts inside the margin but keeps the label's full width, which leaves the
    // text spare room to stay on one line.
    painter.drawText(QRectF(10 * s, 5 * s, size.width(), size.height()), text, QTextOption());
    return label;
}

void NewNode::setText(const QString &text, const QColor &colour)
{
    QString shown = text;
    // After "Rhein", the text "-> Elbe" shows "Elbe" while text() still gives "Rhein". "A->B"
    // counts as a hint too, but is shown whole, as it has no blank after the arrow.
    if (text.contains(QLatin1String("->")))
        shown.remove(QStringLiteral("-> "));
    else
        m_text = text;
    setLabelPixmap(getPixmapFrom(shown, colour));
}

void NewNode::setLabelPixmap(const QPixmap &label)
{
    prepareGeometryChange();
    m_labelPixmap = label;
    update();
}

void NewNode::setPicture(const QPixmap &picture, bool beside)
{
    if (picture.isNull())
        return;
    prepareGeometryChange();
    if (beside) {
        const double s = StyleServices::currentScale();
        const int a = m_arrowPixmap.isNull() ? 0 : m_arrowPixmap.width();
        // The arrow's width plus a scaled space. At scale 1, an arrow 20 wide and a picture of 100
        // by 80 give a gap of 25 and a pixmap of 125 by 80.
        const int gap = int(a + 5 * s);
        QPixmap combined(int(a + picture.width() + 5 * s), picture.height());
        // A new pixmap has undefined content, and the strip around the arrow is never painted
        // over.
        combined.fill(Qt::transparent);
        QPainter painter(&combined);
        if (!m_arrowPixmap.isNull())
            painter.drawPixmap(0, int(4 * s), m_arrowPixmap);
        painter.drawPixmap(gap, 0, picture);
        painter.end();
        m_picture = combined;
        // Remembers where the picture itself lies, so that paint() frames it without the arrow.
        m_pictureRect = QRect(gap, 0, picture.width(), picture.height());
    } else {
        m_picture = picture;
        m_pictureRect = picture.rect();
    }
    m_hasPicture = true;
    update();
}

void NewNode::setBezeichnung(const QString &text, bool render, const QColor &colour)
{
    if (text.isEmpty())
        return;
    m_bezeichnung = text;
    if (render)
        m_bezeichnungPixmap = getPixmapFrom(text, colour);
    update();
}

void NewNode::setFrameColor(const QColor &colour)
{
    m_frameColor = colour;
    update();
}

int NewNode::width() const
{
    return m_hasPicture ? m_picture.width() : m_labelPixmap.width();
}

void NewNode::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    if (!m_hasPicture) {
        if (!m_labelPixmap.isNull())
            painter->drawPixmap(0, 0, m_labelPixmap);
        return;
    }
    if (m_picture.isNull())
        return;
    const double s = StyleServices::currentScale();
    painter->drawPixmap(0, 0, m_picture);
    // The width is cut to whole units: scale 1.5 gives 1. Below scale 1 it becomes 0, which Qt
    // draws as a line one pixel wide.
    painter->setPen(QPen(m_frameColor, int(s)));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(m_pictureRect);
    // A node rebuilt by NewNodeFactory has the caption's text but no rendered caption, so it ends
    // here.
    if (m_bezeichnungPixmap.isNull())
        return;
    // A wrong node's hint sits beside it, so its caption goes above; otherwise below.
    if (m_frameColor == ExerciseColour::wrong())
        painter->drawPixmap(m_pictureRect.left(), -m_bezeichnungPixmap.height(), m_bezeichnungPixmap);
    else if (m_frameColor == ExerciseColour::right() || m_frameColor == QColor(Qt::black))
        painter->drawPixmap(m_pictureRect.left(), m_pictureRect.height(), m_bezeichnungPixmap);
}

// The caller owns the result; in a drag, QDrag takes it over.
QMimeData *NewNode::createMimeData() const
{
    NodePayload payload;
    payload.id = m_id;
    payload.name = m_name;
    // A node on a target carries its earlier place, so that it can go back there.
    payload.position = parentItem() && parentItem()->type() == Anchor::Type ? m_startPos : pos();
    payload.bezeichnung = m_bezeichnung;
    payload.hasPicture = m_hasPicture;
    payload.label = m_labelPixmap;
    payload.picture = m_picture;
    auto *mime = new QMimeData;
    mime->setColorData(QColor(Qt::yellow));
    // For a hint this is the earlier text, not the one on the label; the label itself travels as a
    // picture in the payload.
    mime->setText(m_text);
    mime->setData(QLatin1String(NodePayload::mimeType()), payload.toBytes());
    return mime;
}

QPixmap NewNode::dragPixmap() const
{
    return m_hasPicture ? m_picture : m_labelPixmap;
}

// On a target, the target is reset before the node goes; in the panel the node simply goes. Under
// any other parent, or without a scene or parent, nothing happens.
void NewNode::movedAway()
{
    QGraphicsItem *parent = parentItem();
    if (!scene() || !parent)
        return;
    if (parent->type() == Anchor::Type) {
        if (m_anchor)
            m_anchor->reset();
    } else if (parent->type() != kPanelType) {
        return;
    }
    scene()->removeItem(this);
    // The call comes from this node's own mouseMoveEvent(), so deleting at once would destroy the
    // object while its handler still runs.
    deleteLater();
}

void NewNode::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    // The base class accepts the press, which makes later moves arrive here, but it also selects
    // the node; the next line undoes that.
    QGraphicsObject::mousePressEvent(event);
    setSelected(false);
}

// The base handler is not called, so the node stays in place during the drag despite being
// movable.
void NewNode::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    const QPoint travelled = event->screenPos() - event->buttonDownScreenPos(Qt::LeftButton);
    // With a drag distance of 10, a travel of (6, 7) is still a click, while (6, 8) measures
    // exactly 10 and starts the drag.
    if (std::hypot(travelled.x(), travelled.y()) < QApplication::startDragDistance())
        return;
    const double s = StyleServices::currentScale();
    auto *drag = new QDrag(event->widget());
    drag->setMimeData(createMimeData());
    drag->setPixmap(dragPixmap());
    drag->setHotSpot(QPoint(int(15 * s), int(20 * s)));
    // exec() returns only after the drop or a cancel. Any result other than a move leaves the node
    // as it was.
    if (drag->exec(Qt::MoveAction) == Qt::MoveAction)
        movedAway();
}

// Left empty because the base class would change the selection on release.
void NewNode::mouseReleaseEvent(QGraphicsSceneMouseEvent *)
{
}

void NewNode::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *)
{
    // The caption goes along only if that was switched on; otherwise the receiver gets the id with
    // an empty string.
    emit signalMouseDoubleClick(m_id, m_sendBezeichnung ? m_bezeichnung : QString());
}
