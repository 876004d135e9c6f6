// The legend pages and the legend manager: row reuse and picture sizes of a page, the
// layer filter, loading legends with the first view's measuring tool and picture pop-ups,
// the size toggle and the legend image for screenshots.
#include "BildItem2.h"
#include "LegendFixtures.h"
#include "LegendeManager2.h"
#include "LegendePage.h"
#include "Legendeansicht.h"
#include "Messwerkzeug.h"
#include "MoveZoomScene.h"
#include "PaintItemManager.h"
#include "PsdLayerInfoQt.h"
#include "TestServices.h"
#include "VLViewObject.h"
#include "Label.h"
#include "ui_Legendeansicht.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <ostream>
#include <vector>

namespace {

// Format_RGB32 stores opaque pixels, so a colour read back from the image compares equal to the
// one filled in.
QImage swatch(const QColor &colour, QSize size = QSize(40, 20))
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Entries owned by the test, as a legend list holds them.
class Entries
{
public:
    // The returned pointer stays owned by this object; tests use it to adjust the entry or to
    // compare it with what a signal delivers.
    PsdLayerInfoQt *add(const QString &text, bool visible = true, QPixmap picture = QPixmap())
    {
        auto entry = std::make_unique<PsdLayerInfoQt>();
        entry->text = text;
        entry->visible = visible;
        entry->picture = picture;
        entry->isEntry = true;
        list.append(entry.get());
        m_owned.push_back(std::move(entry));
        return list.last();
    }
    // Appends to what is already there; the numbering in the texts starts at 0 on every call.
    void fill(int n)
    {
        for (int i = 0; i < n; ++i)
            add(QStringLiteral("Eintrag %1").arg(i));
    }

    QList<PsdLayerInfoQt *> list;

private:
    // The entries live on the heap, so the pointers in list stay valid when this vector grows.
    std::vector<std::unique_ptr<PsdLayerInfoQt>> m_owned;
};

// --- 1. Legend page -----------------------------------------------------------------------

class LegendPage : public testing::Test
{
protected:
    LegendPage() { loadKnownColours(); }
    TestServices services;
    LegendePage page;
};

TEST_F(LegendPage, RowsAreRefilledAndSurplusRowsDeleted)
{
    Entries five;
    five.fill(5);
    page.setContent(&five.list);
    // A QPointer turns null when its widget is deleted, which tells a reused row from a deleted
    // one without touching freed memory.
    const QPointer<Legendeansicht> first = page.rows().value(0);
    const QPointer<Legendeansicht> fourth = page.rows().value(3);
    const QPointer<Legendeansicht> fifth = page.rows().value(4);

    Entries three;
    three.fill(3);
    three.list[2]->text = "neu";
    page.setContent(&three.list);
    // Rows dropped through deleteLater() disappear when their DeferredDelete event is delivered.
    // No event loop runs here, so the test delivers those events itself.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(fourth.isNull());
    EXPECT_TRUE(fifth.isNull());
    ASSERT_EQ(page.rows().size(), 3);
    // The same widget must still be row 0. Its neighbours are checked by name, and row 2 by its
    // text, which must come from the new list.
    EXPECT_EQ(page.rows().value(0), first.data());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(page.rows().value(i)->objectName(), QStringLiteral("legende_%1").arg(i));
    EXPECT_EQ(page.rows().value(2)->titel(), "neu");
}

TEST_F(LegendPage, EmptyListKeepsOneHiddenRow)
{
    Entries three;
    three.fill(3);
    page.setContent(&three.list);
    const QPointer<Legendeansicht> first = page.rows().value(0);
    const QPointer<Legendeansicht> second = page.rows().value(1);

    Entries none;
    // Row 0 survives an empty list, hidden and without height, and the next filling uses it again.
    // Callers therefore cannot take a row count of 1 as proof of an entry.
    page.setContent(&none.list);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(page.rows().size(), 1);
    EXPECT_TRUE(second.isNull());
    EXPECT_TRUE(page.rows().value(0)->isHidden());
    EXPECT_EQ(page.contentHeight(), 0);

    page.setContent(&three.list);
    ASSERT_EQ(page.rows().size(), 3);
    EXPECT_EQ(page.rows().value(0), first.data()) << "row 0 is reused";
    EXPECT_FALSE(page.rows().value(0)->isHidden());
}

TEST_F(LegendPage, InvisibleEntriesGetHiddenRowsThatDoNotCount)
{
    Entries entries;
    entries.fill(3);
    page.setContent(&entries.list);
    const int three = page.contentHeight();
    ASSERT_GT(three, 0);

    // The hidden entry keeps its row, so row i still belongs to entry i. The content height falls
    // by exactly that row's size hint.
    entries.list[1]->visible = false;
    page.setContent(&entries.list);
    ASSERT_EQ(page.rows().size(), 3);
    EXPECT_TRUE(page.rows().value(1)->isHidden());
    EXPECT_EQ(page.contentHeight(), three - page.rows().value(1)->sizeHint().height());
}

TEST_F(LegendPage, PicturesShowAtScalePercentTimesResizeFactor)
{
    // A 400 by 200 picture at 15 percent becomes 60 by 30; with resize factor 2 it becomes 120 by
    // 60.
    EXPECT_DOUBLE_EQ(page.scalePercent(), 15.0);
    Entries entries;
    entries.add("Wald", true, QPixmap::fromImage(swatch(Qt::darkGreen, QSize(400, 200))));
    page.setContent(&entries.list);
    EXPECT_EQ(page.rows().value(0)->form()->icon->pixmap(Qt::ReturnByValue).size(), QSize(60, 30));

    page.setResizeFactor(2.0);
    // The rows are filled again before measuring, because the new factor is checked on freshly set
    // pictures.
    page.setContent(&entries.list);
    EXPECT_EQ(page.rows().value(0)->form()->icon->pixmap(Qt::ReturnByValue).size(), QSize(120, 60));
}

TEST_F(LegendPage, ClickMarksOnlyRowsWithAPreparedPicture)
{
    page.clickable = true;
    Entries entries;
    // Both entries report their click through the signal, but just this one has a prepared picture
    // and can become the marked row.
    PsdLayerInfoQt *prepared = entries.add("Kategorie");
    prepared->preparedPicture = QPixmap::fromImage(swatch(Qt::blue));
    PsdLayerInfoQt *plain = entries.add("Wald");
    page.setContent(&entries.list);
    page.resize(400, 300);
    page.show();
    QList<const PsdLayerInfoQt *> clicked;
    QObject::connect(&page, &LegendePage::signalClicked, [&clicked](const PsdLayerInfoQt *entry) {
        clicked << entry;
    });

    // The plain row is clicked first, while nothing is selected, so an empty selection afterwards
    // shows that this click marked nothing.
    QTest::mouseClick(page.rows().value(1)->form()->title, Qt::LeftButton);
    EXPECT_EQ(clicked, QList<const PsdLayerInfoQt *>({plain}));
    EXPECT_FALSE(page.hasSelection());

    clicked.clear();
    QTest::mouseClick(page.rows().value(0)->form()->title, Qt::LeftButton);
    EXPECT_EQ(clicked, QList<const PsdLayerInfoQt *>({prepared}));
    EXPECT_TRUE(page.rows().value(0)->isActive());
    EXPECT_TRUE(page.hasSelection());
}

// --- Legend manager with a legend container -----------------------------------------------

class LegendManager : public testing::Test
{
protected:
    // Prepares a view with its legend manager and two pages, but loads no legend; tests on the
    // initial state rely on that.
    LegendManager()
    {
        loadKnownColours();
        view.setPaintManager(std::make_unique<PaintItemManager>());
        manager = LegendeManager2::attachTo(&view);
        manager->setPages(&pages[0], &pages[1]);
        pages[1].clickable = true;
    }

    // Gives the flags in list order, so a comparison also covers which entry is shown and not just
    // how many.
    QList<bool> visibility(const LegendeManager2::EntryList *list) const
    {
        QList<bool> out;
        for (const PsdLayerInfoQt *entry : *list)
            out << entry->visible;
        return out;
    }
    // Reads the visibility of the scene items themselves, in the order of the container: Lineal,
    // then Zirkel.
    QList<bool> symbolsShown()
    {
        QList<bool> out;
        for (const MesswerkzeugItem2 *item : view.messwerkzeug()->items())
            out << item->isVisible();
        return out;
    }

    TestServices services;
    QTemporaryDir folder;
    VLViewObject view{QStringLiteral("ViewObject1")};
    LegendePage pages[2];
    LegendeManager2 *manager = nullptr;
};

// --- 2. Layer filter ------------------------------------------------------------------------

struct FilterCase
{
    const char *name;
    QStringList layers;
    // The entries belong to Wald, to Wald and Wiese, to Acker and to no layer, in this order.
    QList<bool> legend;      // the four legend entries, in file order
    bool band;
    QList<bool> symbols;     // Lineal (Wald), Zirkel (Acker)
};

void PrintTo(const FilterCase &c, std::ostream *os)
{
    *os << c.name;
}

// LegendManager already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class LayerFilter : public LegendManager, public testing::WithParamInterface<FilterCase>
{
};

TEST_P(LayerFilter, ShowsTheEntriesOfTheShownLayers)
{
    const FilterCase &c = GetParam();
    manager->setLegendeFile("K1", writeLegend(folder, "K1"), false);
    // Start from everything hidden that can be hidden, so that "visible" is a result.
    manager->slotShowLegendeItem({"Nichts"});
    // The selection replaces the previous one and does not add to it; entries the new list names
    // must become visible again.
    manager->slotShowLegendeItem(c.layers);

    EXPECT_EQ(visibility(manager->getLegendeList()), c.legend);
    EXPECT_EQ(manager->getHoehenstufenList()->first()->visible, c.band);
    EXPECT_EQ(symbolsShown(), c.symbols);
    EXPECT_TRUE(manager->getGrafikenList()->first()->visible) << "graphics are never filtered";
    // The list is kept as given, including names that match no entry.
    EXPECT_EQ(manager->shownLayers(), c.layers);
}

// "Alle" shows everything when it is the first name, even with "Nichts" behind it. In second place
// it has no such effect: {"Acker", "Alle"} shows the Acker entry, the one without a layer and the
// symbol Zirkel. "Wiese" finds the second entry through the latter part of "Wald-Wiese", while
// both symbols stay hidden. The band appears for "Alle" in first place and for its own layer
// "Relief".
INSTANTIATE_TEST_SUITE_P(
    LegendManager, LayerFilter,
    testing::Values(
        FilterCase{"AlleFirst", {"Alle", "Nichts"}, {true, true, true, true}, true, {true, true}},
        FilterCase{"AlleSecond", {"Acker", "Alle"}, {false, false, true, true}, false, {false, true}},
        FilterCase{"SecondLayerOfAnEntry", {"Wiese"}, {false, true, false, true}, false, {false, false}},
        FilterCase{"NeitherLayer", {"Acker"}, {false, false, true, true}, false, {false, true}},
        FilterCase{"Relief", {"Relief", "Wald"}, {true, true, false, true}, true, {true, false}}),
    [](const testing::TestParamInfo<FilterCase> &info) { return std::string(info.param.name); });

TEST_F(LegendManager, EmptySelectionChangesNothing)
{
    manager->setLegendeFile("K1", writeLegend(folder, "K1"), false);
    manager->slotShowLegendeItem({"Acker"});
    const QList<bool> before = visibility(manager->getLegendeList());
    // An empty list is ignored: it neither hides the entries nor replaces the stored selection.
    manager->slotShowLegendeItem({});
    EXPECT_EQ(manager->shownLayers(), QStringList({"Acker"}));
    EXPECT_EQ(visibility(manager->getLegendeList()), before);
}

TEST_F(LegendManager, EverythingHiddenKeepsPageZeroAndTellsThePanels)
{
    manager->setLegendeFile("K1", writeLegend(folder, "K1"), false);
    // Makes the Acker row, number 2, visible, so the later check can tell old rows from rows
    // refilled by the filter.
    manager->slotShowLegendeItem({"Acker"});
    ASSERT_FALSE(pages[0].rows().value(2)->isHidden());
    // Created after the first filter call, so the signals counted below come from the later calls.
    QSignalSpy told(manager, &LegendeManager2::signalAllItemsInvisible);

    // Hide the entry without layer names through its own flag: nothing can show it then.
    manager->getLegendeList()->at(3)->visible = false;
    manager->slotShowLegendeItem({"Nichts"});
    // Each filter call sends one signal, with true when nothing is left to show. takeFirst() also
    // empties the spy, so the count of 1 further down belongs to the next call alone.
    ASSERT_EQ(told.count(), 1);
    EXPECT_TRUE(told.takeFirst().first().toBool());
    // The entry flags already say hidden, but the page is not refilled in this state. Code that
    // needs the current state has to ask hasItems(1) and not look at the rows.
    EXPECT_FALSE(pages[0].rows().value(2)->isHidden()) << "page 0 keeps its previous rows";
    EXPECT_FALSE(manager->hasItems(1));

    manager->slotShowLegendeItem({"Wald"});
    ASSERT_EQ(told.count(), 1);
    EXPECT_FALSE(told.takeFirst().first().toBool());
    EXPECT_TRUE(manager->hasItems(1));
}

TEST_F(LegendManager, GraphicsOnlyLegendIsNotFiltered)
{
    // With legend false the container holds a single graphic.
    manager->setLegendeFile("K2", writeLegend(folder, "K2", false), false);
    QSignalSpy told(manager, &LegendeManager2::signalAllItemsInvisible);
    // Without filterable entries the call does nothing at all: no signal is sent and the selection
    // is not stored.
    manager->slotShowLegendeItem({"Wald"});
    EXPECT_EQ(told.count(), 0);
    EXPECT_TRUE(manager->shownLayers().isEmpty());
    EXPECT_TRUE(manager->hasItems(2));
    EXPECT_FALSE(manager->hasItems(1));
    EXPECT_EQ(pages[1].rows().size(), 1);
}

// --- 3. Loading legends ---------------------------------------------------------------------

TEST_F(LegendManager, NewCodeResetsToolAndPopUpsAndAddsSymbols)
{
    // Puts a pop-up on the view before the first load, so that there is something for the new code
    // to clear away.
    view.paintManager()->showBildItem("alt", QPixmap(4, 4), "alter Text");
    manager->setLegendeFile("K1", writeLegend(folder, "K1"), false);
    manager->slotShowLegendeItem({"Wald"});
    EXPECT_EQ(manager->legendCode(), "K1");
    // Holds whether the old pop-ups were hidden or removed.
    for (BildItem2 *popup : view.paintManager()->bildItems())
        EXPECT_FALSE(popup->isVisible());
    ASSERT_EQ(view.messwerkzeug()->items().size(), 2);
    for (MesswerkzeugItem2 *item : view.messwerkzeug()->items())
        EXPECT_EQ(item->scene(), view.scene());
    // Four legend entries and one band make five rows. The Acker row counts although the filter
    // for "Wald" hides it.
    EXPECT_EQ(pages[0].rows().size(), 5) << "legend entries and the band";
    EXPECT_EQ(pages[1].rows().size(), 1);

    // The same code again: tool and layers stay; with keepLayers the selection is applied.
    const QList<MesswerkzeugItem2 *> symbols = view.messwerkzeug()->items();
    view.paintManager()->showBildItem("neu", QPixmap(4, 4), "Text");
    manager->setLegendeFile("K1", writeLegend(folder, "K1"), true);
    // Comparing the pointers shows that the symbols are the same objects and were not built anew.
    EXPECT_EQ(view.messwerkzeug()->items(), symbols);
    // One item means that just "neu" is left: the pop-up from before the first load is gone, and
    // reloading the same code did not hide the new one.
    ASSERT_EQ(view.paintManager()->bildItems().size(), 1);
    EXPECT_TRUE(view.paintManager()->bildItems().first()->isVisible());
    EXPECT_EQ(manager->shownLayers(), QStringList({"Wald"}));
    // Wald and Wald-Wiese match the kept selection, Acker does not, and the entry without a layer
    // stays visible.
    EXPECT_EQ(visibility(manager->getLegendeList()), QList<bool>({true, true, false, true}));

    // Another code with keepLayers: the stored selection applies to the new entries.
    manager->setLegendeFile("K3", writeLegend(folder, "K3"), true);
    EXPECT_EQ(manager->shownLayers(), QStringList({"Wald"}));
    EXPECT_EQ(visibility(manager->getLegendeList()), QList<bool>({true, true, false, true}));
    // The symbols of K3 are new objects, so the stored selection has to be applied to them as
    // well: Lineal belongs to Wald, Zirkel to Acker.
    EXPECT_EQ(symbolsShown(), QList<bool>({true, false}));

    // Another code without: the selection is forgotten.
    manager->setLegendeFile("K4", writeLegend(folder, "K4"), false);
    EXPECT_TRUE(manager->shownLayers().isEmpty());
    // No stored selection means no filtering, so both symbols are shown.
    EXPECT_EQ(symbolsShown(), QList<bool>({true, true}));
}

TEST_F(LegendManager, UnreadableContainerGivesEmptyPagesAndTakesTheCode)
{
    // Starts from a filled legend, so rows, symbols and items of K1 must visibly go.
    manager->setLegendeFile("K1", writeLegend(folder, "K1"), false);
    ASSERT_FALSE(pages[0].rows().value(0)->isHidden());
    // No file of this name exists. The manager takes the new code all the same and does not stay
    // with the old legend.
    manager->setLegendeFile("K9", folder.filePath("fehlt.kxmaps"), false);
    EXPECT_EQ(manager->legendCode(), "K9");
    EXPECT_TRUE(pages[0].rows().value(0)->isHidden());
    EXPECT_EQ(pages[0].contentHeight(), 0);
    EXPECT_TRUE(view.messwerkzeug()->items().isEmpty());
    EXPECT_FALSE(manager->hasItems(1));
    EXPECT_FALSE(manager->hasItems(2));
}

TEST_F(LegendManager, SymbolsArePlacedOnceAfterAChange)
{
    // Fixes the scene at 800 by 600, so the distances to its edges can be calculated.
    view.scene()->setSceneRect(0, 0, 800, 600);
    manager->setLegendeFile("K1", writeLegend(folder, "K1"), false);
    MesswerkzeugItem2 *ruler = view.messwerkzeug()->items().first();
    ruler->setPos(10, 10);
    manager->repositionItems(&view);
    // Into the bottom right corner, a margin away from the edges.
    const QRectF placed = ruler->sceneBoundingRect();
    EXPECT_NE(ruler->pos(), QPointF(10, 10));
    // The margin must be the same on the right and at the bottom; its size is left open. The next
    // two checks require the symbol to lie beyond the centre at 400, 300.
    EXPECT_DOUBLE_EQ(800 - placed.right(), 600 - placed.bottom());
    EXPECT_GT(placed.left(), 400);
    EXPECT_GT(placed.top(), 300);

    ruler->setPos(10, 10);
    // The first call used up the pending placement, so a symbol moved by hand stays where it was
    // put until the legend changes.
    manager->repositionItems(&view);
    EXPECT_EQ(ruler->pos(), QPointF(10, 10)) << "only once after the legend changed";
}

// --- 4. Size toggle ---------------------------------------------------------------------------

TEST_F(LegendManager, ScaleThereAndBackLeavesNormalSize)
{
    // Works without a loaded legend, since factor and button belong to the pages.
    manager->scale(true);
    EXPECT_DOUBLE_EQ(pages[1].resizeFactor(), 2.0);
    // The button names what the next click does: while the legend is enlarged it offers to make it
    // smaller.
    EXPECT_EQ(pages[0].button(0)->text(), "Legende verkleinern");
    EXPECT_TRUE(manager->isScaled());
    manager->scale(false);
    for (LegendePage &page : pages) {
        EXPECT_DOUBLE_EQ(page.resizeFactor(), 1.0);
        EXPECT_FALSE(page.button(0)->isChecked());
        EXPECT_EQ(page.button(0)->text(), "Legende vergrößern");
    }
    // The mark stays set although the size is normal again. It records that the scale was
    // switched, not that it differs from the start.
    EXPECT_TRUE(manager->isScaleChanged());
}

TEST_F(LegendManager, ResizeFollowsTheFirstPagesButton)
{
    // One call checks the size button on both pages, and the factor goes to 2; calling with false
    // brings it back to 1.
    manager->legendeResize(true);
    EXPECT_TRUE(pages[0].button(0)->isChecked());
    EXPECT_TRUE(pages[1].button(0)->isChecked());
    EXPECT_DOUBLE_EQ(pages[0].resizeFactor(), 2.0);
    manager->legendeResize(false);
    EXPECT_DOUBLE_EQ(pages[0].resizeFactor(), 1.0);
}

// --- 7. Legend image --------------------------------------------------------------------------

TEST_F(LegendManager, EmptyLegendLeavesTheImage)
{
    // The small cyan image is a marker: with no legend the call still returns true but must leave
    // size and pixels unchanged.
    QImage image = swatch(Qt::cyan, QSize(3, 3));
    EXPECT_TRUE(manager->legendeSceneImage(&image));
    EXPECT_EQ(image.size(), QSize(3, 3));
    EXPECT_EQ(image.pixelColor(1, 1), QColor(Qt::cyan));
}

TEST_F(LegendManager, LegendImageShowsTheRowsOnWhite)
{
    manager->setLegendeFile("K1", writeLegend(folder, "K1"), false);
    // Starts as a null image, so the size and format checked below come from the manager.
    QImage image;
    EXPECT_TRUE(manager->legendeSceneImage(&image));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.format(), QImage::Format_RGB32);
    // Four entries and the band give five rows, taken here as at least 10 pixels high each.
    EXPECT_GE(image.height(), 5 * 10);

    // The first row's swatch is dark green (the first line's picture) somewhere in its row.
    LegendePage probe;
    // A separate page filled with the same combined list supplies the height of row 0, which
    // limits the search to the top strip of the image.
    probe.setContent(manager->getCombineList());
    const int rowHeight = probe.rows().value(0)->sizeHint().height();
    bool found = false;
    // Both loop conditions test found, so the search ends at the first matching pixel. The exact
    // place of the swatch within the row is left open.
    for (int y = 0; y < rowHeight && !found; ++y)
        for (int x = 0; x < image.width() && !found; ++x)
            found = image.pixelColor(x, y) == QColor(Qt::darkGreen);
    EXPECT_TRUE(found);
}

} // namespace
