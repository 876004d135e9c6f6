// The products page of the map browser: the list model's roles and flags, the sizing of
// the row, the painted items, the scroll-bar mark of the current product, and choosing a
// product after the question.
#include "BoxAnswerer.h"
#include "HighlightScrollBar.h"
#include "HighlightScrollBarOverlay.h"
#include "PageProdukte.h"
#include "ProductDetailInfo.h"
#include "ProduktListModel.h"
#include "ProduktListview.h"
#include "ProduktListviewItemDelegate.h"
#include "SCol.h"
#include "TestServices.h"
#include "WaitFor.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QStringListModel>
#include <QTemporaryDir>

#include <cmath>

namespace {

// Tests the products page from the inside out: first the list model, then the list view and its
// delegate, then the whole page with its question box. This class supplies the product records and
// owns them, so tests create it before the model or widget that is handed a pointer to its map.
// Its products are numbered from 570310 in steps of ten; the second has no cover and the third a
// title too long for one line. The ProductsPage fixture adds a settings file in a temporary
// directory and known colours.
class Products
{
public:
    explicit Products(int count)
    {
        for (int i = 0; i < count; ++i) {
            auto *info = new ProductDetailInfo;
            // Both ids are the same, so roles 257 and 258 give equal texts in the model test. All
            // have six digits, so the map's text order is also the order of creation.
            info->productId = info->atlasId = QString::number(570310 + 10 * i);
            info->title = i == 2 ? QStringLiteral("Atlas mit einem Titel über zwei Zeilen hinweg") : QStringLiteral("Atlas %1").arg(i);
            if (i != 1) {
                info->cover = QPixmap(60, 80);
                // Red carries the index, so covers differ from each other; product 0 has (0, 120,
                // 200), the colour the painting test looks for.
                info->cover.fill(QColor(10 * i, 120, 200));
            }
            map.insert(info->productId, info);
        }
    }
    ~Products() { qDeleteAll(map); }
    QMap<QString, ProductDetailInfo *> map;
};

// Differs from the product covers in both size and colour, so the two cannot be confused in a
// comparison.
QPixmap defaultCover()
{
    QPixmap cover(64, 85);
    cover.fill(Qt::magenta);
    return cover;
}

class ProductsPage : public testing::Test
{
protected:
    void SetUp() override
    {
        services.setSettingFile(dir.filePath(QStringLiteral("atlas.ini")));
        loadKnownColours();
    }
    // Declared before the services, so the directory with their settings file is removed after
    // they are gone.
    QTemporaryDir dir;
    TestServices services;
};

TEST_F(ProductsPage, ModelRolesAndFlags)
{
    Products three(3);
    ProduktListModel model;
    EXPECT_EQ(model.rowCount(), 0);
    model.setProducts(&three.map);
    model.setDefaultCover(defaultCover());
    // The last id has no product. It still counts as a row, because the row count follows the ids,
    // but it has no data and no flags.
    const QStringList ids{QStringLiteral("570310"), QStringLiteral("570320"), QStringLiteral("570999")};
    model.setIds(&ids);
    ASSERT_EQ(model.rowCount(), 3);
    const QModelIndex first = model.index(0);
    EXPECT_EQ(first.data(257).toString(), QStringLiteral("570310"));
    EXPECT_EQ(first.data(258).toString(), QStringLiteral("570310"));
    EXPECT_EQ(first.data(259).toString(), QStringLiteral("Atlas 0"));
    // Compared as images, since QPixmap has no comparison of its own.
    EXPECT_EQ(first.data(260).value<QPixmap>().toImage(), three.map.value(QStringLiteral("570310"))->cover.toImage());
    EXPECT_EQ(model.index(1).data(260).value<QPixmap>().toImage(), defaultCover().toImage());
    EXPECT_DOUBLE_EQ(first.data(264).toDouble(), 36.0);
    services.setScale(1.5);
    // The same index gives 36 × 1.5 = 54 without a model reset, so the scale is applied when the
    // data is asked for.
    EXPECT_DOUBLE_EQ(first.data(264).toDouble(), 54.0);
    for (int role : {int(Qt::DisplayRole), 261, 262, 263, 265})
        EXPECT_FALSE(first.data(role).isValid()) << role;
    EXPECT_FALSE(model.data(QModelIndex(), 257).isValid());
    EXPECT_FALSE(model.data(model.index(2), 257).isValid());
    const QStringList one{QStringLiteral("570310")};
    // Keeps an index to row 2 while the list shrinks to one id. data() must check the row against
    // the current ids, or it would read past their end.
    const QModelIndex beyond = model.index(2);
    model.setIds(&one);
    EXPECT_FALSE(model.data(beyond, 257).isValid());
    model.setIds(&ids);
    EXPECT_EQ(model.flags(first), Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    EXPECT_EQ(model.flags(model.index(2)), Qt::NoItemFlags);
    model.clear();
    EXPECT_EQ(model.rowCount(), 0);
}

TEST_F(ProductsPage, RowIsOneItemHighWhateverTheNumberOfProducts)
{
    for (const double scale : {1.0, 1.5}) {
        services.setScale(scale);
        // The inner cast cuts 10 × scale before the rest is added: 10 + 3 = 13 at scale 1, and 15
        // + 4.5 = 19.5, cut to 19, at 1.5.
        const int extra = int(int(10 * scale) + 3 * scale);
        EXPECT_EQ(extra, scale == 1.0 ? 13 : 19);
        for (int count : {0, 1, 3, 8}) {
            Products products(count);
            ProduktListview list;
            list.setProducts(&products.map);
            QStringList ids = products.map.keys();
            int margins[4];
            // Qt fills in left, top, right and bottom. Reading them before and after shows that
            // setContent takes away the bottom margin and leaves left and top as they were.
            list.layout()->getContentsMargins(&margins[0], &margins[1], &margins[2], &margins[3]);
            list.setContent(&ids, 1);
            int after[4];
            list.layout()->getContentsMargins(&after[0], &after[1], &after[2], &after[3]);
            EXPECT_EQ(after[3], 0);
            EXPECT_EQ(after[0], margins[0]);
            EXPECT_EQ(after[1], margins[1]);
            // The products stand side by side, so eight need no more height than one; an empty
            // list keeps just the extra.
            const int items = count > 0 ? 1 : 0;
            EXPECT_EQ(list.listView()->minimumHeight(), items * list.delegate()->maxHeight() + extra) << count;
            EXPECT_EQ(list.listView()->selectionModel()->selectedIndexes().size(), 0);
        }
    }
    services.setScale(1.0);
}

TEST_F(ProductsPage, ItemsArePaintedWithTheirColoursAndCover)
{
    Products three(3);
    ProduktListview list;
    list.setProducts(&three.map);
    list.setDefaultCover(defaultCover());
    QStringList ids = three.map.keys();
    // Makes row 3 an entry without a product, which is painted faded.
    ids << QStringLiteral("570999");
    list.setContent(&ids, 1);
    ProduktListviewItemDelegate *delegate = list.delegate();
    // Read after setContent, because the largest item depends on the content. A width of 0 would
    // leave no image to paint on.
    const QSize size(delegate->maxWidth(), delegate->maxHeight());
    ASSERT_GT(size.width(), 0);
    // Calls the delegate directly on an image, so no window is needed and the pixels depend on
    // nothing but the row and the selected state.
    const auto paint = [&](int row, bool selected) {
        QImage image(size, QImage::Format_ARGB32);
        // The white ground is part of the expected result: the faded item is blended over it.
        image.fill(Qt::white);
        QPainter painter(&image);
        QStyleOptionViewItem option;
        option.rect = QRect(QPoint(0, 0), size);
        if (selected)
            option.state |= QStyle::State_Selected;
        delegate->paint(&painter, option, list.model()->index(row));
        return image;
    };
    // Every item has the size of the largest.
    EXPECT_EQ(delegate->sizeHint(QStyleOptionViewItem(), list.model()->index(1)), size);
    const QImage plain = paint(0, false);
    EXPECT_EQ(QColor(plain.pixel(1, 1)), SCol::c(103));
    EXPECT_EQ(QColor(paint(0, true).pixel(1, 1)), SCol::c(102));
    // The cover's top-left corner: inset 36 + 5, top 10.
    EXPECT_EQ(QColor(plain.pixel(41, 10)), QColor(0, 120, 200));
    // One pixel to the left is still background, so the cover starts exactly at 41.
    EXPECT_EQ(QColor(plain.pixel(40, 10)), SCol::c(103));
    // Without flags: at 30 % opacity over white.
    const QColor faded(paint(3, false).pixel(1, 1));
    // For a blue of 130 the blend is 255 - int(0.3 × 125) = 255 - 37 = 218. The tolerance of 2
    // absorbs rounding in the painter.
    EXPECT_NEAR(faded.blue(), 255 - int(0.3 * (255 - 130)), 2);
}

// A list view whose one item lies where the test puts it.
class PlacedItemView : public QListView
{
public:
    QRect item;
    // Gives the same rectangle for any index, so the mark can be tested without showing or laying
    // out a view.
    QRect visualRect(const QModelIndex &) const override { return item; }
};

TEST_F(ProductsPage, ScrollBarMarkFollowsTheItemPlace)
{
    PageProdukte page;
    PlacedItemView view;
    QStringListModel model(QStringList{QStringLiteral("570310")});
    view.setModel(&model);
    auto *bar = new HighlightScrollBar(Qt::Horizontal, &view);
    view.setHorizontalScrollBar(bar);
    // Must come before the positions are set, because the bar limits them to its range; with Qt's
    // default maximum of 99, 250 would not be reached.
    bar->setRange(0, 1000);
    // The marks match the item's place in the whole content, slider plus left edge, divided by its
    // width of 100: (250 - 50) / 100 = 2, (250 + 50) / 100 = 3, and 150 / 100 cut to 1.
    const struct
    {
        int slider;
        int left;
        int mark;
    } rows[] = {{250, -50, 2}, {250, 50, 3}, {0, 150, 1}};
    for (const auto &row : rows) {
        bar->setSliderPosition(row.slider);
        view.item = QRect(row.left, 0, 100, 120);
        page.updateScrollBar(&view, model.index(0));
        EXPECT_EQ(bar->overlay()->highlights.value(0), QSet<int>{row.mark}) << row.slider << " " << row.left;
        EXPECT_EQ(bar->overlay()->itemWidth, 100);
    }
    // An invalid item rectangle, a null view or an invalid index set no mark.
    view.item = QRect(10, 0, -5, 10);
    // The loop left mark 1 behind, so an empty set here shows that an invalid rectangle removes
    // the old mark.
    page.updateScrollBar(&view, model.index(0));
    EXPECT_TRUE(bar->overlay()->highlights.value(0).isEmpty());
    // A valid rectangle again, so that in the next two calls just the null view or the invalid
    // index can keep the mark away.
    view.item = QRect(0, 0, 100, 120);
    page.updateScrollBar(nullptr, model.index(0));
    page.updateScrollBar(&view, QModelIndex());
    EXPECT_TRUE(bar->overlay()->highlights.value(0).isEmpty());
}

TEST_F(ProductsPage, ChoosingAsksAndStartsOnlyOnYes)
{
    Products three(3);
    // Looks like markup to Qt. With the message box's default format the title would be rendered
    // as rich text, so the test demands plain text and the title letter by letter.
    three.map.value(QStringLiteral("570330"))->title = QStringLiteral("<b>Atlas</b><img src=\"/etc/hosts\">");
    PageProdukte page;
    page.setProducts(&three.map);
    page.setCurrentProdukt(QStringLiteral("570310"));
    page.resize(900, 300);
    page.show();
    page.initialize();
    QListView *view = page.listView();
    // Returns -1 when nothing is selected, which keeps that case apart from row 0.
    const auto selectedRow = [view] {
        const QModelIndexList rows = view->selectionModel()->selectedIndexes();
        return rows.isEmpty() ? -1 : rows.first().row();
    };
    EXPECT_EQ(selectedRow(), 0);
    QSignalSpy apply(&page, &PageProdukte::signalApply);
    {
        BoxAnswerer answerer({QMessageBox::No});
        page.slotAktivProductClicked(view->model()->index(2, 0));
        EXPECT_EQ(answerer.titles, QStringList{QStringLiteral("Achtung")});
        EXPECT_EQ(answerer.texts,
                  QStringList{QStringLiteral("Möchten Sie zu \"<b>Atlas</b><img src=\"/etc/hosts\">\" wechseln?")});
        EXPECT_EQ(answerer.formats, QList<Qt::TextFormat>{Qt::PlainText});
    }
    EXPECT_EQ(apply.count(), 0);
    // After a No the selection still shows the running product, not the one that was clicked.
    EXPECT_EQ(selectedRow(), 0);
    {
        BoxAnswerer answerer({QMessageBox::Yes});
        page.slotAktivProductClicked(view->model()->index(1, 0));
    }
    ASSERT_EQ(apply.count(), 1);
    EXPECT_EQ(apply.at(0).at(0).toString(), QStringLiteral("570320"));
    EXPECT_EQ(apply.at(0).at(1).toInt(), 4);

    // The current product missing from the list: nothing selected.
    page.setCurrentProdukt(QStringLiteral("570999"));
    // The call that brings the selection in line with the current id. An id that is not in the
    // list clears the selection instead of keeping row 0.
    page.selectActivatedProduct();
    EXPECT_EQ(selectedRow(), -1);

    // Moves without a modifier and keys do not reach the list.
    auto *list = qobject_cast<ProduktListview *>(view->parentWidget());
    ASSERT_NE(list, nullptr);
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // Mouse events of a scroll area go to its viewport but keys go to the view itself, so the
    // filter is asked about a different object for each.
    EXPECT_TRUE(list->eventFilter(view->viewport(), &move));
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    EXPECT_TRUE(list->eventFilter(view, &key));
    QMouseEvent shifted(QEvent::MouseMove, QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::ShiftModifier);
    EXPECT_FALSE(list->eventFilter(view->viewport(), &shifted));
}

TEST_F(ProductsPage, HeadingReadsMeineAtlanten)
{
    PageProdukte page;
    // Found by its object name, so renaming the label in the form breaks this lookup.
    auto *title = page.findChild<QLabel *>(QStringLiteral("lblTitel"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), QStringLiteral("Meine Atlanten"));
}

} // namespace
