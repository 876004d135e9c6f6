// The scene-file share of the view control: writing the views and drawings into a scene
// element and restoring them from one, each view once its map has loaded.
#include "VLViewControl.h"

#include "MainGraphicsView.h"
#include "MapExt.h"
#include "MapWindow.h"
#include "MoveZoomScene.h"
#include "NotizWidget.h"
#include "PaintItemManager.h"
#include "SceneFileWriter.h"
#include "SnapShot.h"
#include "SplitViewPage.h"
#include "TSizes.h"
#include "Timeslider.h"
#include "VLViewObject.h"

#include <QDomDocument>

namespace {

// These ids must stay equal to the ones SceneFileWriter puts on its "manager" elements; a manager
// with another id is passed over on restore.
const QString kMap = QStringLiteral("map");
const QString kPaint = QStringLiteral("paint");

// The sizes the drawing stores its positions against: the scene rectangle and the map.
TSizes sceneSizes(VLViewObject *view)
{
    TSizes sizes;
    const QRectF rect = view->scene()->sceneRect();
    sizes.sceneWidth = rect.width();
    sizes.sceneHeight = rect.height();
    // Without a map record only the scene half is filled in; the map half keeps what TSizes starts
    // with.
    if (MapExt *map = view->mapRecord()) {
        const QSize dimension = map->dimension();
        sizes.mapWidth = dimension.width();
        sizes.mapHeight = dimension.height();
    }
    return sizes;
}

// Tag name and id must both match, so the other children of the scene, such as "titel" or
// "preview", are passed over.
bool isManager(const QDomElement &element, const QString &id)
{
    return element.tagName() == QLatin1String("manager") && element.attribute(QStringLiteral("id")) == id;
}

} // namespace

// Gathers the view states into a SceneLayout, lets SceneFileWriter build the elements from it,
// then has each view's time slider and paint manager fill in their own parts. `views` and
// `layout.views` must keep the same order, active view first, because the loops below pair them by
// position.
void VLViewControl::toXml(QDomElement parent, bool withoutDrawings) const
{
    if (parent.isNull() || !m_activeView)
        return;
    MapWindow *window = mapWindow();
    const bool single = !window || window->isNormalView() || !m_otherView;

    SceneLayout layout;
    QList<VLViewObject *> views { m_activeView };
    SceneViewState active = m_activeView->sceneViewState();
    active.active = true;
    // The single view is always view 0, whichever view object is on screen.
    active.id = single ? 0 : m_activeIndex;
    layout.views << active;
    if (!single) {
        // Any code but 14 is stored as 15. A code of 16 would be written as "normal", and the
        // reader takes no splitter sizes from that.
        layout.layoutCode = m_layoutCode == 14 ? 14 : 15;
        layout.sizes = window->splitterPage()->sizes();
        SceneViewState other = m_otherView->sceneViewState();
        other.active = false;
        // The two ids are 0 and 1, so an active index of 1 gives the other view id 0.
        other.id = 1 - m_activeIndex;
        layout.views << other;
        views << m_otherView;
    }
    const QDomElement manager = SceneFileWriter::appendMapManager(parent, layout);

    // The time slider writes its "variante" into the view's "mapInfo".
    QDomElement viewElement = manager.firstChildElement(QStringLiteral("view"));
    for (VLViewObject *view : views) {
        if (view->mapRecord() && view->mapRecord()->hasVarianten())
            view->timeslider()->toXml(viewElement);
        // Step on even when the view has no variants: if only the second map has them, its slider
        // must still land in the second "view" element.
        viewElement = viewElement.nextSiblingElement(QStringLiteral("view"));
    }

    // This leaves out the whole "paint" manager, not just its contents, so a later restore touches
    // no drawings.
    if (withoutDrawings)
        return;
    QList<int> ids;
    for (const SceneViewState &state : layout.views)
        ids << state.id;
    const QList<QDomElement> infos = SceneFileWriter::appendPaintManager(parent, ids);
    for (int i = 0; i < views.size(); ++i) {
        const TSizes sizes = sceneSizes(views.at(i));
        views.at(i)->paintManager()->toXml(infos.at(i), &sizes);
    }
}

// First stage of the restore: resets the noted layout, reads the "map" manager and starts each
// view on its map. Variants and drawings depend on the map record and its size, so they wait for
// fromXmlContinue.
void VLViewControl::fromXmlView(const QDomElement &scene)
{
    // Kept for fromXmlContinue, which does nothing while this element is null.
    m_sceneElement = scene;
    m_loadedViews.clear();
    if (!m_restoredLayout)
        m_restoredLayout = std::make_unique<RestoredLayout>();
    *m_restoredLayout = RestoredLayout();

    for (QDomElement manager = scene.firstChildElement(); !manager.isNull(); manager = manager.nextSiblingElement()) {
        if (!isManager(manager, kMap))
            continue;
        const QString layout = manager.attribute(QStringLiteral("layout"));
        if (layout != QLatin1String("normal")) {
            // A missing or unknown layout is a vertical split.
            m_restoredLayout->layoutCode = layout == QLatin1String("horizontal") ? 14 : 15;
            // A missing size reads as 0, so a split still notes two entries.
            m_restoredLayout->sizes << manager.attribute(QStringLiteral("s0")).toInt()
                                    << manager.attribute(QStringLiteral("s1")).toInt();
        }
        for (QDomElement element = manager.firstChildElement(QStringLiteral("view")); !element.isNull();
             element = element.nextSiblingElement(QStringLiteral("view"))) {
            // A missing or unreadable id counts as 0 and goes to the first view object; any other
            // number goes to the second.
            const int id = element.attribute(QStringLiteral("id")).toInt();
            const bool active = element.attribute(QStringLiteral("active")).toInt() == 1;
            VLViewObject *view = nullptr;
            if (id != 0) {
                m_viewObject2 = viewObject(m_viewObject2, nullptr, QStringLiteral("ViewObject2"));
                view = m_viewObject2;
                // The first child is "mapInfo"; for a view saved without a map record it is a null
                // element.
                view->fromXml(element.firstChildElement());
                // Only the wish is noted here. m_activeView is left as it was, unlike in the
                // branch for id 0.
                if (active)
                    m_restoredLayout->activeViewId = id;
                m_otherView = m_viewObject2;
                // Read while "ViewObject2" is the active view: both roles would name one
                // object, which the split layout and the restore cannot tell apart.
                if (m_activeView == m_otherView)
                    m_otherView = m_viewObject1;
            } else {
                if (!m_viewObject1) {
                    MapWindow *window = mapWindow();
                    m_viewObject1 = viewObject(nullptr, window ? window->mapView() : nullptr, QStringLiteral("ViewObject1"));
                }
                view = m_viewObject1;
                view->fromXml(element.firstChildElement());
                if (active)
                    m_restoredLayout->activeViewId = 0;
                // Must run before m_activeView is overwritten. Example: "ViewObject2" is active
                // and the file lists id 1, then id 0. The first pass makes "ViewObject1" the other
                // view; this pass turns the other view back to "ViewObject2" and the next line
                // makes "ViewObject1" active, so the roles stay distinct.
                if (m_otherView && m_activeView == m_viewObject2)
                    m_otherView = m_viewObject2;
                m_activeView = m_viewObject1;
            }
            // fromXmlContinue compares this number with the "id" attributes to find the elements
            // of the view.
            view->setViewNumber(id);
            view->setLoading(true);
        }
    }
}

// Second stage, for one view: walks the managers in file order and hands on the elements carrying
// the number of this view. The writer puts "map" before "paint", so the variant is restored before
// the drawings.
void VLViewControl::fromXmlContinue(VLViewObject *view)
{
    if (!view || m_sceneElement.isNull())
        return;
    for (QDomElement manager = m_sceneElement.firstChildElement(); !manager.isNull();
         manager = manager.nextSiblingElement()) {
        const bool map = isManager(manager, kMap);
        const bool paint = isManager(manager, kPaint);
        if (!map && !paint)
            continue;
        const QString child = map ? QStringLiteral("view") : QStringLiteral("info");
        for (QDomElement element = manager.firstChildElement(child); !element.isNull();
             element = element.nextSiblingElement(child)) {
            if (element.attribute(QStringLiteral("id")).toInt() != view->viewNumber())
                continue;
            if (map)
                fromXmlVarianten(view, element);
            else
                fromXmlPaint(view, element);
        }
    }
}

void VLViewControl::fromXmlVarianten(VLViewObject *view, const QDomElement &viewElement)
{
    // The same condition as in toXml: a map without variants has no "variante" to read.
    if (!view || !view->mapRecord() || !view->mapRecord()->hasVarianten())
        return;
    Timeslider *slider = view->timeslider();
    // The slider gets "mapInfo", the first child of "view", because "variante" lies in there.
    slider->fromXml(viewElement.firstChildElement());
    slider->setTSInfo();
}

void VLViewControl::fromXmlPaint(VLViewObject *view, const QDomElement &infoElement)
{
    if (!view)
        return;
    // Measured at restore time, so that the stored positions are read against the present scene
    // and map.
    const TSizes sizes = sceneSizes(view);
    view->paintManager()->fromXml(infoElement, &sizes);
    // The note widgets lie over the map view, not in its scene: bring each back onto the
    // view at the place it had, as a child with the window flags it had.
    QGraphicsView *graphicsView = view->view();
    // The drawings are already restored here; without a graphics view only the notes stay where
    // they are.
    if (!graphicsView)
        return;
    const QList<NotizWidget *> notes = SnapShot::notizWidgets(view->scene());
    for (NotizWidget *note : notes) {
        // Read before setParent, which moves a widget to (0, 0) of its new parent and hides it;
        // hence also the move and show below.
        const QPoint position = note->pos();
        note->setParent(graphicsView, note->windowFlags());
        note->move(position);
        note->show();
    }
}
