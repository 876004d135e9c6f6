/*
 * Keeps a view's legend in step with its map and shown layers. A new legend code leads to
 * setLegendeFile, which empties the pages, reads the file, refills the measuring tool and hands
 * the lists to the pages. A layer selection leads to slotShowLegendeItem, which sets the visible
 * flags, renews the layout and refreshes the legend page and the tool. The pages are given lists
 * that belong to the Legende2 object, so they must be given them again whenever entries are
 * deleted or changed.
 */
#include "LegendeManager2.h"

#include "Legende2.h"
#include "LegendePage.h"
#include "Messwerkzeug.h"
#include "PaintItemManager.h"
#include "PsdLayerInfoQt.h"
#include "VLViewObject.h"

#include <QAbstractButton>
#include <QPainter>

LegendeManager2::LegendeManager2(QObject *parent) : QObject(parent)
{
}

LegendeManager2::~LegendeManager2() = default;

LegendeManager2 *LegendeManager2::attachTo(VLViewObject *view)
{
    // The view is the parent, so the manager is deleted with it.
    auto *legend = new LegendeManager2(view);
    legend->m_view = view;
    view->setLegendeManager(legend);
    connect(view, &VLViewObject::signalLegendeChanged, legend, &LegendeManager2::slotLegendeChanged);
    connect(view, &ViewObject::signalShowLegendeItem, legend, &LegendeManager2::slotShowLegendeItem);
    connect(view, &VLViewObject::signalItemsPlaced, legend, &LegendeManager2::repositionItems);
    return legend;
}

void LegendeManager2::slotLegendeChanged(const QString &code, const QString &containerPath)
{
    // An empty container path means that there is no legend to show.
    if (containerPath.isEmpty())
        reset();
    else
        setLegendeFile(code, containerPath, false);
}

void LegendeManager2::setPages(LegendePage *legend, LegendePage *graphics)
{
    m_pages[0] = legend;
    m_pages[1] = graphics;
}

LegendePage *LegendeManager2::page(int index) const
{
    // 0 is the legend page, 1 the graphics page; any other index gives null, and a page may be
    // unset, so callers test the result.
    return index == 0 || index == 1 ? m_pages[index].data() : nullptr;
}

void LegendeManager2::setLegendeFile(const QString &code, const QString &containerPath, bool keepLayers)
{
    // Must be compared before the stored code is cleared. The flag stays set until repositionItems
    // uses it up.
    m_legendChanged = code != m_legendCode;
    m_legendCode.clear();
    // A failed read leaves the lists as they are, so emptying them first makes the pages come up
    // blank instead of showing the previous legend.
    cleanPages();
    legende2(containerPath, code);
    // Reading the same code again renews the entries and pages but leaves remembered layers,
    // picture items and the measuring tool alone.
    if (m_legendChanged) {
        if (!keepLayers)
            m_shownLayers.clear();
        resetBildItems();
        if (Messwerkzeug *tool = messwerkzeug()) {
            tool->reset();
            const EntryList *measuring = getMessItemList();
            if (measuring && !measuring->isEmpty()) {
                for (const PsdLayerInfoQt *entry : *measuring) {
                    // Pictures go in by list order; slotShowLegendeItem later addresses them by
                    // their index in the same list.
                    if (entry)
                        tool->setMessItem(entry->picture, m_view->getZoomLevel());
                }
                tool->showMessItems(true);
            }
        }
    }
    setContent(keepLayers);
    m_legendCode = code;
}

void LegendeManager2::legende2(const QString &containerPath, const QString &code)
{
    // Created on the first load and kept, so the list pointers handed out stay valid from one
    // legend to the next, though the entries do not.
    if (!m_legende)
        m_legende = std::make_unique<Legende2>();
    m_legende->getLegende(containerPath, code);
}

void LegendeManager2::cleanPages()
{
    // This deletes the entries the pages were showing, so the emptied lists are handed over
    // straight after.
    if (m_legende)
        m_legende->resetLists();
    if (LegendePage *legend = page(0))
        legend->setContent(getCombineList());
    if (LegendePage *graphics = page(1))
        graphics->setContent(getGrafikenList());
}

void LegendeManager2::setContent(bool applyLayers)
{
    if (LegendePage *legend = page(0))
        legend->setContent(getCombineList());
    if (LegendePage *graphics = page(1))
        graphics->setContent(getGrafikenList());
    // Freshly read entries know nothing of the selection, so the remembered layers are applied to
    // them again.
    if (applyLayers)
        slotShowLegendeItem(m_shownLayers);
}

void LegendeManager2::slotShowLegendeItem(const QStringList &layers)
{
    // An empty selection, or a legend with neither entries nor bands, changes nothing: the layers
    // are not remembered and no signal is sent.
    if (layers.isEmpty() || !m_legende
        || (m_legende->legendList()->isEmpty() && m_legende->bandList()->isEmpty()))
        return;
    m_shownLayers = layers;
    // The combined list needs no pass of its own because it holds the same entries as the first
    // two lists. Graphics do not follow the layers here.
    setVisibleFlag(m_legende->legendList(), layers);
    setVisibleFlag(m_legende->bandList(), layers);
    setVisibleFlag(m_legende->measuringList(), layers);
    // Has to come after the flags, since the layout counts visible entries.
    m_legende->setLayoutProperty(m_legende->legendList());
    m_legende->setLayoutProperty(m_legende->bandList());

    const bool none = allItemsInvisible(m_legende->combinedList());
    // With nothing visible the page keeps its last content, and the signal tells listeners about
    // it.
    if (!none) {
        if (LegendePage *legend = page(0))
            legend->setContent(m_legende->combinedList());
    }
    emit signalAllItemsInvisible(none);

    if (Messwerkzeug *tool = messwerkzeug()) {
        const EntryList *measuring = m_legende->measuringList();
        for (int i = 0; i < measuring->size(); ++i) {
            if (const PsdLayerInfoQt *entry = measuring->at(i))
                tool->showMessItems(i, entry->visible);
        }
    }
}

void LegendeManager2::setVisibleFlag(EntryList *list, const QStringList &layers)
{
    if (!list || layers.isEmpty())
        return;
    // The word counts just in first place and makes each entry visible, whatever its layers.
    const bool all = layers.first() == QLatin1String("Alle");
    for (PsdLayerInfoQt *entry : qAsConst(*list)) {
        if (!entry)
            continue;
        if (all) {
            entry->visible = true;
            continue;
        }
        // One shown layer is enough. For an entry on "a" and "b" with only "b" shown, "a" sets it
        // hidden, then "b" sets it visible and ends the loop. An entry without layer names keeps
        // its flag.
        for (const QString &name : qAsConst(entry->layers)) {
            if (layers.contains(name)) {
                entry->visible = true;
                break;
            }
            if (!name.isEmpty())
                entry->visible = false;
        }
    }
}

bool LegendeManager2::allItemsInvisible(const EntryList *list)
{
    // A missing list counts as invisible, and so does an empty one.
    if (!list)
        return true;
    for (const PsdLayerInfoQt *entry : *list) {
        if (entry && entry->visible)
            return false;
    }
    return true;
}

bool LegendeManager2::hasItems(int kind) const
{
    if (!m_legende)
        return false;
    // Kind 1 needs at least one legend entry, but a visible band is enough for the second test;
    // kind 2 asks the same of the graphics.
    if (kind == 1)
        return !m_legende->legendList()->isEmpty() && !allItemsInvisible(m_legende->combinedList());
    if (kind == 2)
        return !m_legende->graphicsList()->isEmpty() && !allItemsInvisible(m_legende->graphicsList());
    return false;
}

bool LegendeManager2::legendeSceneImage(QImage *image)
{
    LegendePage page;
    page.setContent(getCombineList());
    // A page without height or a null pointer leaves the caller's image untouched.
    if (page.contentHeight() > 0 && image) {
        // Shown minimised, so that the layouts are computed without a window on screen.
        page.setAttribute(Qt::WA_DontShowOnScreen, true);
        page.showMinimized();
        QWidget *content = page.contentWidget();
        // Brings the content to its full size first, so the image is not limited to the part a
        // scrolled page would show.
        content->adjustSize();
        QImage rendered(content->size(), QImage::Format_RGB32);
        rendered.fill(Qt::white);
        QPainter painter(&rendered);
        painter.drawPixmap(content->pos(), content->grab());
        painter.end();
        *image = rendered;
    }
    return true;
}

void LegendeManager2::reset()
{
    cleanPages();
    // With the code forgotten, loading the same legend later counts as a change and fills the
    // measuring tool again.
    m_legendCode.clear();
    resetBildItems();
    if (Messwerkzeug *tool = messwerkzeug())
        tool->reset();
}

void LegendeManager2::repositionItems(VLViewObject *view)
{
    if (!view || !m_legendChanged)
        return;
    // Cleared so that the symbols are repositioned once per legend change, not each time items are
    // placed.
    m_legendChanged = false;
    const EntryList *measuring = getMessItemList();
    if (measuring && !measuring->isEmpty())
        view->messwerkzeug()->reposition(true);
}

void LegendeManager2::legendeResize(bool enlarged)
{
    for (int i = 0; i < 2; ++i) {
        if (LegendePage *each = page(i))
            each->button(0)->setChecked(enlarged);
    }
    // The state is read back from the legend page's button, which isScaled also asks; without that
    // page the argument decides.
    scale(page(0) ? page(0)->button(0)->isChecked() : enlarged);
}

void LegendeManager2::scale(bool enlarged)
{
    m_scaleChanged = true;
    // The button names what the next click does, so an enlarged legend offers to shrink.
    const QString text = enlarged ? tr("Legende verkleinern") : tr("Legende vergrößern");
    const double factor = enlarged ? 2.0 : 1.0;
    for (int i = 0; i < 2; ++i) {
        if (LegendePage *each = page(i)) {
            each->button(0)->setChecked(enlarged);
            each->button(0)->setText(text);
            each->setResizeFactor(factor);
        }
    }
}

bool LegendeManager2::isScaled() const
{
    // The button itself holds the state; without a legend page the legend counts as not scaled.
    return page(0) && page(0)->button(0)->isChecked();
}

Messwerkzeug *LegendeManager2::messwerkzeug() const
{
    // Null without a view, so callers test before use.
    return m_view ? m_view->messwerkzeug() : nullptr;
}

LegendeManager2::EntryList *LegendeManager2::getLegendeList() const
{
    // Null until the first legend has been loaded; the same holds for the other list getters.
    return m_legende ? m_legende->legendList() : nullptr;
}

LegendeManager2::EntryList *LegendeManager2::getHoehenstufenList() const
{
    return m_legende ? m_legende->bandList() : nullptr;
}

LegendeManager2::EntryList *LegendeManager2::getGrafikenList() const
{
    return m_legende ? m_legende->graphicsList() : nullptr;
}

LegendeManager2::EntryList *LegendeManager2::getCombineList() const
{
    return m_legende ? m_legende->combinedList() : nullptr;
}

LegendeManager2::EntryList *LegendeManager2::getMessItemList() const
{
    return m_legende ? m_legende->measuringList() : nullptr;
}

QSize LegendeManager2::getLegendeItemSize() const
{
    // Before the first load this is a size that Qt treats as invalid.
    return m_legende ? m_legende->itemSize() : QSize(-1, -1);
}

QSize LegendeManager2::getHoehenstufenItemSize() const
{
    return getLegendeItemSize();
}

void LegendeManager2::resetBildItems()
{
    // A picture of this legend opens over its view, the chosen one when it was opened.
    if (m_view && m_view->paintManager())
        m_view->paintManager()->resetBildItems();
}
