// The category list models, the tile delegate and the category strip over small tables.
#include "CategoryFixtures.h"
#include "ListView.h"
#include "SCol.h"
#include "SGListModel.h"
#include "SGListviewItemDelegate.h"
#include "TopBarWidget2.h"
#include "VLSgInfo.h"
#include "VLVzInfo.h"
#include "VZListModel.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPainter>
#include <QPixmap>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The fill matters because a new QPixmap has undefined contents. One flat colour lets a test
// recognise the icon by a single pixel, and its size by the tile's measurements.
QPixmap filled(int w, int h, const QColor &colour = Qt::red)
{
    QPixmap pixmap(w, h);
    pixmap.fill(colour);
    return pixmap;
}

// GoogleTest builds a new fixture for every test, so a test may change the tables or the scale
// without affecting the next one.
class CategoryModels : public testing::Test
{
protected:
    void SetUp() override
    {
        loadKnownColours();
        // Rows: 0 → category 2 (used), 1 → category 0 (unused), 2 → number 7 (no record);
        // row 3 has no order entry: it shows category 0.
        vz.setVzInfo(0, QStringLiteral("Welt"), QColor(10, 20, 30), filled(40, 20));
        vz.setVzInfo(2, QStringLiteral("Deutschland"), QColor(40, 50, 60), filled(30, 30));
        vz.markUsed(2);
        // Order keys start at 1: row r reads key r + 1, so key 1 feeds row 0.
        vz.vzOrderMap()->insert(1, 2);
        vz.vzOrderMap()->insert(2, 0);
        vz.vzOrderMap()->insert(3, 7);
        // Key 4 is left out on purpose. The four entries give four rows, and row 3 looks up key 4,
        // finds nothing and shows category 0; no row reads key 5.
        vz.vzOrderMap()->insert(5, 2);
        sg.setSgInfo(4, QStringLiteral("Erde"), filled(20, 20));
        sg.markUsed(4);
        sg.sgOrderMap()->insert(1, 4);
        // Number 8 has no record in this table, so row 1 of the group model is the counterpart of
        // number 7 above.
        sg.sgOrderMap()->insert(2, 8);
    }

    // Members are constructed in this order and destroyed in reverse, so the services exist before
    // the tables and outlive them. Keep this one first.
    CategoryServices services;
    VLVzInfo vz;
    VLSgInfo sg;
};

} // namespace

TEST_F(CategoryModels, RolesFlagsAndInvalidIndexes)
{
    VZListModel vzModel;
    vzModel.setTable(&vz);
    SGListModel sgModel;
    sgModel.setTable(&sg);
    ASSERT_EQ(vzModel.rowCount(), 4);
    ASSERT_EQ(sgModel.rowCount(), 2);

    struct RoleCase
    {
        QAbstractItemModel *model;
        int row;
        int role;
        QVariant expected; // invalid: no value
    };
    // Roles 257 to 261 come from the record: number, name, icon, used flag and colour. Role 262 is
    // the tile inset, which needs no record, so row 2 still answers 25.0. Subject groups have no
    // colour, and their inset is 36.0.
    const RoleCase cases[] = {
        {&vzModel, 0, 257, 2},
        {&vzModel, 0, 258, QStringLiteral("Deutschland")},
        {&vzModel, 0, 260, true},
        {&vzModel, 0, 261, QColor(40, 50, 60)},
        {&vzModel, 0, 262, 25.0},
        {&vzModel, 0, Qt::DisplayRole, QVariant()},
        {&vzModel, 0, 263, QVariant()},
        {&vzModel, 1, 257, 0},
        {&vzModel, 1, 260, false},
        {&vzModel, 2, 257, QVariant()}, // number 7 has no record
        {&vzModel, 2, 258, QVariant()},
        {&vzModel, 2, 259, QVariant()},
        {&vzModel, 2, 260, QVariant()},
        {&vzModel, 2, 261, QVariant()},
        {&vzModel, 2, 262, 25.0},
        {&vzModel, 3, 257, 0}, // no order entry 4: category 0
        {&sgModel, 0, 257, 4},
        {&sgModel, 0, 258, QStringLiteral("Erde")},
        {&sgModel, 0, 260, true},
        {&sgModel, 0, 261, QVariant()},
        {&sgModel, 0, 262, 36.0},
        {&sgModel, 0, Qt::DisplayRole, QVariant()},
        {&sgModel, 1, 257, QVariant()},
        {&sgModel, 1, 262, 36.0},
    };
    for (const RoleCase &c : cases) {
        SCOPED_TRACE(testing::Message() << (c.model == &vzModel ? "vz" : "sg") << " row " << c.row << " role " << c.role);
        const QVariant value = c.model->data(c.model->index(c.row, 0), c.role);
        // Validity is compared on its own, so a row that expects no value fails if the model
        // returns a default such as 0 or an empty string.
        EXPECT_EQ(value.isValid(), c.expected.isValid());
        if (c.expected.isValid()) {
            EXPECT_EQ(value, c.expected);
        }
    }
    // The icon is identified by its size: row 0 shows category 2 with 30 × 30, whereas category 0
    // has 40 × 20.
    EXPECT_EQ(vzModel.data(vzModel.index(0, 0), 259).value<QPixmap>().size(), QSize(30, 30));

    struct FlagCase
    {
        QAbstractItemModel *model;
        int row;
        Qt::ItemFlags expected;
    };
    // An unused category and a number without a record both get no flags at all, which is what
    // keeps their tiles from being selected by a click.
    const FlagCase flags[] = {
        {&vzModel, 0, Qt::ItemIsSelectable | Qt::ItemIsEnabled},
        {&vzModel, 1, Qt::NoItemFlags},
        {&vzModel, 2, Qt::NoItemFlags},
        {&sgModel, 0, Qt::ItemIsSelectable | Qt::ItemIsEnabled},
        {&sgModel, 1, Qt::NoItemFlags},
    };
    for (const FlagCase &c : flags)
        EXPECT_EQ(c.model->flags(c.model->index(c.row, 0)), c.expected) << "row " << c.row;

    // Indexes the models reject: out of range, negative, or of another model.
    const QModelIndex foreign = sgModel.index(0, 0);
    for (const QModelIndex &index : {vzModel.index(4, 0), vzModel.index(-1, 0), QModelIndex()}) {
        for (int role = 257; role <= 262; ++role)
            EXPECT_FALSE(vzModel.data(index, role).isValid());
        EXPECT_EQ(vzModel.flags(index), Qt::NoItemFlags);
    }
    // The foreign index has row 0 and column 0, which would be in range here as well. Only its
    // model pointer tells it apart, so a check of the row alone would wrongly return 2.
    EXPECT_FALSE(vzModel.data(foreign, 257).isValid());
}

// The inset is the base value times the scale, kept as an unrounded double: 25 × 1.5 = 37.5 and 36
// × 1.5 = 54.
TEST_F(CategoryModels, InsetFollowsTheScale)
{
    services.setScale(1.5);
    VZListModel vzModel;
    vzModel.setTable(&vz);
    SGListModel sgModel;
    sgModel.setTable(&sg);
    EXPECT_EQ(vzModel.data(vzModel.index(0, 0), 262), QVariant(37.5));
    EXPECT_EQ(sgModel.data(sgModel.index(0, 0), 262), QVariant(54.0));
}

TEST_F(CategoryModels, NoTableNoRows)
{
    EXPECT_EQ(VZListModel().rowCount(), 0);
    EXPECT_EQ(SGListModel().rowCount(), 0);
}

// The delegate keeps a running maximum of width and height, each on its own, and sizeHint returns
// those maxima rather than the size of the tile asked for. The order of the calls below therefore
// matters.
TEST_F(CategoryModels, TileSizeIsTheLargestMeasuredSinceClear)
{
    for (double s : {1.0, 1.5}) {
        SCOPED_TRACE(s);
        services.setScale(s);
        // Model and delegate are new for each scale, so no maximum measured at 1.0 carries over to
        // 1.5.
        VZListModel model;
        model.setTable(&vz);
        SGListviewItemDelegate delegate;
        const QFontMetrics metrics(delegate.font());
        const QStyleOptionViewItem option;
        // The inset is read back from a double role with QVariant::toInt, which rounds.
        const int p = QVariant(25 * s).toInt();

        auto expectedWidth = [&](int pw) { return int(pw + 2.0 * p + 10 * s); };
        // The text wraps within the tile width less 5 × s on either side. The rectangle passed in
        // is one line high, but the bounding rectangle grows beyond it when the text wraps.
        auto textHeight = [&](int width, const QString &text) {
            return metrics
                .boundingRect(QRect(int(5 * s), 0, int(width - 10 * s), metrics.height()),
                              Qt::AlignHCenter | Qt::TextWordWrap, text)
                .height();
        };
        // Row 0: 30 × 30 icon; row 1: 40 × 20 icon.
        const QSize first = delegate.sizeHint(option, model.index(0, 0));
        EXPECT_EQ(first.width(), expectedWidth(30));
        EXPECT_EQ(first.height(), int(30 + 20 * s + textHeight(first.width(), QStringLiteral("Deutschland"))));
        const QSize second = delegate.sizeHint(option, model.index(1, 0));
        EXPECT_EQ(second.width(), expectedWidth(40)) << "the wider icon widens every tile";
        EXPECT_EQ(second.height(), first.height()) << "the taller tile keeps its height";

        delegate.clear();
        EXPECT_EQ(delegate.largestWidth(), 0);
        EXPECT_EQ(delegate.largestHeight(), 0);
        // After clear the maxima start from zero again, so row 1 is measured without any help from
        // row 0.
        EXPECT_EQ(delegate.sizeHint(option, model.index(1, 0)).width(), expectedWidth(40));
    }
}

TEST_F(CategoryModels, ATextOfTwoLinesMakesEveryTileTwoLinesHigh)
{
    const QString longText = QStringLiteral("Kontinente Ozeane Polargebiete Meeresströmungen");
    vz.setVzInfo(0, longText, QColor(1, 2, 3), filled(40, 20));
    vz.markUsed(0);
    TopBarWidget2 bar;
    // setContent measures the tiles itself: the delegate's maxima are read right after it, before
    // anything is shown or painted.
    bar.setContent(&vz, 1);
    SGListviewItemDelegate *delegate = bar.delegate();
    const QFontMetrics metrics(delegate->font());
    const int width = delegate->largestWidth();
    const int textHeight =
        metrics.boundingRect(QRect(5, 0, width - 10, metrics.height()), Qt::AlignHCenter | Qt::TextWordWrap, longText)
            .height();
    ASSERT_GT(textHeight, metrics.height()) << "the text needs more than one line";
    // The literals hold for scale 1.0: a 20 pixel icon, 20 of spacing and the wrapped text. The
    // other tile has a 30 pixel icon, so the long text must add more than 10 pixels over one line
    // for this tile to be the tallest.
    EXPECT_EQ(delegate->largestHeight(), 20 + 20 + textHeight);
    VZListModel model;
    model.setTable(&vz);
    EXPECT_EQ(delegate->sizeHint(QStyleOptionViewItem(), model.index(0, 0)).height(), delegate->largestHeight())
        << "the one-line tile takes the height of the two-line one";
}

TEST_F(CategoryModels, StripHeightFollowsTheTallestTile)
{
    struct StripCase
    {
        double s;
        int extra;
    };
    // The extra height is a whole number: 13 × 1.5 = 19.5 is cut to 19. The margin is cut
    // likewise, 5 × 1.5 = 7.5 to 7.
    for (const StripCase &c : {StripCase{1.0, 13}, StripCase{1.5, 19}}) {
        SCOPED_TRACE(c.s);
        services.setScale(c.s);
        TopBarWidget2 bar;
        // The layout is found by its object name, so renaming it in the form makes this test stop
        // here.
        auto *layout = bar.findChild<QHBoxLayout *>(QStringLiteral("horizontalLayout"));
        ASSERT_TRUE(layout);
        EXPECT_EQ(layout->contentsMargins().left(), int(5 * c.s));
        bar.setContent(&vz, 1);
        ListView *lv = bar.listView();
        EXPECT_EQ(lv->minimumHeight(), bar.delegate()->largestHeight() + c.extra);
        EXPECT_EQ(bar.maximumHeight(), int(5 * c.s) + lv->minimumHeight());
        EXPECT_EQ(layout->contentsMargins().bottom(), 0);

        // The same bar is filled again, so its height can only drop to the margin if setContent
        // discards the maxima of the earlier table. At scale 1.5 the bar then ends at 7 + 19 = 26.
        VLVzInfo empty;
        bar.setContent(&empty, 1);
        EXPECT_EQ(lv->minimumHeight(), c.extra) << "an empty table leaves only the margin";
        EXPECT_EQ(bar.maximumHeight(), int(5 * c.s) + c.extra);
    }
}

TEST_F(CategoryModels, SecondContentWithSmallerEntriesShrinksTheTiles)
{
    TopBarWidget2 bar;
    bar.setContent(&vz, 1);
    const int wide = bar.delegate()->largestWidth();
    // The table is changed in place and handed over again, so passing the same pointer must still
    // measure afresh. The width falls from 40 + 50 + 10 = 100 to 10 + 50 + 10 = 70.
    vz.setVzInfo(0, QStringLiteral("W"), QColor(1, 2, 3), filled(10, 10));
    vz.setVzInfo(2, QStringLiteral("D"), QColor(1, 2, 3), filled(10, 10));
    bar.setContent(&vz, 1);
    EXPECT_LT(bar.delegate()->largestWidth(), wide);
    EXPECT_EQ(bar.delegate()->largestWidth(), int(10 + 50 + 10));
    EXPECT_TRUE(bar.findChild<ListView *>(QStringLiteral("lv"))) << "the list keeps its form name";
}

TEST_F(CategoryModels, SubjectGroupsFillColumnsOfOneRowForGood)
{
    TopBarWidget2 bar;
    ListView *lv = bar.listView();
    EXPECT_EQ(lv->flow(), QListView::LeftToRight);
    EXPECT_TRUE(lv->isWrapping());
    bar.setContent(&sg, 2);
    EXPECT_EQ(lv->flow(), QListView::TopToBottom);
    EXPECT_EQ(lv->maximumRows, 1);
    // Setting the flow back by hand makes a second switch visible: if setContent set the flow each
    // time, it would be TopToBottom again.
    lv->setFlow(QListView::LeftToRight);
    bar.setContent(&sg, 2);
    EXPECT_EQ(lv->flow(), QListView::LeftToRight) << "only the first call sets the flow";
    // setContent is overloaded for both table types, so a bare nullptr would be ambiguous; the
    // casts pick the overload. Two rows afterwards mean the group table is still shown, since the
    // category table would give four.
    bar.setContent(static_cast<VLSgInfo *>(nullptr), 2);
    bar.setContent(static_cast<VLVzInfo *>(nullptr), 1);
    EXPECT_EQ(lv->model()->rowCount(), 2) << "a null table changes nothing";
}

namespace {

// Paints one tile of the model into an image of its own size on a white ground.
QImage paintTile(SGListviewItemDelegate &delegate, const QModelIndex &index, bool selected, QSize size)
{
    QImage image(size, QImage::Format_ARGB32);
    // A new QImage is uninitialised, and the faded tile blends with whatever lies beneath it, so
    // the expected colours depend on this white.
    image.fill(Qt::white);
    QPainter painter(&image);
    QStyleOptionViewItem option;
    // With the tile at the origin, tile coordinates and image pixels are the same.
    option.rect = QRect(QPoint(0, 0), size);
    if (selected)
        option.state |= QStyle::State_Selected;
    delegate.paint(&painter, option, index);
    painter.end();
    return image;
}

// Looks for an exact match, both edges included. One hit is enough for text, whose smoothed edges
// are mixed colours. An empty area gives false, as its bottom lies above its top.
bool hasPixel(const QImage &image, const QRect &area, const QColor &colour)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixelColor(x, y) == colour)
                return true;
    return false;
}

} // namespace

TEST_F(CategoryModels, TilesPaintTheirColoursIconAndFadedState)
{
    vz.setVzInfo(2, QStringLiteral("Deutschland"), QColor(40, 50, 60), filled(30, 30, QColor(0, 200, 0)));
    vz.markUsed(2);
    for (double s : {1.0, 1.5}) {
        SCOPED_TRACE(s);
        services.setScale(s);
        VZListModel model;
        model.setTable(&vz);
        SGListviewItemDelegate delegate;
        const QSize size = delegate.sizeHint(QStyleOptionViewItem(), model.index(0, 0));
        // The text starts below the icon: 10 × s above it, 30 for the icon itself, which does not
        // scale, and 5 × s between them. At scale 1.0 that is y = 45.
        const QRect textArea(int(5 * s), int(30 + 15 * s), int(size.width() - 10 * s), int(size.height() - 30 - 20 * s));
        // At scale 1.0 the icon's corner is (30, 10). At 1.5 it is (45, 15), from 38 + 7.5 cut to
        // 45.
        const QPoint iconCorner(int(QVariant(25 * s).toInt() + 5 * s), int(10 * s));

        struct PaintCase
        {
            bool selected;
            int background;
            int text;
        };
        for (const PaintCase &c : {PaintCase{false, 103, 100}, PaintCase{true, 102, 120}}) {
            const QImage image = paintTile(delegate, model.index(0, 0), c.selected, size);
            // The last pixel lies outside both the icon and the text area, so it shows the plain
            // background.
            EXPECT_EQ(image.pixelColor(size.width() - 1, size.height() - 1), SCol::c(c.background));
            EXPECT_TRUE(hasPixel(image, textArea, SCol::c(c.text))) << "text pixels in colour " << c.text;
            EXPECT_EQ(image.pixelColor(iconCorner), QColor(0, 200, 0));
            // The pixel diagonally outside the corner must not be green. Together with the line
            // above this fixes the icon's position exactly.
            EXPECT_NE(image.pixelColor(iconCorner - QPoint(1, 1)), QColor(0, 200, 0));
        }

        // Row 1 is unused: the whole tile at opacity 0.3 over the white ground.
        const QImage faded = paintTile(delegate, model.index(1, 0), false, size);
        const QColor bg = SCol::c(103);
        // Each channel is 0.3 of the background plus 0.7 of white: a channel of 100 gives 30 +
        // 178.5, cut to 208. The tolerance of 2 below absorbs rounding in the painter's blending.
        const QColor expected(int(bg.red() * 0.3 + 255 * 0.7), int(bg.green() * 0.3 + 255 * 0.7),
                              int(bg.blue() * 0.3 + 255 * 0.7));
        const QColor corner = faded.pixelColor(size.width() - 1, size.height() - 1);
        EXPECT_NEAR(corner.red(), expected.red(), 2);
        EXPECT_NEAR(corner.green(), expected.green(), 2);
        EXPECT_NEAR(corner.blue(), expected.blue(), 2);
    }
}

TEST_F(CategoryModels, TilesAreChosenByClickOnly)
{
    TopBarWidget2 bar;
    bar.resize(800, 200);
    bar.setContent(&vz, 1);
    bar.show();
    // The clicks below aim at visualRect, so the window has to be on screen and laid out first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
    ListView *lv = bar.listView();
    QWidget *viewport = lv->viewport();

    // Mouse moves: swallowed without modifier, passed on with Shift.
    QMouseEvent plain(QEvent::MouseMove, QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QMouseEvent shifted(QEvent::MouseMove, QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::ShiftModifier);
    // A true result means the filter swallows the event. Item views receive mouse events on their
    // viewport but key events on the view itself, hence the two different watched objects.
    EXPECT_TRUE(bar.eventFilter(viewport, &plain));
    EXPECT_FALSE(bar.eventFilter(viewport, &shifted));
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    EXPECT_TRUE(bar.eventFilter(lv, &key));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Right, Qt::NoModifier);
    EXPECT_FALSE(bar.eventFilter(lv, &release));

    // A click on the unused tile selects nothing; on the used one it selects it.
    const QModelIndex unused = lv->model()->index(1, 0);
    const QModelIndex used = lv->model()->index(0, 0);
    // The unused tile is clicked first, while nothing is selected, so an empty selection shows
    // both that the click had no effect and that setContent preselects nothing.
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, lv->visualRect(unused).center());
    EXPECT_TRUE(lv->selectionModel()->selectedIndexes().isEmpty());
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, lv->visualRect(used).center());
    EXPECT_EQ(lv->selectionModel()->selectedIndexes(), QModelIndexList{used});

    // Arrow keys do not move the selection.
    lv->setFocus();
    QTest::keyClick(lv, Qt::Key_Right);
    EXPECT_EQ(lv->selectionModel()->selectedIndexes(), QModelIndexList{used});
}
