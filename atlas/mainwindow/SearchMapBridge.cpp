/*
 * Answers each question from the view or layer page that exists at that moment; nothing is cached.
 * Every call goes through view() or layerPage(), and when these find nothing the answer is an
 * empty text, null or false, and commands do nothing. The window is held as a plain pointer and
 * must outlive the bridge.
 */
#include "SearchMapBridge.h"

#include "EbenenPage.h"
#include "LegendeManager2.h"
#include "MapExt.h"
#include "VLMainWidgetBasis.h"
#include "VLTabMenu.h"
#include "VLViewControl.h"
#include "VLViewObject.h"

#include <QAbstractButton>

namespace {

EbenenPage *layerPage(VLMainWidgetBasis *window)
{
    // The cast gives null both when no such page exists and when the page is of another type.
    return qobject_cast<EbenenPage *>(window->tabMenu()->findPage(QStringLiteral("pageEbenen")));
}

} // namespace

SearchMapBridge::SearchMapBridge(VLMainWidgetBasis *window, ViewControl views)
    : m_window(window)
    , m_views(std::move(views))
{
}

VLViewObject *SearchMapBridge::view(int index) const
{
    VLViewControl *views = m_views ? m_views() : nullptr;
    if (!views)
        return nullptr;
    // The chosen view first: a hit's map opens there, and back on one view it may be the
    // second view object that is on screen.
    return index == 0 ? views->activeView() : views->inactiveView();
}

QString SearchMapBridge::shownMapId() const
{
    VLViewObject *chosen = view(0);
    const MapExt *record = chosen ? chosen->mapRecord() : nullptr;
    if (!record)
        return QString();
    // With variants the map id alone does not tell which one is shown, so the legend code is
    // returned. Without a legend manager the map id has to do.
    if (record->hasVarianten() && chosen->legendeManager())
        return chosen->legendeManager()->legendCode();
    return record->mapId();
}

void SearchMapBridge::showLocation(const RegisterNodeInfoExt &place, bool deferred)
{
    if (VLViewObject *chosen = view(0))
        chosen->showLocation(place, deferred);
}

void SearchMapBridge::setItemsPosition()
{
    if (VLViewObject *chosen = view(0))
        chosen->slotSetItemsPosition();
}

PathText *SearchMapBridge::placeHighlight(int index) const
{
    VLViewObject *shown = view(index);
    return shown ? shown->placeHighlight() : nullptr;
}

bool SearchMapBridge::hasLayerPage() const
{
    return layerPage(m_window) != nullptr;
}

bool SearchMapBridge::allTextSelected() const
{
    EbenenPage *page = layerPage(m_window);
    return page && page->allTextSelected();
}

bool SearchMapBridge::allKSelected() const
{
    EbenenPage *page = layerPage(m_window);
    return page && page->allKSelected();
}

void SearchMapBridge::clickLayerButton(int id)
{
    EbenenPage *page = layerPage(m_window);
    // A real click, so the page's own handlers run as they do for the user.
    if (QAbstractButton *button = page ? page->button(id) : nullptr)
        button->click();
}
