// The search window over a register and catalogue written by the test: pages left to the
// page lookup, the search key per scope, the scope of the map shown, the category legend,
// the saved search, a closed register, the window's place and legend, the search lines and
// the end of the place highlight.
#include "BoxAnswerer.h"
#include "CatalogueXml.h"
#include "DBSuche2.h"
#include "KartenbrowserState.h"
#include "MainWindow.h"
#include "MyItemModel.h"
#include "PathText.h"
#include "ProduktFileStructure.h"
#include "PsdLayerInfoQt.h"
#include "RegisterFile.h"
#include "RegisterNodeInfoExt.h"
#include "ResultLegende.h"
#include "ResultView2.h"
#include "SearchLineEdit.h"
#include "SearchMapHost.h"
#include "TestServices.h"
#include "VLMapManager.h"
#include "VLResultWidget.h"
#include "VelmoraResources.h"
#include "ui_ResultWidget5.h"

#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Both ids belong to the atlas the fixture sets up. Berlin is registered on both maps and Bonn on
// the second alone, so a search held to one map gives another result than a search over all of
// them.
const QString kWindowWorld = QStringLiteral("570310_010_01_01");
const QString kWindowGermany = QStringLiteral("570310_020_01_01");

// A host without a real map view. The map id it reports decides what scope 2 searches, so a test
// changes `shown` to change the map. View 0 yields `first` and every other view number `second`;
// both stay null until a test sets them.
class Views : public SearchMapHost
{
public:
    QString shownMapId() const override { return shown; }
    void showLocation(const RegisterNodeInfoExt &, bool) override {}
    void setItemsPosition() override {}
    PathText *placeHighlight(int view) const override { return view == 0 ? first : second; }
    bool hasLayerPage() const override { return false; }
    bool allTextSelected() const override { return true; }
    bool allKSelected() const override { return true; }
    void clickLayerButton(int) override {}

    QString shown = kWindowGermany;
    PathText *first = nullptr;
    PathText *second = nullptr;
};

// Builds a complete small product in a temporary folder for each test. The register file is
// written but not opened, because some tests need the window's behaviour before that; the others
// call openRegister() first. Scope 1 means all maps and scope 2 the map shown.
class SearchWindow : public testing::Test
{
protected:
    static void SetUpTestSuite() { initVelmoraResources(); }

    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        // Settings and material both lie under the temporary folder, so a test leaves nothing
        // behind once the fixture is destroyed.
        services.setSettingFile(temp.filePath(QStringLiteral("settings.conf")));
        files.setAtlasId(QStringLiteral("570310"));
        files.setMaterialPath(temp.filePath(QStringLiteral("material")));
        files.init();
        catalogue.setProdukt(&files);
        CatalogueXml parser(&catalogue);
        ASSERT_EQ(parser.run(karte(kWindowWorld, QStringLiteral("<titel>Erde</titel>"))
                             + karte(kWindowGermany, QStringLiteral("<titel>Deutschland</titel>"))),
                  4);
        // One Berlin per map and one Bonn: "Berlin" counts 2 hits over all maps and 1 on either
        // map alone.
        writeRegister(files.filePath(7), {{"Berlin", kWindowWorld, 2, "BERLIN", "1,1 2,2 1,2"},
                                          {"Berlin", kWindowGermany, 2, "BERLIN", "1,1 2,2 1,2"},
                                          {"Bonn", kWindowGermany, 2, "BONN", "1,1 2,2 1,2"}});
        window = std::make_unique<VLResultWidget>();
        window->setProduct(&files, &catalogue);
        window->setMapHost(&views);
    }
    void TearDown() override { window.reset(); }

    void openRegister()
    {
        window->suchePhonet()->setupDatabase();
        ASSERT_TRUE(window->suchePhonet()->isOpen());
    }
    QString counter() const { return window->form()->lblSearchCounter->text(); }
    // Counts table rows, not hits. The table holds more rows than hits: 2 hits for Berlin fill 3
    // rows, and 1 hit for Bonn fills 2.
    int rows(int scope) const { return window->resultView(scope)->model()->rowCount(); }
    QStringList names(int scope) const
    {
        QStringList list;
        const MyItemModel *model = window->resultView(scope)->model();
        // Only rows that carry a map id are hits; the others are skipped. Each hit is listed as
        // name@map id, so that equal names on different maps can be told apart.
        for (int row = 0; row < model->rowCount(); ++row)
            if (model->index(row, ResultView2::ColumnName).data(ResultView2::MapIdRole).isValid())
                list << model->index(row, ResultView2::ColumnName).data().toString() + "@"
                        + model->index(row, ResultView2::ColumnName).data(ResultView2::MapIdRole).toString();
        return list;
    }

    TestServices services;
    QTemporaryDir temp;
    ProduktFileStructure files;
    VLMapManager catalogue;
    Views views;
    // Declared last because it holds pointers to files, catalogue and views. Members are destroyed
    // in reverse order, and TearDown() drops the window even before that.
    std::unique_ptr<VLResultWidget> window;
};

} // namespace

TEST_F(SearchWindow, WholeNumbersAreLeftToThePageLookup)
{
    openRegister();
    window->sucheNach(QStringLiteral("Berlin"));
    EXPECT_EQ(counter(), QStringLiteral("2 Treffer"));
    // The qualified call reaches the base class's overload, which takes the scope as an argument.
    // "123" is a whole number, so the count and the 3 rows of the Berlin search must both stay as
    // they were.
    window->ResultWidget5::sucheNach(1, QStringLiteral("123"), true);
    EXPECT_EQ(counter(), QStringLiteral("2 Treffer"));
    EXPECT_EQ(rows(1), 3);
    // One letter is enough to make this an ordinary search. It runs, finds nothing and replaces
    // the old rows with a single message, which shows that the number before it was really passed
    // over.
    window->sucheNach(QStringLiteral("12a"));
    EXPECT_EQ(counter(), QStringLiteral("0 Treffer"));
    EXPECT_EQ(window->resultView(1)->model()->index(0, 1).data().toString(), QStringLiteral("Keine Treffer"));
}

TEST_F(SearchWindow, TheSameKeyInTheSameScopeOnlyShowsItsCount)
{
    openRegister();
    window->sucheNach(QStringLiteral("berlin"));
    // The stored key is a normalised spelling, while the search line keeps what was typed. This is
    // why "Berlin" further down counts as the same key as "berlin".
    EXPECT_EQ(window->resultView(1)->lastSearchKey(), QStringLiteral("Berlin"));
    EXPECT_EQ(window->form()->searchLine->lineEdit()->text(), QStringLiteral("berlin"));
    // Emptied by hand: a search that ran would fill the table again.
    window->resultView(1)->reset();
    window->sucheNach(QStringLiteral("Berlin"));
    // No rows but still 2 hits: the count is remembered with the search and not read from the
    // table. It also shows that resetting a table leaves its search key in place.
    EXPECT_EQ(rows(1), 0);
    EXPECT_EQ(counter(), QStringLiteral("2 Treffer"));

    // A forced search runs and keeps the key it found.
    window->resultView(1)->setLastSearchKey(QStringLiteral("Rom"));
    window->setForceSuche(true);
    window->sucheNach(QStringLiteral("Berlin"));
    EXPECT_EQ(rows(1), 3);
    EXPECT_FALSE(window->isForceSuche());
    EXPECT_EQ(window->resultView(1)->lastSearchKey(), QStringLiteral("Rom"));

    // The map shown: the register only, restricted to its map.
    window->sucheNach(QStringLiteral("Berlin"));
    window->resultView(1)->reset();
    window->form()->btnAktuellRegister->click();
    EXPECT_EQ(window->form()->stackedWidget->currentIndex(), 1);
    EXPECT_EQ(names(2), QStringList({"Berlin@" + kWindowGermany}));
    EXPECT_EQ(counter(), QStringLiteral("1 Treffer"));
    // Scope 1 still has "Berlin" as its key, so switching back runs no search: the table stays
    // empty, and the counter returns from the 1 hit of scope 2 to the 2 hits of scope 1.
    window->form()->btnGesamtRegister->click();
    EXPECT_EQ(window->form()->stackedWidget->currentIndex(), 0);
    EXPECT_EQ(rows(1), 0);
    EXPECT_EQ(counter(), QStringLiteral("2 Treffer"));

    // The window's reset lets the next search of the map shown run; the tables' reset
    // empties both.
    window->VLResultWidget::reset();
    EXPECT_TRUE(window->resultView(2)->lastSearchKey().isEmpty());
    EXPECT_EQ(window->resultView(1)->lastSearchKey(), QStringLiteral("Berlin"));
    // The key of scope 2 was just cleared, so the same word searches again and gives the tables'
    // reset rows to remove. Scope 1 is already empty at this point.
    window->ResultWidget5::sucheNach(2, QStringLiteral("Berlin"), false);
    window->ResultWidget5::reset();
    EXPECT_EQ(rows(1) + rows(2), 0);
}

TEST_F(SearchWindow, OnlyAllMapsSearchTheCatalogue)
{
    openRegister();
    // "Deutschland" is a map title in the catalogue and no place in the register. Scope 1 finds it
    // through the title; scope 2 reads the register alone and finds nothing.
    window->ResultWidget5::sucheNach(1, QStringLiteral("Deutschland"), false);
    EXPECT_EQ(names(1), QStringList({"Deutschland@" + kWindowGermany}));
    window->ResultWidget5::sucheNach(2, QStringLiteral("Deutschland"), false);
    EXPECT_TRUE(names(2).isEmpty());
    views.shown = kWindowWorld; // a variant's id comes from the main window alike
    window->ResultWidget5::sucheNach(2, QStringLiteral("Berlin"), false);
    EXPECT_EQ(names(2), QStringList({"Berlin@" + kWindowWorld}));
}

TEST_F(SearchWindow, CategoryLegendFillsTwoColumnPairs)
{
    QList<PsdLayerInfoQt *> seven;
    for (int i = 0; i < 7; ++i) {
        auto *entry = new PsdLayerInfoQt;
        entry->sigcode = 10 + i;
        entry->text = QStringLiteral("Kategorie %1").arg(i);
        // Odd entries are wide and even ones tall, so that fitting a picture into its label is
        // tested against the width as well as the height.
        entry->picture = i % 2 ? QPixmap(50, 10) : QPixmap(10, 40);
        seven << entry;
    }
    // A shorter list of the same pointers, not of copies. The entries are therefore freed once,
    // through `seven`.
    const QList<PsdLayerInfoQt *> five = seven.mid(0, 5);
    QGridLayout *grid = window->form()->gridLayout_Kategorien;
    // A cell without a layout item gives null, which the checks below use to tell that a cell was
    // removed.
    const auto label = [grid](int row, int column) {
        QLayoutItem *item = grid->itemAtPosition(row, column);
        return item ? qobject_cast<QLabel *>(item->widget()) : nullptr;
    };

    // A null list leaves the texts the form was generated with and yields no icons.
    window->setupSearchItems(nullptr);
    EXPECT_TRUE(window->categoryIcons().isEmpty());
    EXPECT_EQ(label(0, 1)->text(), QStringLiteral("Ort"));
    EXPECT_EQ(label(0, 3)->text(), QStringLiteral("Landwirtschaft"));

    window->setupSearchItems(&five);
    EXPECT_EQ(label(0, 0), window->form()->lbl_00_3);
    EXPECT_EQ(label(0, 2), window->form()->lbl_09_15);
    // Entry, row and picture column; the text sits one column to the right. The first pair takes
    // the larger half: 5 entries split into 3 and 2, 7 entries into 4 and 3.
    const QList<std::tuple<int, int, int>> cells = {{0, 0, 0}, {1, 1, 0}, {2, 2, 0}, {3, 0, 2}, {4, 1, 2}};
    for (const auto &[entry, row, column] : cells) {
        ASSERT_NE(label(row, column + 1), nullptr) << entry;
        EXPECT_EQ(label(row, column + 1)->text(), QStringLiteral("Kategorie %1").arg(entry));
        EXPECT_EQ(label(row, column)->size(), QSize(25, 16));
        // Pictures keep their proportions inside 25 x 16. The 50 x 10 one is halved to 25 x 5,
        // limited by the width; the 10 x 40 one shrinks by 0.4 to 4 x 16, limited by the height.
        EXPECT_EQ(label(row, column)->pixmap(Qt::ReturnByValue).size(), entry % 2 ? QSize(25, 5) : QSize(4, 16)) << entry;
    }
    EXPECT_EQ(label(3, 0), nullptr);
    // Maps the position in the legend to the entry's sigcode, while names and table signs are
    // looked up by the sigcode itself: 13 is the entry at position 3.
    EXPECT_EQ(window->categoryOrder(), (QMap<int, int>{{0, 10}, {1, 11}, {2, 12}, {3, 13}, {4, 14}}));
    EXPECT_EQ(window->categoryNames().value(13), QStringLiteral("Kategorie 3"));
    for (int scope : {1, 2})
        EXPECT_FALSE(window->resultView(scope)->sign(12).isNull());

    window->setupSearchItems(&seven);
    EXPECT_EQ(label(3, 1)->text(), QStringLiteral("Kategorie 3"));
    EXPECT_EQ(label(2, 3)->text(), QStringLiteral("Kategorie 6"));
    // A QPointer turns null when its label is deleted; the form's plain pointer would go on
    // holding the old address.
    const QPointer<QLabel> placeholder = window->form()->label_00_3;
    window->setupSearchItems(&five);
    // No event loop runs here, so deletions put off with deleteLater() have to be delivered by
    // hand before the check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(placeholder.isNull());
    EXPECT_EQ(label(0, 1)->text(), QStringLiteral("Kategorie 0"));
    EXPECT_EQ(label(1, 3)->text(), QStringLiteral("Kategorie 4"));
    // Going from 7 entries back to 5 must clear the cells only the longer list used: the fourth
    // row of the first pair and the third row of the second.
    EXPECT_EQ(label(3, 1), nullptr);
    EXPECT_EQ(label(2, 3), nullptr);
    qDeleteAll(seven);
}

TEST_F(SearchWindow, CategoryNamesKeepTheirDescenders)
{
    QList<PsdLayerInfoQt *> items;
    for (const char *name : {"Staaten", "Orte", "Gebirge und Berge", "Topics and keywords"}) {
        auto *entry = new PsdLayerInfoQt;
        entry->sigcode = 20 + items.size();
        entry->text = QString::fromUtf8(name);
        entry->picture = QPixmap(10, 10);
        items << entry;
    }
    window->setupSearchItems(&items);
    QGridLayout *grid = window->form()->gridLayout_Kategorien;
    int checked = 0;
    for (int row = 0; row < grid->rowCount(); ++row) {
        for (int column : {1, 3}) {
            QLayoutItem *item = grid->itemAtPosition(row, column);
            auto *label = item ? qobject_cast<QLabel *>(item->widget()) : nullptr;
            if (!label || label->text().isEmpty())
                continue;
            // Applies the style to a label that was never shown. Without it the metrics could come
            // from a font other than the one the label is drawn with.
            label->ensurePolished();
            // A label lower than one line of its font would cut off the lower parts of letters
            // such as g and p.
            EXPECT_GE(label->maximumHeight(), label->fontMetrics().height()) << label->text().toStdString();
            ++checked;
        }
    }
    // Empty cells are skipped above, so without this count the loop would also pass if it found no
    // label at all.
    EXPECT_EQ(checked, items.size());
    qDeleteAll(items);
}

TEST_F(SearchWindow, TheLastSearchIsSavedAndRestored)
{
    // The register is still closed here: saving needs the text and the scope, not a result.
    window->sucheNach(QStringLiteral("Bonn"));
    window->setSearchScope(2);
    KartenbrowserState state;
    window->saveLastState(&state);
    window->saveLastState(nullptr);
    EXPECT_EQ(state.searchText, QStringLiteral("Bonn"));
    EXPECT_EQ(state.searchScope, 2);

    VLResultWidget fresh;
    fresh.setProduct(&files, &catalogue);
    fresh.setMapHost(&views);
    fresh.suchePhonet()->setupDatabase();
    fresh.restoreLastState(nullptr);
    KartenbrowserState empty;
    fresh.restoreLastState(&empty);
    EXPECT_TRUE(fresh.searchText().isEmpty());
    EXPECT_FALSE(fresh.isForceSuche());

    // With this key stored an unforced search for "Bonn" would only show its count. The 2 rows
    // below prove that restoring forced the search, and the flag is used up by it.
    fresh.resultView(2)->setLastSearchKey(QStringLiteral("Bonn"));
    fresh.restoreLastState(&state);
    EXPECT_EQ(fresh.searchScope(), 2);
    EXPECT_EQ(fresh.form()->stackedWidget->currentIndex(), 1);
    EXPECT_EQ(fresh.resultView(2)->model()->rowCount(), 2); // forced past the same key
    EXPECT_FALSE(fresh.isForceSuche());

    // 5 is no scope of the window, so restoring falls back to scope 1. This window has no product
    // to search in; the text is kept and the force flag stays set for a later search.
    state.searchScope = 5;
    state.searchText = QStringLiteral("Rom");
    VLResultWidget other;
    other.restoreLastState(&state);
    EXPECT_EQ(other.searchText(), QStringLiteral("Rom"));
    EXPECT_TRUE(other.isForceSuche());
    EXPECT_EQ(other.searchScope(), 1);
}

TEST_F(SearchWindow, AClosedRegisterShowsNoHitsAndSearchesOnceOpen)
{
    window->sucheNach(QStringLiteral("Berlin"));
    EXPECT_EQ(counter(), QStringLiteral("0 Treffer"));
    // Not even the row for "no hits" appears. The failed attempt must not count as a finished
    // search either, or the same word would not run once the register is open.
    EXPECT_EQ(rows(1), 0);
    openRegister();
    window->sucheNach(QStringLiteral("Berlin"));
    EXPECT_EQ(counter(), QStringLiteral("2 Treffer"));

    QTranslator english;
    ASSERT_TRUE(english.load(QStringLiteral(":/lang/vl_en.qm")));
    QCoreApplication::installTranslator(&english);
    // The counter is put together again from the remembered number of hits, in the new language. A
    // window that has not searched yet keeps its counter empty instead of showing zero results.
    window->retranslateUi();
    EXPECT_EQ(counter(), QStringLiteral("2 results"));
    EXPECT_EQ(window->form()->btnGesamtRegister->text(), QStringLiteral("Total"));
    VLResultWidget unused;
    unused.retranslateUi();
    EXPECT_TRUE(unused.form()->lblSearchCounter->text().isEmpty());
    QCoreApplication::removeTranslator(&english);
}

TEST_F(SearchWindow, ADamagedRegisterIsNamedOnceWhenItIsOpened)
{
    // Cut in the middle, and cut before its first page: SQLite takes an empty file for a
    // sound database without tables.
    for (const char *cut : {"half", "empty"}) {
        SCOPED_TRACE(cut);
        QFile file(files.filePath(7));
        // ReadWrite keeps the content; WriteOnly would empty the file on opening and leave nothing
        // to halve.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.resize(qstrcmp(cut, "empty") == 0 ? 0 : file.size() / 2));
        file.close();
        // Called in each round, so that the next search opens the register anew and reports the
        // damage again. The second search of a round must stay silent, hence exactly one box.
        window->openDatabaseOnFirstUse();
        BoxAnswerer boxes({QMessageBox::Ok});
        window->sucheNach(QStringLiteral("Berlin"));
        window->sucheNach(QStringLiteral("Bonn"));
        ASSERT_EQ(boxes.texts.size(), 1);
        EXPECT_TRUE(boxes.texts[0].startsWith(QStringLiteral("Das Ortsregister ist beschädigt.")));
        EXPECT_TRUE(boxes.texts[0].endsWith(QDir::toNativeSeparators(files.filePath(7))));
        // As plain text the path is shown literally, even if it holds characters that rich text
        // would take for markup.
        EXPECT_EQ(boxes.formats[0], Qt::PlainText);
        EXPECT_EQ(boxes.unexpected, 0);
    }
}

TEST_F(SearchWindow, PlaceLegendLinesAndClosing)
{
    QWidget main;
    main.setGeometry(0, 0, 1600, 1000);
    window->setMainWindow(&main);
    window->centerToParent();
    // The window takes half the size of the main window and sits in its middle: 800 x 500 inside
    // 1600 x 1000 leaves 400 and 250 at the sides. Without a main window its geometry is left
    // alone.
    EXPECT_EQ(window->geometry(), QRect(400, 250, 800, 500));
    window->setMainWindow(nullptr);
    window->setGeometry(10, 20, 300, 200);
    window->centerToParent();
    EXPECT_EQ(window->geometry(), QRect(10, 20, 300, 200));

    window->show();
    // The first click creates the legend window and moves the form's legend panel into it; later
    // clicks hide and show that same window.
    window->form()->btnLegende->click();
    ResultLegende *legend = window->legendWindow();
    ASSERT_NE(legend, nullptr);
    EXPECT_EQ(window->form()->wLegende->parentWidget(), legend->findChild<QWidget *>(QStringLiteral("widget_2")));
    EXPECT_TRUE(legend->isVisible());
    EXPECT_TRUE(window->form()->wLegende->isVisible());
    window->form()->btnLegende->click();
    EXPECT_FALSE(legend->isVisible());
    // Opened once more so that closing the search window has a visible legend to take along.
    window->form()->btnLegende->click();
    QSignalSpy closed(window.get(), &VLResultWidget::signalClosed);
    window->form()->btnClose->click();
    EXPECT_FALSE(legend->isVisible());
    EXPECT_FALSE(window->isVisible());
    ASSERT_EQ(closed.size(), 1);
    EXPECT_EQ(closed.first().first().toString(), QStringLiteral("suchergebniswidget"));

    SearchLineEdit topBar;
    window->setTopBarLine(&topBar);
    window->sucheNach(QStringLiteral("Rom"));
    EXPECT_EQ(topBar.lineEdit()->text(), QStringLiteral("Rom"));
    QSignalSpy searches(window.get(), &VLResultWidget::signalSuchen);
    window->form()->searchLine->lineEdit()->setText(QStringLiteral("Bonn"));
    // Setting the text starts no search; the return key does. The button's signal is emitted
    // directly because the button itself is hidden.
    QTest::keyClick(window->form()->searchLine, Qt::Key_Return);
    EXPECT_EQ(searches.size(), 1);
    emit window->form()->btnSucheOk->pressed();
    ASSERT_EQ(searches.size(), 2);
    EXPECT_EQ(searches.at(0).first().toString(), QStringLiteral("Bonn"));
    EXPECT_EQ(searches.at(1).first().toString(), QStringLiteral("Bonn"));
    // isHidden() asks for the button's own state. The window was closed above, so isVisible()
    // would be false for any button in it.
    EXPECT_TRUE(window->form()->btnSucheOk->isHidden());
}

TEST_F(SearchWindow, LegendOpensCentredOnTheMainWindowAndStaysWhereTheUserPutsIt)
{
    // One screen larger than the main window, whatever the test display's size.
    VLWidget::setScreenGeometries([] { return QList<QRect>{QRect(0, 0, 1600, 1000)}; });
    // The screen list is shared by all widgets of the process. A destructor puts it back even when
    // a failed ASSERT leaves the test early.
    struct ScreensBack {
        ~ScreensBack() { VLWidget::setScreenGeometries({}); }
    } screensBack;
    MainWindow main(QStringLiteral("VLSkinManager"));
    main.setGeometry(100, 50, 1200, 800);
    VLResultWidget results(&main);
    results.setGeometry(400, 250, 600, 400);
    results.show();
    results.form()->btnLegende->click();
    ResultLegende *legend = results.legendWindow();
    ASSERT_NE(legend, nullptr);
    ASSERT_TRUE(legend->isVisible());
    const QRect placed = legend->geometry();
    EXPECT_TRUE(main.geometry().contains(placed)) << placed.x() << "," << placed.y();
    // Halving whole-number sizes can shift the centre by one pixel, hence the tolerance of 1.
    EXPECT_LE(std::abs(placed.center().x() - main.geometry().center().x()), 1);
    EXPECT_LE(std::abs(placed.center().y() - main.geometry().center().y()), 1);

    // Hiding and showing the legend again must not centre it a second time, or the user's place
    // would be lost.
    legend->move(150, 600);
    results.form()->btnLegende->click();
    results.form()->btnLegende->click();
    EXPECT_TRUE(legend->isVisible());
    EXPECT_EQ(legend->pos(), QPoint(150, 600));
}

TEST_F(SearchWindow, HighlightEndsInTheSecondViewOnlyInSplitView)
{
    PathText first(nullptr, nullptr);
    PathText second(nullptr, nullptr);
    views.first = &first;
    views.second = &second;
    // In the normal view only the first highlight ends and the second keeps kind 1; in split view
    // both drop to 0. Both are set again in each round, because the round before has ended at
    // least one.
    for (bool normal : {true, false}) {
        first.showLocation(1, {QPointF(1, 1)}, QStringLiteral("Berlin"), QRectF());
        second.showLocation(1, {QPointF(1, 1)}, QStringLiteral("Berlin"), QRectF());
        window->setNormalView(normal);
        window->endHighlight();
        EXPECT_EQ(first.kind(), 0);
        EXPECT_EQ(second.kind(), normal ? 1 : 0);
    }
}
