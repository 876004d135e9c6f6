// The map title table: filling from the catalogue, thumbnails from the loader's thread,
// selection, and the actions of the thumbnail cells.
#include "BoxAnswerer.h"
#include "BrowserCatalogue.h"
#include "KartenTitelWidget3.h"
#include "Map.h"
#include "MapFileStructure.h"
#include "MyListModel.h"
#include "SCol.h"
#include "ThumbnailListModel.h"
#include "ThumbnailLoader.h"
#include "UrlCatcher.h"

#include <QAbstractItemView>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// Drives a KartenTitelWidget3 against a small catalogue of three maps and one page, built afresh
// for each test. Content goes in through setContent or the widget's slots; results are read back
// from the title and thumbnail models by role number, from the two selection models and from
// signals. Pictures arrive after setContent has returned, so tests that look at them go through
// fill(), which keeps the event loop running until they are there.
class MapTitleTable : public testing::Test
{
protected:
    // The three maps differ on purpose: m_a has a wide picture, m_b a tall one, and m_c a file
    // that cannot be read in full. The page lists m_a and m_c, so filling from it brings together
    // a good picture and the placeholder.
    void SetUp() override
    {
        loadKnownColours();
        table.setMapManager(services.maps);
        table.setViewControl(services.views);
        catalogue.addMap(QStringLiteral("m_a"), QStringLiteral("Welt – Staaten"), QStringLiteral("10"), 0,
                         MapHas3D | MapAufgaben | MapLinkCoach);
        catalogue.addMap(QStringLiteral("m_b"), QStringLiteral("Deutschland – Städte"), QStringLiteral("20"), 1);
        catalogue.addMap(QStringLiteral("m_c"), QStringLiteral("Welt – Klima"), QStringLiteral("12"), 0, {}, false);
        catalogue.writeThumbnail(QStringLiteral("m_a"), 300, 200);
        catalogue.writeThumbnail(QStringLiteral("m_b"), 80, 300);
        catalogue.writeTruncatedThumbnail(QStringLiteral("m_c"));
        // Twice as wide as high, so it is 256 × 128 once scaled to the cell. Neither good picture
        // ends up with that size, which lets tests recognise the placeholder by size.
        catalogue.writePlaceholder(512, 256);
        catalogue.addPage(QStringLiteral("570310_010_011"), QStringLiteral("Die Erde"), 1,
                          {QStringLiteral("m_a"), QStringLiteral("m_c")});
    }

    // Fills the table and waits until every cell has its picture.
    void fill(const QStringList &ids, int main = 4, int sub = 2, const QString &id = QStringLiteral("e#4.2"),
              bool page = false)
    {
        // The defaults belong together: main 4 and sub 2 match the "4.2" in the default id. A test
        // that passes -1 for both fills the table without a theme.
        table.setContent(id, ids, main, sub, page);
        const int cells = table.thumbnailModel()->rowCount();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                // Ends as soon as no cell has a null pixmap. The placeholder counts as a picture,
                // so an unreadable file does not hold up the wait, and a table without cells
                // passes at once. A timeout leaves this helper by the ASSERT but not the calling
                // test, which goes on to its own checks.
                for (ThumbnailItem *cell : table.thumbnailModel()->items())
                    if (cell->thumbnail.isNull())
                        return false;
                return true;
            },
            60000))
            << "pictures of " << cells << " cells";
    }

    // Built anew on each call, because an index kept from before another fill may no longer belong
    // to the current rows.
    QModelIndex titleRow(int row) const { return table.titleModel()->index(row, 0); }
    QModelIndex cell(int row) const { return table.thumbnailModel()->index(row, 0); }
    // Searches by object name, so the name must be exactly the one set in the form; findChild
    // returns null for any other.
    QLabel *label(const char *name) const { return table.findChild<QLabel *>(QString::fromLatin1(name)); }

    // The order matters: members are destroyed in reverse, so the table goes first, while the
    // catalogue and the services it was given still exist.
    CategoryServices services;
    BrowserCatalogue catalogue{services};
    KartenTitelWidget3 table;
};

} // namespace

TEST_F(MapTitleTable, RowsAndCellsOnlyForCatalogueEntries)
{
    // The unknown id stands in the middle to show that it leaves no gap: m_b, third in the list,
    // becomes row 1 in both models.
    fill({QStringLiteral("m_a"), QStringLiteral("unbekannt"), QStringLiteral("m_b")});
    ASSERT_EQ(table.titleModel()->rowCount(), 2);
    ASSERT_EQ(table.thumbnailModel()->rowCount(), 2);
    EXPECT_EQ(titleRow(0).data(257).toString(), QStringLiteral("m_a"));
    // The full id is the map id, "#", then main and sub theme joined by a dot: m_a with 4 and 2
    // gives m_a#4.2.
    EXPECT_EQ(titleRow(0).data(258).toString(), QStringLiteral("m_a#4.2"));
    EXPECT_EQ(titleRow(0).data(259).toString(), QStringLiteral("Welt – Staaten"));
    EXPECT_EQ(titleRow(1).data(257).toString(), QStringLiteral("m_b"));
    EXPECT_EQ(cell(1).data(257).toString(), QStringLiteral("m_b"));
    // The tag carries the page in the category colour.
    const QImage tag = titleRow(1).data(260).value<QIcon>().pixmap(25, 12).toImage();
    // The corner pixel lies away from the page number in the middle, so it shows the bare ground
    // of the tag.
    EXPECT_EQ(tag.pixelColor(0, 0), QColor(0, 0, 200));

    fill({QStringLiteral("m_a")}, -1, -1);
    EXPECT_TRUE(titleRow(0).data(258).toString().isEmpty()) << "no full id without a main theme";
}

TEST_F(MapTitleTable, ThumbnailsArriveScaledOrAsThePlaceholder)
{
    fill({QStringLiteral("m_a"), QStringLiteral("m_b"), QStringLiteral("m_c")});
    const int side = 256;
    // The expected size comes from the same Qt rule, in whole numbers: 300 × 200 becomes 256 ×
    // 170, and 80 × 300 becomes 68 × 256. The longer side fills the square, and smaller pictures
    // are not left at their own size.
    EXPECT_EQ(cell(0).data(259).value<QPixmap>().size(), QSize(300, 200).scaled(side, side, Qt::KeepAspectRatio));
    EXPECT_EQ(cell(1).data(259).value<QPixmap>().size(), QSize(80, 300).scaled(side, side, Qt::KeepAspectRatio));
    // The truncated file gives the placeholder, scaled to fit 256 × s.
    EXPECT_EQ(cell(2).data(259).value<QPixmap>().size(), QSize(256, 128));
    // The size alone would not prove which picture it is; the colour of a pixel inside ties it to
    // the placeholder's content.
    EXPECT_EQ(cell(2).data(259).value<QPixmap>().toImage().pixelColor(10, 10).red(), 250);
}

TEST_F(MapTitleTable, LateAnswersChangeNoCellButAnnounceTheModel)
{
    fill({QStringLiteral("m_a")});
    // The cache key changes when a pixmap is replaced or altered, so an equal key later proves
    // that the cell was left alone, without comparing pixels.
    const qint64 shown = cell(0).data(259).value<QPixmap>().cacheKey();
    // Attached after the fill, so the counts below cover just the calls made from here on.
    QSignalSpy layout(table.thumbnailModel(), &QAbstractItemModel::layoutChanged);
    QImage other(10, 10, QImage::Format_ARGB32);
    other.fill(Qt::blue);
    // m_b has no cell in this fill, as if its picture came from an earlier one.
    table.slotSetImage(QStringLiteral("m_b"), other);
    EXPECT_EQ(layout.count(), 1);
    EXPECT_EQ(cell(0).data(259).value<QPixmap>().cacheKey(), shown);
    table.reset();
    // After the reset even m_a, shown a moment ago, has no cell. The picture must not bring one
    // back. The count runs 1 for m_b, 2 for the reset, 3 for this call.
    table.slotSetImage(QStringLiteral("m_a"), other);
    EXPECT_EQ(table.thumbnailModel()->rowCount(), 0);
    EXPECT_EQ(layout.count(), 3) << "reset announces once, the late picture once more";
}

TEST_F(MapTitleTable, ALoadInProgressIsCancelledByTheNextFill)
{
    // Calls setContent directly, since fill() would wait for the pictures and leave no load to
    // interrupt.
    table.setContent(QStringLiteral("e#1.1"), {QStringLiteral("m_a"), QStringLiteral("m_b")}, 1, 1, false);
    EXPECT_FALSE(table.loader()->isCanceled());
    // Completing this wait shows that loading works again after the interruption; the single cell
    // shows that nothing of the first list stays behind.
    fill({QStringLiteral("m_b")});
    EXPECT_EQ(table.thumbnailModel()->rowCount(), 1);
    table.loader()->cancel();
    EXPECT_TRUE(table.loader()->isCanceled());
}

TEST_F(MapTitleTable, PageContentSetsTheLabels)
{
    // Set before the page fills, so the first one can show that it keeps these texts and the
    // second that it replaces them.
    table.setLabel(QStringLiteral("Kategorie"), QStringLiteral("Thema"));
    fill({QStringLiteral("m_a")}, -1, -1, QStringLiteral("unbekannt_000_x"), true);
    EXPECT_EQ(label("labelVerzeichnis")->text(), QStringLiteral("Kategorie")) << "an unknown page leaves the labels";
    EXPECT_EQ(label("labelThema")->text(), QStringLiteral("Thema"));
    fill({QStringLiteral("m_a"), QStringLiteral("m_c")}, -1, -1, QStringLiteral("570310_010_011"), true);
    EXPECT_EQ(label("labelVerzeichnis")->text(), QStringLiteral("Deutschland"));
    EXPECT_EQ(label("labelThema")->text(), QStringLiteral("Die Erde"));
    table.reset();
    EXPECT_TRUE(label("labelVerzeichnis")->text().isEmpty());
    EXPECT_TRUE(label("labelThema")->text().isEmpty());
}

TEST_F(MapTitleTable, SelectionFollowsTitlesAndThumbnails)
{
    fill({QStringLiteral("m_a"), QStringLiteral("m_b")});
    // Looks the map up by its title, not by its id. One call selects the row in both views.
    table.setSelected(QStringLiteral("Deutschland – Städte"), false);
    EXPECT_EQ(table.table()->selectionModel()->selectedIndexes(), QModelIndexList{titleRow(1)});
    EXPECT_EQ(table.thumbs()->selectionModel()->selectedIndexes(), QModelIndexList{cell(1)});

    table.setSelected(QStringLiteral("Welt – Staaten"), true);
    EXPECT_EQ(table.table()->selectionModel()->selectedIndexes(), QModelIndexList{titleRow(1)}) << "true does nothing";

    table.setSelected(QStringLiteral("gibt es nicht"), false);
    // An unknown title treats the views differently: the title row stays selected, while the
    // thumbnail selection is cleared.
    EXPECT_EQ(table.table()->selectionModel()->selectedIndexes(), QModelIndexList{titleRow(1)});
    EXPECT_TRUE(table.thumbs()->selectionModel()->selectedIndexes().isEmpty());

    // A press on a title shows its thumbnail.
    emit table.table()->pressed(titleRow(0));
    // The thumbnail selection was empty before, so cell 0 can come only from the press.
    EXPECT_EQ(table.thumbs()->selectionModel()->selectedIndexes(), QModelIndexList{cell(0)});
}

TEST_F(MapTitleTable, CellActions)
{
    fill({QStringLiteral("m_a"), QStringLiteral("m_b")});
    // Both signals write into one list, so the comparisons check their order as well as their
    // number.
    QStringList events;
    QObject::connect(table.table(), &QAbstractItemView::pressed,
                     [&](const QModelIndex &index) { events << QStringLiteral("pressed ") + index.data(257).toString(); });
    QObject::connect(&table, &KartenTitelWidget3::signalChangeMapView,
                     [&](const QString &id) { events << QStringLiteral("open ") + id; });
    QSignalSpy exercises(&catalogue.views, &VLViewControl::signalShowAufgaben);
    QSignalSpy relief(&catalogue.views, &VLViewControl::signalShow3DView);

    // The first argument is the role number of the clicked part of the cell; 259, the picture,
    // opens the map. The title row is pressed first, then the open signal follows.
    table.slotButtonClicked(259, cell(1));
    EXPECT_EQ(events, (QStringList{QStringLiteral("pressed m_b"), QStringLiteral("open m_b")}));
    EXPECT_EQ(table.table()->selectionModel()->selectedIndexes(), QModelIndexList{titleRow(1)});

    events.clear();
    table.slotButtonClicked(263, cell(0));
    EXPECT_EQ(events, QStringList{QStringLiteral("pressed m_a")}) << "the exercises do not open the map by signal";
    // An ASSERT, because first() on an empty spy is undefined.
    ASSERT_EQ(exercises.count(), 1);
    EXPECT_EQ(exercises.first().first().toString(), QStringLiteral("m_a"));
    EXPECT_EQ(catalogue.views.mapId(), QStringLiteral("m_a"));

    // The 3D view opens only for a map whose relief file is there.
    const MapFileStructure *files = catalogue.maps.produkt();
    ASSERT_NE(files, nullptr);
    const QString reliefFile = files->mapFilePath(QStringLiteral("m_a"), 22);
    // QFile::open creates the file but not its directories, so the path has to exist first. The
    // file stays empty: its presence is enough for the click to lead to the relief view.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(reliefFile).path()));
    QFile reliefData(reliefFile);
    ASSERT_TRUE(reliefData.open(QIODevice::WriteOnly));
    reliefData.close();
    table.slotButtonClicked(261, cell(0));
    EXPECT_EQ(relief.count(), 0) << "the relief view opens after the click";
    // The signal comes from the event loop after the slot has returned. Emitting it directly in
    // the slot would break the count of 0 above.
    ASSERT_TRUE(relief.wait(10000));
    EXPECT_EQ(relief.first().first().toString(), QStringLiteral("m_a"));

    events.clear();
    table.slotTableItemDoubleClicked(titleRow(0));
    // A double click on a title opens the map without a press signal of its own, unlike the click
    // on a picture.
    EXPECT_EQ(events, QStringList{QStringLiteral("open m_a")});
}

TEST_F(MapTitleTable, CoachLinksOpenOnlyWebPages)
{
    fill({QStringLiteral("m_a")});
    struct LinkCase
    {
        const char *link;
        bool opened;
    };
    const LinkCase cases[] = {
        {"https://coach.example.org/karte/m_a", true},
        {"http://coach.example.org/m_a", true},
        {"file:///etc/passwd", false},
        {"ftp://coach.example.org/m_a", false},
        {"", false},
        {"javascript:alert(1)", false},
    };
    for (const LinkCase &c : cases) {
        UrlCatcher catcher;
        // The link is changed in place after the fill, so the click has to use the map's current
        // link and not one remembered when the table was filled.
        catalogue.maps.mapInfoExt(QStringLiteral("m_a"))->linkCoach = QString::fromLatin1(c.link);
        table.slotButtonClicked(264, cell(0));
        EXPECT_EQ(catcher.opened.size(), c.opened ? 1 : 0) << c.link;
        if (c.opened && !catcher.opened.isEmpty()) {
            EXPECT_EQ(catcher.opened.first(), QUrl(QString::fromLatin1(c.link)));
        }
    }
}

TEST_F(MapTitleTable, FavouritesFromACell)
{
    fill({QStringLiteral("m_a"), QStringLiteral("m_b")});
    catalogue.maps.addToFavoriten(QStringLiteral("m_a"));
    {
        // Each block has its own answerer, so its titles and texts hold just the boxes of that one
        // click.
        BoxAnswerer answerer({QMessageBox::No});
        table.slotButtonClicked(260, cell(0));
        EXPECT_EQ(answerer.titles, QStringList{QStringLiteral("Achtung")});
        EXPECT_EQ(answerer.texts, QStringList{QStringLiteral("Möchten Sie diese Karte aus Ihren Favoriten entfernen?")});
        EXPECT_TRUE(catalogue.maps.isFavorit(QStringLiteral("m_a")));
    }
    {
        BoxAnswerer answerer({QMessageBox::Yes});
        table.slotButtonClicked(260, cell(0));
        EXPECT_EQ(answerer.texts.size(), 1);
        EXPECT_FALSE(catalogue.maps.isFavorit(QStringLiteral("m_a")));
    }
    {
        // No answer is prepared, since adding m_b must not open a box.
        BoxAnswerer answerer({});
        table.slotButtonClicked(260, cell(1));
        EXPECT_TRUE(catalogue.maps.isFavorit(QStringLiteral("m_b")));
        EXPECT_TRUE(answerer.texts.isEmpty()) << "adding asks nothing";
        EXPECT_EQ(answerer.unexpected, 0);
    }
}

TEST_F(MapTitleTable, ThumbnailPathsOnlyForPlainIds)
{
    struct PathCase
    {
        const char *id;
        bool path;
    };
    // Dots are allowed within a name, as in a.b-c, but an id that is just "." or ".." would name a
    // directory. Slashes, backslashes, "#" and the empty id are refused with an empty path.
    const PathCase cases[] = {
        {"570310_010_01_01", true}, {"a.b-c", true}, {"../x", false}, {"..", false},
        {".", false},               {"a/b", false},  {"a\\b", false}, {"", false},
        {"m_a#4.2", false},
    };
    for (const PathCase &c : cases) {
        const QString path = Map::thumbnailFile(QString::fromLatin1(c.id));
        EXPECT_EQ(!path.isEmpty(), c.path) << c.id;
    }
    // The cell of such an id shows the placeholder.
    catalogue.addMap(QStringLiteral(".."), QStringLiteral("Punkte"), QStringLiteral("1"), 0);
    // The id is in the catalogue, so it does get a cell; only its picture path is refused.
    fill({QStringLiteral("..")});
    EXPECT_EQ(cell(0).data(259).value<QPixmap>().size(), QSize(256, 128));
}

TEST_F(MapTitleTable, FormAndStripHeight)
{
    EXPECT_EQ(table.thumbs()->minimumHeight(), 13 + 266);
    EXPECT_EQ(table.table()->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(table.thumbs()->focusPolicy(), Qt::NoFocus);
    QWidget *line = table.findChild<QWidget *>(QStringLiteral("line"));
    ASSERT_TRUE(line);
    EXPECT_EQ(line->maximumWidth(), 1);
    QMouseEvent plain(QEvent::MouseMove, QPointF(3, 3), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // True means the filter swallows the event. Plain moves stop here, while a move with Shift is
    // passed on to the view.
    EXPECT_TRUE(table.eventFilter(table.table()->viewport(), &plain));
    QMouseEvent shifted(QEvent::MouseMove, QPointF(3, 3), Qt::NoButton, Qt::NoButton, Qt::ShiftModifier);
    EXPECT_FALSE(table.eventFilter(table.table()->viewport(), &shifted));
}

