// Title rows and thumbnail cells: the models, their painting and sizes, the shared cell
// layout, clicks on cell areas, the title list panel and the page tags.
#include "BoxAnswerer.h"
#include "BrowserCatalogue.h"
#include "ContentHelper2.h"
#include "MyListModel.h"
#include "SCol.h"
#include "TableWidgetUi2.h"
#include "ThumbnailCellLayout.h"
#include "ThumbnailListModel.h"
#include "ThumbnailListviewItemDelegate.h"
#include "TitelListviewItemDelegate.h"
#include "VLPsdManager.h"

#include <QFontMetrics>
#include <QLabel>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Fills with opaque white first, so that a pixel the delegate leaves alone has a known value; the
// empty-cell test compares a whole painted cell with a fresh canvas.
QImage canvas(QSize size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    return image;
}

// Gives each mode its own plain colour, so a single painted pixel tells which mode the delegate
// asked the icon for. Both pixmaps are 25 × 12, the tag's size at scale 1.
QIcon twoModeIcon()
{
    QPixmap normal(25, 12);
    normal.fill(QColor(0, 0, 250));
    QPixmap selected(25, 12);
    selected.fill(QColor(250, 0, 250));
    QIcon icon;
    icon.addPixmap(normal, QIcon::Normal, QIcon::Off);
    icon.addPixmap(selected, QIcon::Selected, QIcon::Off);
    return icon;
}

// Loads the colour table before each test, because the painting tests compare pixels with
// `SCol::c` by index. `services` is a member, so each test gets a new one and a scale set in one
// test does not reach the next.
class TitleModels : public testing::Test
{
protected:
    void SetUp() override { loadKnownColours(); }
    CategoryServices services;
};

} // namespace

TEST_F(TitleModels, TitleModelRoles)
{
    MyListModel model;
    model.append(new TitelItem{QStringLiteral("Welt"), twoModeIcon(), QStringLiteral("570310_010_01_01"),
                               QStringLiteral("570310_010_01_01#4.2")});
    EXPECT_EQ(model.rowCount(), 1);
    const QModelIndex row = model.index(0, 0);
    // The roles are written as numbers to pin their values: 257 is the map id, 258 the id with its
    // "#group.subtopic" tail, 259 the text and 260 the icon. 256 and 261 lie just outside that
    // range and must give nothing.
    EXPECT_EQ(row.data(257).toString(), QStringLiteral("570310_010_01_01"));
    EXPECT_EQ(row.data(258).toString(), QStringLiteral("570310_010_01_01#4.2"));
    EXPECT_EQ(row.data(259).toString(), QStringLiteral("Welt"));
    EXPECT_FALSE(row.data(260).value<QIcon>().isNull());
    for (int role : {int(Qt::DisplayRole), 256, 261})
        EXPECT_FALSE(row.data(role).isValid()) << role;
    // One row past the end, a negative row and an invalid index must all give an invalid value
    // instead of reading an item.
    for (const QModelIndex &outside : {model.index(1, 0), model.index(-1, 0), QModelIndex()})
        EXPECT_FALSE(model.data(outside, 257).isValid());
    model.clear();
    EXPECT_EQ(model.rowCount(), 0);
}

TEST_F(TitleModels, TitleRowsWrapAndPaintTheirTag)
{
    const QString title = QStringLiteral("Europa – Staaten, Hauptstädte und die großen Flüsse des Kontinents "
                                         "im Überblick, mit Gebirgen, Meeren und Inseln");
    for (double s : {1.0, 1.5}) {
        SCOPED_TRACE(s);
        services.setScale(s);
        MyListModel model;
        model.append(new TitelItem{title, twoModeIcon(), QStringLiteral("a"), QString()});
        TitelListviewItemDelegate delegate;
        const QFontMetrics metrics(delegate.font());
        const int tag = int(25 * s);
        // Repeats the delegate's measuring. At scale 1 the text width is 342 - 25 - 20 = 297
        // pixels, at 1.5 it is 513 - 37 - 30 = 446. The rectangle is only one line high, but with
        // word wrap the result grows to the height of all lines.
        const QRect measured = metrics.boundingRect(QRect(int(9 * s + tag), 0, int(342 * s - tag - 20 * s), metrics.height()),
                                                    Qt::AlignVCenter | Qt::TextWordWrap, title);
        // Without a title that really wraps, the size check below would also pass for a delegate
        // that ignores wrapping.
        ASSERT_GT(measured.height(), 2 * metrics.height()) << "the title wraps into three lines";
        const QSize size = delegate.sizeHint(QStyleOptionViewItem(), model.index(0, 0));
        // The row is as high as the wrapped text plus 8 pixels times the scale, so 12 more at 1.5,
        // while its width stays 342 times the scale.
        EXPECT_EQ(size, QSize(int(342 * s), int(measured.height() + 8 * s)));

        // `background` and `text` are indexes into the colour table, not colours; `tagColour` is
        // the fill `twoModeIcon` uses for the mode expected in that state.
        struct PaintCase
        {
            bool selected;
            int background;
            int text;
            QColor tagColour;
        };
        for (const PaintCase &c : {PaintCase{false, 103, 100, QColor(0, 0, 250)}, PaintCase{true, 102, 120, QColor(250, 0, 250)}}) {
            QImage image = canvas(size);
            QPainter painter(&image);
            QStyleOptionViewItem option;
            option.rect = QRect(QPoint(0, 0), size);
            if (c.selected)
                option.state |= QStyle::State_Selected;
            delegate.paint(&painter, option, model.index(0, 0));
            // Drawing has to be finished before the pixels are read, and the painter would
            // otherwise live until the end of the loop body.
            painter.end();
            // The top right corner is far from the tag on the left, so it shows the row's
            // background alone.
            EXPECT_EQ(image.pixelColor(size.width() - 1, 0), SCol::c(c.background));
            // The tag is centred vertically, 3 s from the left; its pixmap follows the mode.
            // QIcon never enlarges: at s = 1.5 the 25 × 12 pixmap stays that size.
            const QPixmap tagPixmap = twoModeIcon().pixmap(QSize(int(25 * s), int(12 * s)));
            const int tagTop = int((size.height() - tagPixmap.height()) * 0.5f);
            // One pixel inside the tag's top left corner must have its colour and two pixels above
            // its top edge must not, which fixes the vertical position from both sides.
            EXPECT_EQ(image.pixelColor(int(3 * s) + 1, tagTop + 1), c.tagColour);
            EXPECT_NE(image.pixelColor(int(3 * s) + 1, tagTop - 2), c.tagColour);
            // Glyph edges are blended with the background, so the test looks for at least one
            // pixel in the pure text colour and does not expect it at a fixed place.
            bool textSeen = false;
            // Uses the real width of the pixmap, not the scaled 25: at scale 1.5 the text starts
            // at int(25 + 13.5) = 38, although the measuring above reserves 37 pixels for the tag.
            const int textLeft = int(tagPixmap.width() + 9 * s);
            for (int y = 0; y < size.height() && !textSeen; ++y)
                for (int x = textLeft; x < size.width() && !textSeen; ++x)
                    textSeen = image.pixelColor(x, y) == SCol::c(c.text);
            EXPECT_TRUE(textSeen);
            // Searches the gap between tag and text. The last column before the text is left out,
            // so a glyph edge reaching one pixel over does not fail the test. At scale 1 the
            // columns 28 to 32 are searched.
            bool leftOfText = false;
            for (int y = 0; y < size.height(); ++y)
                for (int x = int(3 * s) + tagPixmap.width(); x < textLeft - 1; ++x)
                    leftOfText = leftOfText || image.pixelColor(x, y) == SCol::c(c.text);
            EXPECT_FALSE(leftOfText) << "the text starts int(x + pw + 9 s)";
        }
    }
}

// Thumbnail, a gap of 5 and an icon column of 35, both times the scale, are centred in the cell as
// one block. Each case fixes the thumbnail's corner and the first icon's top; the other icons
// follow from these.
TEST_F(TitleModels, CellLayoutTable)
{
    // `columnTop` is the top of the first icon. It equals the thumbnail's top as long as the icons
    // are no higher than the thumbnail.
    struct LayoutCase
    {
        double s;
        QSize thumbnail;
        int iconCount;
        QPoint thumbnailCorner;
        int columnTop;
    };
    // Icons of 32 × 32 (the favourite always, then 3D and the exercises).
    const QRect cell(0, 0, 306, 266);
    // For 300 × 200 at scale 1 the block is 340 wide, so x = (306 - 340) / 2 = -17: a thumbnail
    // too large for the cell goes negative and is not shrunk. For 300 × 20 the three icons need 3
    // · 32 + 2 · 5 = 106 pixels, so the column starts 43 above the thumbnail's top of 123, at 80.
    const LayoutCase cases[] = {
        {1.0, QSize(256, 256), 1, QPoint(5, 5), 5},
        {1.0, QSize(300, 200), 1, QPoint(-17, 33), 33},
        {1.0, QSize(80, 300), 2, QPoint(93, -17), -17},
        {1.0, QSize(300, 20), 3, QPoint(-17, 123), 123 - int((106 - 20) * 0.5f)},
        {1.5, QSize(256, 256), 1, QPoint(int((306 - (256 + 7.5 + 52.5)) * 0.5f), 5), 5},
        {1.0, QSize(0, 0), 1, QPoint(int((306 - 40) * 0.5f), 133), 133 - 16}, // no picture yet
    };
    for (const LayoutCase &c : cases) {
        SCOPED_TRACE(testing::Message() << c.s << " " << c.thumbnail.width() << "x" << c.thumbnail.height());
        services.setScale(c.s);
        QVector<ThumbnailCellLayout::Icon> icons;
        const int roles[] = {260, 261, 263};
        for (int i = 0; i < c.iconCount; ++i) {
            QPixmap icon(32, 32);
            icon.fill(Qt::black);
            // The rectangle goes in empty; `compute` fills it in and keeps the icons in the order
            // given.
            icons.append({roles[i], icon, QRect()});
        }
        const ThumbnailCellLayout layout = ThumbnailCellLayout::compute(cell, c.thumbnail, icons);
        EXPECT_EQ(layout.thumbnail, QRect(c.thumbnailCorner, c.thumbnail));
        ASSERT_EQ(layout.icons.size(), c.iconCount);
        EXPECT_EQ(layout.icons.first().rect.top(), c.columnTop);
        // The icon is centred in its 35-pixel column. In the first case the column starts at 5 +
        // 256 + 5 = 266, and a 32-pixel icon then lies at int(266 + 1.5) = 267.
        const int cx = int(layout.thumbnail.x() + layout.thumbnail.width() + 5 * c.s);
        EXPECT_EQ(layout.icons.first().rect.left(), int(cx + (35 * c.s - 32) * 0.5));
        // `QRect::bottom()` is the last row inside the rectangle, hence the + 1 before the gap.
        // With three icons on the 20-pixel thumbnail the tops are 80, 117 and 154.
        for (int i = 1; i < c.iconCount; ++i)
            EXPECT_EQ(layout.icons.at(i).rect.top(), int(layout.icons.at(i - 1).rect.bottom() + 1 + 5 * c.s));
    }
    // The size depends on the scale alone, so an empty option and an invalid index are enough: 306
    // × 266 at scale 1 and 459 × 399 at 1.5.
    for (double s : {1.0, 1.5}) {
        services.setScale(s);
        EXPECT_EQ(ThumbnailListviewItemDelegate().sizeHint(QStyleOptionViewItem(), QModelIndex()),
                  QSize(int(306 * s), int(266 * s)));
    }
}

namespace {

// A cell of the sample catalogue in a model, with the running product's images.
class ThumbnailCells : public TitleModels
{
protected:
    // Sets up four rows the tests address by number: 0 has all the extras, 1 has none, 2 is in the
    // catalogue but its map is missing, and 3 has an id the catalogue does not know. The product
    // images must be set before a layout or a painted cell asks for its icons.
    void SetUp() override
    {
        TitleModels::SetUp();
        model.setMapManager(services.maps);
        services.setProductImages(&images);
        catalogue.addMap(QStringLiteral("m_all"), QStringLiteral("Alles"), QStringLiteral("10"), 0,
                         MapHas3D | MapAufgaben | MapLinkCoach);
        catalogue.addMap(QStringLiteral("m_plain"), QStringLiteral("Schlicht"), QStringLiteral("11"), 0);
        catalogue.addMap(QStringLiteral("m_missing"), QStringLiteral("Fehlt"), QStringLiteral("12"), 1, {}, false);
        for (const QString &id : {QStringLiteral("m_all"), QStringLiteral("m_plain"), QStringLiteral("m_missing"),
                                  QStringLiteral("m_unknown")}) {
            QPixmap thumbnail(200, 100);
            thumbnail.fill(QColor(10, 200, 30));
            model.append(new ThumbnailItem{thumbnail, id});
        }
    }
    // `images` belongs to this class and is destroyed before `services` in the base class, so the
    // pointer is taken back while both still exist.
    void TearDown() override { services.setProductImages(nullptr); }

    // The cell starts at the origin, so positions from a `ThumbnailCellLayout` for the same cell
    // can be used directly as image coordinates.
    QImage paintCell(int row, bool selected = false)
    {
        QImage image = canvas(cell.size());
        QPainter painter(&image);
        QStyleOptionViewItem option;
        option.rect = cell;
        if (selected)
            option.state |= QStyle::State_Selected;
        delegate.paint(&painter, option, model.index(row, 0));
        return image;
    }

    // Releases the mouse at a point of a cell; the roles the delegate emitted.
    QList<int> release(int row, QPoint at, QEvent::Type type = QEvent::MouseButtonRelease)
    {
        // A new spy for each call keeps the signals of earlier releases out of the result.
        QSignalSpy spy(&delegate, &ThumbnailListviewItemDelegate::signalButtonClicked);
        QMouseEvent event(type, at, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QStyleOptionViewItem option;
        option.rect = cell;
        // The delegate must report each event as handled, including those that hit nothing; the
        // signals alone tell whether an area was hit.
        EXPECT_TRUE(delegate.editorEvent(&event, &model, option, model.index(row, 0)));
        QList<int> roles;
        for (const QList<QVariant> &call : spy)
            roles << call.at(0).toInt();
        return roles;
    }

    VLPsdManager images;
    BrowserCatalogue catalogue{services};
    ThumbnailListModel model;
    ThumbnailListviewItemDelegate delegate;
    const QRect cell{0, 0, 306, 266};
};

} // namespace

TEST_F(ThumbnailCells, ModelAsksTheCatalogue)
{
    struct RoleCase
    {
        int row;
        int role;
        bool expected;
    };
    // The favourite is added after the rows were appended, and an item holds only a picture and an
    // id, so role 260 has to be looked up when it is asked for.
    catalogue.maps.addToFavoriten(QStringLiteral("m_plain"));
    // Roles 262 and 265 are independent: row 2 has both, being known to the catalogue while its
    // map is missing, whereas row 3 is unknown and lacks 265.
    const RoleCase cases[] = {
        {0, 260, false}, {0, 261, true},  {0, 262, false}, {0, 263, true},  {0, 264, true},  {0, 265, true},
        {1, 260, true},  {1, 261, false}, {1, 263, false}, {1, 264, false}, {2, 262, true},  {2, 265, true},
        {3, 265, false}, {3, 260, false},
    };
    for (const RoleCase &c : cases)
        EXPECT_EQ(model.index(c.row, 0).data(c.role).toBool(), c.expected) << "row " << c.row << " role " << c.role;
    EXPECT_EQ(model.index(0, 0).data(257).toString(), QStringLiteral("m_all"));
    EXPECT_FALSE(model.index(0, 0).data(Qt::DisplayRole).isValid());
    EXPECT_FALSE(model.index(0, 0).data(266).isValid());
    EXPECT_FALSE(model.index(9, 0).data(257).isValid());
}

TEST_F(ThumbnailCells, IconsFollowTheMapAndAStackIsCentredOnAFlatThumbnail)
{
    // `forIndex` chooses the icons from the roles of the index. The painting and click tests below
    // take their expected positions from the same function.
    const ThumbnailCellLayout all = ThumbnailCellLayout::forIndex(cell, model.index(0, 0));
    QList<int> roles;
    for (const auto &icon : all.icons)
        roles << icon.role;
    EXPECT_EQ(roles, (QList<int>{260, 261, 263, 264}));
    const ThumbnailCellLayout plain = ThumbnailCellLayout::forIndex(cell, model.index(1, 0));
    ASSERT_EQ(plain.icons.size(), 1);
    // Copies of a pixmap share their cache key until one is changed, so equal keys show that the
    // layout hands on the very picture of the image manager. A map that is no favourite still gets
    // an icon, the disabled one.
    EXPECT_EQ(plain.icons.first().pixmap.cacheKey(), images.icon(PSD_BOOKMARK_DISABLED).cacheKey());
    catalogue.maps.addToFavoriten(QStringLiteral("m_plain"));
    EXPECT_EQ(ThumbnailCellLayout::forIndex(cell, model.index(1, 0)).icons.first().pixmap.cacheKey(),
              images.icon(PSD_BOOKMARK).cacheKey());
    // Four icons stand higher than the 100-pixel thumbnail: the stack is centred on it.
    const int stack = all.icons.last().rect.bottom() + 1 - all.icons.first().rect.top();
    ASSERT_GT(stack, 100);
    // Half of what the stack has over the 100 pixels stands above the thumbnail and the rest below
    // it.
    EXPECT_EQ(all.icons.first().rect.top(), int(all.thumbnail.top() - (stack - 100) * 0.5f));
}

TEST_F(ThumbnailCells, PaintingWashesSelectsAndMarksMissingMaps)
{
    const ThumbnailCellLayout layout = ThumbnailCellLayout::forIndex(cell, model.index(1, 0));
    const QPoint inside = layout.thumbnail.center();
    const QColor list = SCol::c(103);

    // An opaque list colour hides the picture; a see-through one lets it show.
    EXPECT_EQ(paintCell(1).pixelColor(inside), list);
    SCol::init(QString(), false);
    const QColor washed(list.red(), list.green(), list.blue(), 48);
    // The colour is replaced through a real table file with rows of index, tab, then red, green,
    // blue and alpha. The file has to be closed before `SCol::init` opens it by name, or the row
    // might still sit in the write buffer.
    QTemporaryDir dir;
    QFile table(dir.filePath(QStringLiteral("colors.txt")));
    table.open(QIODevice::WriteOnly);
    table.write(QStringLiteral("103\t%1,%2,%3,48\n").arg(list.red()).arg(list.green()).arg(list.blue()).toUtf8());
    table.close();
    SCol::init(table.fileName(), true);
    // Stops here if the table was not taken over, since the pixel checks below mean nothing with
    // an opaque colour.
    ASSERT_EQ(SCol::c(103).alpha(), 48);
    const QColor shown = paintCell(1).pixelColor(inside);
    EXPECT_NE(shown, list);
    // One wash of alpha 48 leaves 207/255 of the picture, so its green of 200 still gives about
    // 162, above the limit whatever green the list colour has.
    EXPECT_GT(shown.green(), 150) << "the thumbnail's green shows through the wash";

    // Selected: a red frame on the thumbnail's edge; a missing map's frame is black.
    EXPECT_EQ(paintCell(1, true).pixelColor(layout.thumbnail.topLeft()), QColor(Qt::red));
    const QImage missing = paintCell(2, true);
    // A missing map is faded, and the white box with the download picture sits on its middle.
    const QImage missingPlain = paintCell(2);
    // The fade changes the frame's colour too, so the test cannot ask for pure black. It checks
    // that the frame is darker than the same pixel without selection and has too little red for a
    // faded red frame.
    const QColor framed = missing.pixelColor(layout.thumbnail.topLeft());
    EXPECT_LT(framed.lightness(), missingPlain.pixelColor(layout.thumbnail.topLeft()).lightness());
    EXPECT_LT(framed.red(), 160) << "the frame of a missing map is black (faded with it), not red";
    // Three pixels inside the corner is clear of both the frame and the box, so this pixel shows
    // the fade alone. The thumbnail's own red is just 10, and fading towards white raises it.
    const QPoint corner = layout.thumbnail.topLeft() + QPoint(3, 3);
    EXPECT_GT(missingPlain.pixelColor(corner).red(), shown.red());
    const QPixmap download = images.icon(PSD_HERUNTERLADEN);
    ASSERT_FALSE(download.isNull());
    // The box is the download picture plus 5 pixels on each side, centred on the 200 × 100
    // thumbnail. A picture 40 wide would give a box 50 wide, starting 75 from the thumbnail's left
    // edge.
    const QRect box(int(layout.thumbnail.x() + (200 - download.width() - 10) * 0.5f),
                    int(layout.thumbnail.y() + (100 - download.height() - 10) * 0.5f), download.width() + 10,
                    download.height() + 10);
    // One pixel inside the box lies in its 5-pixel border, where the download picture does not
    // cover the white.
    const QColor boxEdge = missingPlain.pixelColor(box.topLeft() + QPoint(1, 1));
    EXPECT_GT(boxEdge.red(), missingPlain.pixelColor(corner).red()) << "the white box lightens the picture";

    // A cell whose picture has not arrived paints nothing at all.
    model.items().at(1)->thumbnail = QPixmap();
    // The cell is painted as selected, which shows that the selection frame is left out as well.
    const QImage empty = paintCell(1, true);
    EXPECT_EQ(empty, canvas(cell.size()));
}

TEST_F(ThumbnailCells, ReleasesHitAreasInOrderEdgesIncluded)
{
    const ThumbnailCellLayout layout = ThumbnailCellLayout::forIndex(cell, model.index(0, 0));
    const QRect t = layout.thumbnail;
    struct HitCase
    {
        QPoint at;
        QList<int> roles;
    };
    // The right and bottom edges count one pixel further than `QRect` covers: with left 10 and
    // width 200 the last pixel is 209, yet x = 210 still hits. On the left and top the area begins
    // exactly at the corner, so one pixel to the left misses.
    QList<HitCase> cases = {
        {t.topLeft(), {259}},
        {QPoint(t.left() + t.width() - 1, t.top() + t.height() - 1), {259}},
        {QPoint(t.left() + t.width(), t.top() + t.height()), {259}},
        {QPoint(t.left() - 1, t.top()), {}},
        {QPoint(5, 263), {}},
    };
    const int roles[] = {260, 261, 263, 264};
    // Each icon answers with its own role at both extreme corners. The extra pixel at the lower
    // right falls into the gap below the icon and so does not reach the next one.
    for (int i = 0; i < 4; ++i) {
        const QRect r = layout.icons.at(i).rect;
        cases.append({r.topLeft(), {roles[i]}});
        cases.append({QPoint(r.left() + r.width(), r.top() + r.height()), {roles[i]}});
    }
    for (const HitCase &c : cases)
        EXPECT_EQ(release(0, c.at), c.roles) << c.at.x() << "," << c.at.y();

    // Other events are taken and emit nothing.
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseMove, QEvent::MouseButtonDblClick})
        EXPECT_TRUE(release(0, t.center(), type).isEmpty());

    // A cell still waiting for its picture answers at the zero-size positions.
    model.items().at(0)->thumbnail = QPixmap();
    const ThumbnailCellLayout bare = ThumbnailCellLayout::forIndex(cell, model.index(0, 0));
    // The thumbnail's rectangle has no size now, but because the far edges are included its corner
    // point still counts as a hit.
    EXPECT_EQ(release(0, bare.thumbnail.topLeft()), QList<int>{259});
    EXPECT_EQ(release(0, bare.icons.at(1).rect.center()), QList<int>{261});
}

TEST_F(ThumbnailCells, AMapWithoutCatalogueEntryGetsTheNoDownloadBoxAsPlainText)
{
    model.items().at(3)->mapId = QStringLiteral("m_unknown");
    // The markup in the title is deliberate: it would show up as an image tag if the message box
    // treated its text as rich text.
    catalogue.addMap(QStringLiteral("x"), QStringLiteral("<img src=x>Karte"), QStringLiteral("1"), 0);
    // The catalogue knows the title but the entry lacks flag 128.
    catalogue.maps.mapInfoExt(QStringLiteral("x"))->setFlag(MapKatalog, false);
    model.items().at(3)->mapId = QStringLiteral("x");
    // Has to exist before the release, because the box opens while the event is handled. The
    // checks below read what it recorded about that box.
    BoxAnswerer answerer({QMessageBox::Ok});
    EXPECT_TRUE(release(3, QPoint(150, 130)).isEmpty());
    ASSERT_EQ(answerer.texts.size(), 1);
    EXPECT_EQ(answerer.titles.first(), QStringLiteral("Information"));
    EXPECT_EQ(answerer.texts.first(),
              QStringLiteral("Für die Karte \"<img src=x>Karte\" steht leider kein Download zur Verfügung."));
    // With automatic format detection a message box could take the title's tag for HTML; plain
    // text shows it character by character.
    EXPECT_EQ(answerer.formats.first(), Qt::PlainText);
    EXPECT_EQ(answerer.unexpected, 0);
}

// Covers the panel's caption with its position counter, the numbered button actions, the mouse
// filter on the list and retranslation.
TEST_F(TitleModels, TitleListPanel)
{
    TableWidgetUi2 panel;
    QListView *list = panel.table();
    EXPECT_EQ(panel.table(), list);
    EXPECT_TRUE(panel.label().isEmpty());
    EXPECT_EQ(list->model()->rowCount(), 0);
    EXPECT_EQ(list->focusPolicy(), Qt::NoFocus);
    // Filling downwards with wrapping puts the titles in columns side by side, which is why the
    // list scrolls horizontally further down.
    EXPECT_EQ(list->flow(), QListView::TopToBottom);
    EXPECT_TRUE(list->isWrapping());

    struct CaptionCase
    {
        QString caption;
        int id;
        QString expected;
    };
    // The position starts at 1, so id 21 raises it to 2 and id 20 lowers it to 0. A number already
    // in the caption is replaced, "Seite 12" becoming "Seite (2/0)", and an id without an action
    // leaves the caption as it was.
    const CaptionCase cases[] = {
        {QStringLiteral("Titel"), 21, QStringLiteral("Titel (2/0)")},
        {QStringLiteral("Seite 12"), 21, QStringLiteral("Seite (2/0)")},
        {QStringLiteral("Titel"), 20, QStringLiteral("Titel (0/0)")},
        {QStringLiteral("Titel"), 99, QStringLiteral("Titel")},
    };
    for (const CaptionCase &c : cases) {
        // A new panel for each case, since the position would otherwise carry over from the case
        // before.
        TableWidgetUi2 fresh;
        fresh.setLabel(c.caption);
        fresh.slotBtnClicked(c.id);
        EXPECT_EQ(fresh.label(), c.expected) << c.id;
    }

    // Id 23 scrolls back to the start and the first position.
    for (int i = 0; i < 60; ++i)
        panel.model()->append(new TitelItem{QStringLiteral("Titel %1").arg(i), QIcon(), QString::number(i), QString()});
    // Tells the view to lay out the appended rows, which the scroll range below depends on.
    emit panel.model()->layoutChanged();
    panel.resize(500, 200);
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    QScrollBar *bar = list->horizontalScrollBar();
    // Without a scroll range the bar would be at 0 anyway, and the check after id 23 would prove
    // nothing.
    ASSERT_GT(bar->maximum(), 0);
    bar->setValue(bar->maximum());
    panel.setLabel(QStringLiteral("Titel"));
    panel.slotBtnClicked(21);
    panel.slotBtnClicked(23);
    EXPECT_EQ(bar->value(), 0);
    // If id 23 had only scrolled, the position would have stayed at 2 and this step would show 3.
    panel.slotBtnClicked(21);
    EXPECT_EQ(panel.label(), QStringLiteral("Titel (2/0)")) << "23 set the position back to 1";

    // A drag without modifier selects nothing; a click selects.
    QWidget *viewport = list->viewport();
    // Taken after scrolling back to the start, so that the second row lies in the visible part of
    // the viewport.
    const QRect second = list->visualRect(list->model()->index(1, 0));
    QMouseEvent move(QEvent::MouseMove, second.center(), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    // Returning true swallows the move before the view can turn it into a selection by dragging;
    // with Shift held the filter lets it through.
    EXPECT_TRUE(panel.eventFilter(viewport, &move));
    QMouseEvent shifted(QEvent::MouseMove, second.center(), Qt::NoButton, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_FALSE(panel.eventFilter(viewport, &shifted));
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, second.center());
    EXPECT_EQ(list->selectionModel()->selectedIndexes(), QModelIndexList{list->model()->index(1, 0)});

    // Retranslating empties the caption until the page sets it again.
    panel.retranslateUi();
    EXPECT_TRUE(panel.label().isEmpty());
}

// Checks the small text tags at both scales: their size, background and text colour, and how the
// font size is chosen for a text that does not fit.
TEST_F(TitleModels, PageTags)
{
    const QColor background(200, 30, 30);
    for (double s : {1.0, 1.5}) {
        SCOPED_TRACE(s);
        services.setScale(s);
        const QPixmap tag = ContentHelper2::drawIcon(QStringLiteral("12"), background);
        ASSERT_EQ(tag.size(), QSize(int(25 * s), int(12 * s)));
        const QImage image = tag.toImage();
        EXPECT_EQ(image.pixelColor(0, 0), background);
        // Looks for one pure white pixel because blended glyph edges do not match; the background
        // has no white, so such a pixel can only come from the text.
        bool white = false;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                white = white || image.pixelColor(x, y) == QColor(Qt::white);
        EXPECT_TRUE(white);

        const QPixmap coloured = ContentHelper2::drawIcon2(QStringLiteral("3"), background, QColor(0, 0, 0));
        const QImage second = coloured.toImage();
        EXPECT_EQ(second.pixelColor(0, 0), background);
        bool black = false;
        for (int y = 0; y < second.height(); ++y)
            for (int x = 0; x < second.width(); ++x)
                black = black || second.pixelColor(x, y) == QColor(0, 0, 0);
        EXPECT_TRUE(black) << "drawIcon2 draws in the given colour";
    }

    // A text too wide at 10 points is drawn at 7, even when still too wide: its ink is
    // narrower than the 10-point text would be, and it spans the whole tag.
    services.setScale(1.0);
    const QString wide = QStringLiteral("U123456");
    ASSERT_GT(QFontMetrics(QFont(QStringLiteral("Verdana"), 10)).horizontalAdvance(wide), 25);
    const QImage small = ContentHelper2::drawIcon(wide, background).toImage();
    const QImage fits = ContentHelper2::drawIcon(QStringLiteral("1"), background).toImage();
    // Counts the rows that hold at least one nearly white pixel, as a measure of glyph height. The
    // background (200, 30, 30) fails both limits, so it is not counted as ink.
    auto inkRows = [](const QImage &image) {
        int rows = 0;
        for (int y = 0; y < image.height(); ++y) {
            bool ink = false;
            for (int x = 0; x < image.width(); ++x)
                ink = ink || (image.pixelColor(x, y).red() > 240 && image.pixelColor(x, y).green() > 200);
            rows += ink;
        }
        return rows;
    };
    EXPECT_LT(inkRows(small), inkRows(fits)) << "the smaller point size gives lower glyphs";
    const QImage wide2 = ContentHelper2::drawIcon2(QStringLiteral("U123456"), background, Qt::white).toImage();
    // Same text, background and text colour in both tags, so the higher glyphs can only come from
    // the larger font size.
    EXPECT_GT(inkRows(wide2), inkRows(small)) << "drawIcon2 falls back to 10, not 7";
}
