/*
 * Ties a note window to a drawing item and forwards saving, loading and anchor calls to it. The
 * item tracks the window in use and the one it created, which can differ after setNotizWidget.
 * Both pointers turn null when their window is deleted elsewhere, so the methods test them first.
 */
#include "NotizItem5.h"

#include "NotizWidget.h"

#include <QGraphicsScene>

NotizItem5::NotizItem5(QWidget *parentWidget, QGraphicsItem *parent)
    : MyAbstractContent(nullptr, true, false, parent)
{
    showcontrols = false;
    showselection = false;
    hoverCursor = false;
    // scene() is null here unless the parent item is already in a scene; itemChange then delivers
    // the scene later.
    m_widget = m_ownWidget = new NotizWidget(this, scene(), parentWidget);
}

NotizItem5::~NotizItem5()
{
    // A window taken over from elsewhere survives the item and must just forget it.
    if (m_widget && m_widget != m_ownWidget && m_widget->item() == this)
        m_widget->setItem(nullptr);
    delete m_ownWidget.data();
}

void NotizItem5::paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *)
{
}

void NotizItem5::drawContent(QPainter *, const QRectF &, Qt::AspectRatioMode)
{
}

void NotizItem5::toXml(QDomElement parent, const TSizes *sizes)
{
    if (m_widget)
        m_widget->toXml(parent, sizes);
}

bool NotizItem5::fromXml(QDomElement element, const TSizes *sizes)
{
    if (m_widget)
        m_widget->fromXml(element, sizes);
    return true;
}

void NotizItem5::setNotizWidget(NotizWidget *widget)
{
    if (widget == m_widget)
        return;
    if (m_ownWidget && m_ownWidget != widget)
        delete m_ownWidget.data();
    m_widget = widget;
    if (widget)
        widget->setItem(this);
}

AnchorPointW *NotizItem5::anchorPoint() const
{
    return m_widget ? m_widget->anchorPoint() : nullptr;
}

void NotizItem5::removeAnchor()
{
    if (m_widget)
        m_widget->removeAnchor();
}

QVariant NotizItem5::itemChange(GraphicsItemChange change, const QVariant &value)
{
    // Leaving a scene also arrives here, with a null scene, which sceneChanged ignores.
    if (change == ItemSceneHasChanged && m_widget)
        m_widget->sceneChanged(scene());
    return MyAbstractContent::itemChange(change, value);
}
