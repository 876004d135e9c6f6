/*
 * Implements a drop target of an exercise: it takes a dragged node, keeps it as a child beside
 * itself and later judges it. takeDrop fills m_node, checkSolution compares it with the target's
 * own id and name, and the verdict passes through m_state to stateHandling, which colours target,
 * node and arrow and adds a hint for a wrong answer. With an empty text the item is a plain anchor
 * point that follows the map and pulls the item at the end of its arrow along. reset opens the
 * target for another drop.
 */
#include "Anchor.h"

#include "Arrow.h"
#include "BasisApplication.h"
#include "ExerciseColours.h"
#include "MoveZoomScene.h"
#include "NewNode.h"
#include "NodePayload.h"
#include "StyleServices.h"

#include <QGraphicsSceneDragDropEvent>
#include <QGraphicsSceneMouseEvent>
#include <QMimeData>
#include <QPainter>

Anchor::Anchor(int id, const QString &name, QGraphicsScene *scene, QGraphicsItem *parent)
    : AbstractContent(scene, false, false, parent)
    , m_text(name)
    , m_id(id)
    , m_name(name)
{
    // Without this flag Qt does not report position changes to itemChange, and the arrows would
    // stay behind when the anchor moves.
    setFlag(ItemSendsGeometryChanges, true);
    const double s = StyleServices::currentScale();
    resizeContents(QRectF(-10 * s, -10 * s, 20 * s, 20 * s), false, false);
}

Anchor::~Anchor() = default;

QString Anchor::contentName() const
{
    return tr("Anker");
}

QRectF Anchor::boundingRect() const
{
    // The frame of a drop target lies 2 units outside its picture.
    const double grow = 3 * StyleServices::currentScale();
    // 3 units cover the frame at 2 units plus half of its 0.9 wide pen, 2.45 in all. Anything
    // painted outside this rectangle could leave traces when the item moves.
    return AbstractContent::boundingRect().adjusted(-grow, -grow, grow, grow);
}

void Anchor::drawContent(QPainter *painter, const QRectF &rect, Qt::AspectRatioMode)
{
    const double s = StyleServices::currentScale();
    painter->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    // Without a category picture only a dot 8 units across is drawn, whatever the size of the
    // content rectangle.
    if (m_categoryPixmap.isNull()) {
        const qreal d = 8 * s;
        painter->setPen(QPen(Qt::black, float(0.9) * s));
        painter->setBrush(m_frameColor);
        painter->drawEllipse(QRectF(rect.center() - QPointF(d / 2, d / 2), QSizeF(d, d)));
        painter->setPen(Qt::transparent);
        painter->setBrush(Qt::transparent);
        return;
    }
    painter->setPen(QPen(Qt::darkGray, float(0.9) * s));
    painter->setBrush(m_frameColor);
    painter->drawRect(rect.adjusted(-2 * s, -2 * s, 2 * s, 2 * s));
    painter->drawPixmap(rect.toRect(), m_categoryPixmap);
}

bool Anchor::fromXml(QDomElement element, const TSizes *sizes)
{
    return AbstractContent::fromXml(element, sizes);
}

void Anchor::toXml(QDomElement element, const TSizes *sizes)
{
    AbstractContent::toXml(element, sizes);
    element.setTagName(QStringLiteral("anker"));
}

void Anchor::mapMoved(MoveZoomScene &scene)
{
    // Only anchor points (no name) are placed from the map; their targets follow.
    if (!m_text.isEmpty())
        return;
    scene.posItem(this);
    if (Arrow *arrow = getArrow()) {
        // The offset is start minus end, as mouseReleaseEvent stores it, so the end is the start
        // minus the offset. With the anchor at (100, 80) and an offset of (30, -20) the end item
        // goes to (70, 100).
        if (arrow->endItem())
            arrow->endItem()->setPos(pos() - arrow->offset());
    }
}

void Anchor::mapZoomed(MoveZoomScene &scene, float)
{
    mapMoved(scene);
}

// The picture sets the size, centred on the origin, and turns the item into a drop target.
void Anchor::setCategoryPixmap(const QPixmap &picture)
{
    m_categoryPixmap = picture;
    const float w = picture.width();
    const float h = picture.height();
    resizeContents(QRectF(-w / 2, -h / 2, w, h), false, false);
    setAcceptDrops(true);
}

void Anchor::setPfeilPixmap(const QPixmap &arrow)
{
    // The first picture that is not null stays; later calls have no effect.
    if (m_pfeilPixmap.isNull())
        m_pfeilPixmap = arrow;
}

void Anchor::setSolutionInfo(int id, const QString &text, const QPixmap &picture)
{
    m_solutionId = id;
    m_solutionText = text;
    m_solutionPicture = picture;
}

void Anchor::setFrameColor(const QColor &colour)
{
    m_frameColor = colour;
    update();
}

// All arrows added here are updated when the anchor moves, but offset and band colour are handled
// for the first one only, the one getArrow returns.
void Anchor::addArrow(Arrow *arrow)
{
    if (arrow)
        m_arrows.append(arrow);
}

Arrow *Anchor::getArrow() const
{
    return m_arrows.isEmpty() ? nullptr : m_arrows.first();
}

void Anchor::reset()
{
    setAcceptDrops(true);
    // Has to be forgotten here, or the next takeDrop would refill the old node instead of creating
    // a new one.
    m_node = nullptr;
    m_occupied = false;
}

// Right of the content with a gap of 5 units, level with its top: a content of 40 by 30 at scale 1
// gives (25, -15).
QPointF Anchor::nodePlace() const
{
    const double s = StyleServices::currentScale();
    const QRectF content = contentRect();
    return QPointF(float(content.width()) / 2 + 5 * s, -float(content.height()) / 2);
}

// All checks come before the first change, so a refused drop leaves the target as it was.
bool Anchor::takeDrop(const QMimeData *mime, const void *source)
{
    if (!NodePayload::isNodeDrag(mime, source) || !mime->hasText())
        return false;
    NodePayload payload;
    if (!payload.fromBytes(mime->data(QLatin1String(NodePayload::mimeType()))))
        return false;
    m_text = mime->text();
    if (!m_node) {
        m_node = new NewNode(payload.id, payload.name, this);
        // Connected only when the node is created; doing it on each drop would pass on one double
        // click several times.
        if (payload.hasPicture)
            connect(m_node, &NewNode::signalMouseDoubleClick, this, &Anchor::signalMouseDoubleClick);
    }
    m_node->setText(m_text, ExerciseColour::neutral());
    m_node->setBezeichnung(payload.bezeichnung, false, Qt::white);
    m_node->setPos(nodePlace());
    m_node->setAnchor(this);
    m_node->setStartPos(payload.position);
    m_node->setLabelPixmap(payload.label);
    if (payload.hasPicture)
        m_node->setPicture(payload.picture, false);
    m_occupied = true;
    // One node per target: further drops are refused until reset.
    setAcceptDrops(false);
    setZValue(501);
    return true;
}

void Anchor::dragEnterEvent(QGraphicsSceneDragDropEvent *event)
{
    // Does not decode the payload, so a drag accepted here can still be refused in dropEvent.
    event->setAccepted(NodePayload::isNodeDrag(event->mimeData(), event->source()) && event->mimeData()->hasText());
}

void Anchor::dragLeaveEvent(QGraphicsSceneDragDropEvent *event)
{
    AbstractContent::dragLeaveEvent(event);
    update();
}

void Anchor::dropEvent(QGraphicsSceneDragDropEvent *event)
{
    if (takeDrop(event->mimeData(), event->source())) {
        // The drag source gets this action as the result of its drag and can tell that the node
        // was taken.
        event->setDropAction(Qt::MoveAction);
        event->accept();
    } else {
        event->ignore();
    }
    update();
}

// Returns Right or Wrong for a filled target but 0 for an empty one, although that is shown as
// Wrong too. Callers can thus tell a missing answer from a wrong one.
int Anchor::checkSolution()
{
    int result = 0;
    if (!m_occupied || !m_node) {
        m_state = Wrong;
    } else {
        // Id or name is enough, so of two targets with the same name each accepts the other's
        // node.
        const bool right = m_node->id() == m_id || m_node->name() == m_name;
        result = right ? Right : Wrong;
        m_state = result;
    }
    stateHandling();
    update();
    return result;
}

// Expects m_state to be set. In a state other than Wrong or Right only the arrow part runs, with
// the frame colour as it is.
void Anchor::stateHandling()
{
    const double s = StyleServices::currentScale();
    if (m_state == Wrong) {
        m_frameColor = ExerciseColour::wrong();
        QString text;
        QString caption;
        // On a second judgement the placeholder is found here like a real node and its "..." is
        // read back; m_occupied is still false, so the target goes on counting as empty.
        if (m_node) {
            text = m_node->text();
            caption = m_node->bezeichnung();
        } else {
            // An empty target shows a placeholder; it stays empty for the game.
            m_node = new NewNode(m_id, m_name, this);
            m_node->setPos(nodePlace());
            text = tr("...");
        }
        m_node->setSendBezeichnung(true);
        m_node->setBezeichnung(caption, true, Qt::red);
        // The state colour, not plain red: only that one puts the caption above the
        // picture, clear of the hint beside it.
        m_node->setFrameColor(ExerciseColour::wrong());
        m_node->setText(text, Qt::red);
        m_node->setFlag(ItemIsSelectable, false);
        m_node->setFlag(ItemIsMovable, false);

        // Judged again, the target shows one hint, not a second one over the first.
        delete m_hintNode;
        // A child of the node, so it moves and disappears with it; its place is measured from the
        // node's width.
        auto *hint = new NewNode(m_solutionId, m_solutionText, m_node);
        m_hintNode = hint;
        hint->setPos(m_node->width() + 7 * s, 0);
        hint->setArrowPixmap(m_pfeilPixmap);
        hint->setText(QStringLiteral("-> ") + m_name, ExerciseColour::neutral());
        if (!m_solutionPicture.isNull()) {
            hint->setSendBezeichnung(true);
            hint->setPicture(m_solutionPicture, true);
            hint->setBezeichnung(m_solutionText, true, Qt::white);
            connect(hint, &NewNode::signalMouseDoubleClick, this, &Anchor::signalMouseDoubleClick);
        }
        hint->setFlag(ItemIsSelectable, false);
        hint->setFlag(ItemIsMovable, false);
    } else if (m_state == Right) {
        m_frameColor = ExerciseColour::right();
        if (m_node) {
            m_node->setText(m_node->text(), ExerciseColour::right());
            m_node->setFlag(ItemIsSelectable, false);
            m_node->setFlag(ItemIsMovable, false);
            m_node->setFrameColor(ExerciseColour::right());
            m_node->setBezeichnung(m_solutionText, true, Qt::white);
            m_node->setSendBezeichnung(true);
        }
    }
    if (Arrow *arrow = getArrow()) {
        arrow->setBandColor(m_frameColor);
        // The type is checked before the cast because an arrow may start at another kind of item.
        // The start anchor takes over the colour of the verdict.
        if (arrow->startItem() && arrow->startItem()->type() == Type)
            static_cast<Anchor *>(arrow->startItem())->setFrameColor(m_frameColor);
    }
    update();
}

void Anchor::selectionChanged(bool selected)
{
    setSelected(selected);
}

QVariant Anchor::itemChange(GraphicsItemChange change, const QVariant &value)
{
    // This change is sent after the move, so the arrows already read the new position.
    if (change == ItemPositionHasChanged)
        updateArrows();
    return value;
}

void Anchor::updateArrows()
{
    for (Arrow *arrow : qAsConst(m_arrows))
        arrow->updatePosition();
}

void Anchor::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    AbstractContent::mousePressEvent(event);
    m_moved = false;
    if (event->button() == Qt::LeftButton)
        m_pressPos = event->scenePos();
}

void Anchor::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    if (BasisApplication::isTutorMode()) {
        m_moved = true;
    } else {
        const QPoint now = event->scenePos().toPoint();
        const QPoint pressed = m_pressPos.toPoint();
        // More than 5 units on one axis count as a move: from 100 to 105 is still a click, 106 is
        // not. It is worked out anew on each event, so coming back to the start makes it a click
        // again.
        m_moved = qAbs(now.x() - pressed.x()) > 5 || qAbs(now.y() - pressed.y()) > 5;
    }
    AbstractContent::mouseMoveEvent(event);
}

void Anchor::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    event->accept();
    AbstractContent::mouseReleaseEvent(event);
    setSelected(false);
    // A mere click must not touch the stored map position or the arrow's offset.
    if (!m_moved)
        return;
    m_moved = false;
    if (BasisApplication::isTutorMode()) {
        if (auto *mapScene = dynamic_cast<ViewScene2 *>(scene()))
            mapScene->setItemPixelPos(this, pos());
    }
    if (Arrow *arrow = getArrow()) {
        arrow->updatePosition();
        // Stores the new distance that mapMoved uses to place the end item when the map moves.
        if (arrow->startItem() && arrow->endItem())
            arrow->setOffset(arrow->startItem()->pos() - arrow->endItem()->pos());
    }
}
