// Dialog tables: read-only cells that grow the rows, icon cells, attached indexes, the two
// sort orders, the list view helper and the tableau cut-outs.
#include "CG3D_TableWidgetItem.h"
#include "ConnectWarnings.h"
#include "CStr.h"
#include "CQtTableau.h"
#include "CSimpleTableWidget.h"
#include "CSimpleViewList.h"
#include "GlobalBoxes.h"
#include "GlobalErrorLog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QListView>
#include <QStringListModel>
#include <QTableWidget>
#include <QTemporaryDir>

#include <algorithm>
#include <random>

// The owner's side: the slots a table and a list are bound to by name.
class TableOwner : public QWidget
{
    Q_OBJECT

public:
    // Clicks are kept as x = column, y = row, the reverse of the slot's argument order.
    QList<QPoint> clicked;
    int selectionChanges = 0;

public slots:
    // The slots are looked up by name at run time, so a changed name or signature still compiles
    // and shows up as a Qt warning.
    void SlotTableCellClicked(int row, int column) { clicked.append(QPoint(column, row)); }
    void SlotItemSelectionChanged() { ++selectionChanges; }
    void SlotListItemClicked(const QModelIndex &) {}
};

namespace {

class TableWidgetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Installed before Init, so that a warning from binding the table to the owner already
        // passes through this handler.
        mPrevious = qInstallMessageHandler(FailOnConnectWarnings);
        table.setColumnCount(3);
        table.setRowCount(2);
        helper.Init(&table);
        // Message boxes become entries in boxes, so no test waits for a click. The lambda captures
        // this, which is why TearDown has to unset the runner.
        GlobalSetBoxRunner([this](const SBoxRequest &request) {
            boxes.push_back(request.text.toStdString());
            return 0;
        });
        // The flag is static and so shared by all items; a numeric sort in one test would
        // otherwise change the order in the next.
        CG3D_TableWidgetItem::sNumSort = false;
    }
    void TearDown() override
    {
        GlobalSetBoxRunner(nullptr);
        qInstallMessageHandler(mPrevious);
        CG3D_TableWidgetItem::sNumSort = false;
    }

    // The texts of column 0 after sorting it ascending.
    QStringList sorted(const QStringList &texts, bool numeric)
    {
        // Drops the rows of the previous call; leftover rows beyond the new count would be sorted
        // in with the new texts.
        helper.Clear();
        for (int i = 0; i < texts.size(); ++i)
            helper.SetItem(i, 0, texts[i]);
        // Has to come before sortItems, which compares the items at once.
        CSimpleTableWidget::SetNumSort(numeric);
        table.sortItems(0, Qt::AscendingOrder);
        QStringList out;
        for (int i = 0; i < table.rowCount(); ++i)
            out << table.item(i, 0)->text();
        return out;
    }

    // Declared before helper, which takes its address. Members are destroyed in reverse order, so
    // helper and table go before the owner they report to.
    TableOwner owner;
    QTableWidget table;
    CSimpleTableWidget helper{&owner};
    std::vector<std::string> boxes;
    QtMessageHandler mPrevious = nullptr;
};

TEST_F(TableWidgetTest, CellsGrowTheTableAndStayReadOnly)
{
    // The table starts with 2 rows; writing to row 5 grows it to 6, and the rows skipped on the
    // way hold no items.
    helper.SetItem(5, 0, QStringLiteral("f"));
    EXPECT_EQ(table.rowCount(), 6);
    for (int row = 2; row < 5; ++row)
        EXPECT_EQ(table.item(row, 0), nullptr);
    // Writing to a row that exists must not shrink the table back.
    helper.SetItem(1, 0, QStringLiteral("b"));
    EXPECT_EQ(table.rowCount(), 6);
    EXPECT_FALSE(table.item(1, 0)->flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(table.item(1, 0)->flags() & Qt::ItemIsSelectable);
    helper.SetItem(0, 1, -12);
    EXPECT_EQ(table.item(0, 1)->text(), QStringLiteral("-12"));
    QPixmap pixmap(8, 8);
    pixmap.fill(Qt::red);
    CG3D_TableWidgetItem *icon = helper.SetItem(0, 2, QIcon(pixmap));
    // 4 is Qt::AlignHCenter alone, without a vertical flag.
    EXPECT_EQ(icon->textAlignment(), 4);
    EXPECT_TRUE(icon->text().isEmpty());
    EXPECT_FALSE(icon->icon().isNull());
    // A cell set without an index carries -1, the same value GetIndex returns for a cell that has
    // no item.
    EXPECT_EQ(icon->mIndex, -1);

    helper.SetItem(3, 1, 77, QStringLiteral("indexed"));
    EXPECT_EQ(helper.GetIndex(3, 1), 77);
    // Asking for the empty cell (4, 0) gives null without a message box, but it moves the current
    // row to 4. GetIndex on an empty cell does report through a box.
    EXPECT_EQ(helper.GetItem(4, 0), nullptr);
    EXPECT_EQ(table.currentRow(), 4);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(helper.GetIndex(4, 1), -1);
    EXPECT_EQ(boxes, std::vector<std::string>{"gecell=NULL!"});

    // The flag can be switched back on for a single cell after SetItem has made it read-only.
    CSimpleTableWidget::SetItemFlag(table.item(1, 0), Qt::ItemIsEditable, true);
    EXPECT_TRUE(table.item(1, 0)->flags() & Qt::ItemIsEditable);

    QStringList headers{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    helper.SetHeaders(headers);
    ASSERT_NE(table.horizontalHeaderItem(1), nullptr);
    // Clear removes the rows and the captions but keeps the columns, as the width set on column 2
    // below shows. Captions have to be set again afterwards.
    helper.Clear();
    EXPECT_EQ(table.rowCount(), 0);
    EXPECT_EQ(table.horizontalHeaderItem(1), nullptr);

    const int widths[3] = {40, 50, 60};
    helper.SetColumnWidths(widths);
    EXPECT_EQ(table.columnWidth(2), 60);
}

TEST_F(TableWidgetTest, ClicksReachTheOwner)
{
    helper.SetItem(0, 0, QStringLiteral("x"));
    // Emitting the table's own signal replaces a mouse click, so the table need not be shown. Row
    // 0, column 2 arrives as QPoint(2, 0).
    emit table.cellClicked(0, 2);
    EXPECT_EQ(owner.clicked, QList<QPoint>{QPoint(2, 0)});
    table.selectRow(0);
    EXPECT_GT(owner.selectionChanges, 0);
}

TEST_F(TableWidgetTest, SortsByPageNumberOrByText)
{
    const QStringList numeric = sorted({"12-13", "3", "120", "abc", ""}, true);
    ASSERT_EQ(numeric.size(), 5);
    // Texts without a number come before the numbers. They are compared as a set because their
    // order among themselves is not fixed here.
    EXPECT_TRUE(QSet<QString>({numeric[0], numeric[1]}) == QSet<QString>({"abc", ""}));
    // "12-13" counts by its leading number: 12 lies between 3 and 120, while a text sort would put
    // "120" before "3".
    EXPECT_EQ(numeric.mid(2), (QStringList{"3", "12-13", "120"}));

    // Texts sort as readers of the interface language expect, not by their UTF-8 bytes.
    for (ELanguage language : {ELANGUAGE_GERMAN, ELANGUAGE_ENGLISH}) {
        SCOPED_TRACE(int(language));
        CStr::SetLanguage(language);
        // In UTF-8 "Ö" starts with byte 0xC3, above "Z" with 0x5A, so a byte comparison would put
        // Österreich last.
        EXPECT_EQ(sorted({QStringLiteral("Österreich"), "Deutschland", "Zypern"}, false),
                  (QStringList{"Deutschland", QStringLiteral("Österreich"), "Zypern"}));
        // By character code "Z" (0x5A) comes before "a" (0x61); here case must not outweigh the
        // letter.
        EXPECT_EQ(sorted({"Zebra", "apfel"}, false), (QStringList{"apfel", "Zebra"}));
        // The umlaut decides only between otherwise equal words: Äpfel follows Apfel directly and
        // stays ahead of Bonn.
        EXPECT_EQ(sorted({"Bonn", QStringLiteral("Äpfel"), "Apfel", "Bremen"}, false),
                  (QStringList{"Apfel", QStringLiteral("Äpfel"), "Bonn", "Bremen"}));
        EXPECT_EQ(sorted({QStringLiteral("Bonn-Süd"), "Bonn"}, false), (QStringList{"Bonn", QStringLiteral("Bonn-Süd")}));
    }
    // The language is global, so it is put back for the tests that follow.
    CStr::SetLanguage(ELANGUAGE_GERMAN);
    // Equal texts are not "less" than each other.
    CG3D_TableWidgetItem a(0), b(1);
    a.setText(QStringLiteral("Bonn"));
    b.setText(QStringLiteral("Bonn"));
    EXPECT_FALSE(a < b);
    EXPECT_FALSE(b < a);
}

TEST_F(TableWidgetTest, StableSortOfManyRowsKeepsEqualTextsInOrder)
{
    // Owns the items; order below holds plain pointers into it, so the sort moves pointers and
    // leaves the items where they are.
    std::vector<std::unique_ptr<CG3D_TableWidgetItem>> items;
    // A fixed seed gives the same sequence on each run, so a failure can be repeated.
    std::mt19937 random(7);
    for (int i = 0; i < 2000; ++i) {
        auto item = std::make_unique<CG3D_TableWidgetItem>(i);
        // 2000 items share at most 20 texts, which leaves long runs of equal ones to test the
        // order with.
        item->setText(QStringLiteral("Ort %1").arg(random() % 20));
        // Remembers the position before the sort, for the check on equal texts below.
        item->mIndex = i;
        items.push_back(std::move(item));
    }
    std::vector<CG3D_TableWidgetItem *> order;
    for (auto &item : items)
        order.push_back(item.get());
    std::stable_sort(order.begin(), order.end(),
                     [](const CG3D_TableWidgetItem *x, const CG3D_TableWidgetItem *y) { return *x < *y; });
    for (size_t i = 1; i < order.size(); ++i) {
        // Asks that the later item is not less than the earlier one, which lets equal neighbours
        // pass.
        EXPECT_FALSE(*order[i] < *order[i - 1]);
        if (order[i]->text() == order[i - 1]->text()) {
            EXPECT_LT(order[i - 1]->mIndex, order[i]->mIndex);
        }
    }
}

// Tables laid out for a small font cut their captions and cells ("Loescher" for "Loeschen",
// "Großstadt über…"): a cut column is widened out of the unused width first, then out of the
// columns with room to spare, and no column is cut for another.
TEST_F(TableWidgetTest, CutColumnsAreWidenedWithoutCuttingOthers)
{
    const QString bigTown = QStringLiteral("Großstadt über 1 Mio.");
    const struct {
        const char *name;
        // 0 means the default of 300 px; a first width of 0 means that the first column fills what
        // the second leaves of the viewport.
        int tableWidth;
        int widths[3];
        QString cells[3];
        bool secondFits, firstKeepsItsWidth;
    } cases[] = {
        // The caption needs more than 40 px; the first column has room to give.
        {"caption, neighbour gives", 0, {0, 40, 0}, {QStringLiteral("Alb"), QString(), QString()}, true, false},
        // The cell text needs more; the table has unused width, the first column keeps its own.
        {"cell, unused width", 460, {160, 60, 0}, {QStringLiteral("Alb"), bigTown, QString()}, true, true},
        // Nobody has room: the first column's own text would be cut, so nothing moves.
        {"nobody gives", 0, {0, 40, 0}, {bigTown + bigTown + bigTown, bigTown, QString()}, false, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTableWidget shown;
        shown.setColumnCount(3);
        CSimpleTableWidget fitter(&owner);
        fitter.Init(&shown);
        QStringList captions{QStringLiteral("Flugpfad"), QStringLiteral("Loeschen"), QStringLiteral("D")};
        fitter.SetHeaders(captions);
        for (int column = 0; column < 3; ++column)
            if (!c.cells[column].isEmpty())
                fitter.SetItem(0, column, c.cells[column]);
        // Without the scroll bar and the row header the viewport keeps nearly the whole table
        // width, and no bar can take space away during the test.
        shown.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        shown.verticalHeader()->hide();
        shown.resize(c.tableWidth ? c.tableWidth : 300, 200);
        shown.show();
        // The layout has to run before the viewport width is read below.
        QApplication::processEvents();
        // Without a table width of its own the first column fills the viewport exactly.
        int widths[3] = {c.widths[0], c.widths[1], c.widths[2]};
        if (widths[0] == 0)
            widths[0] = shown.viewport()->width() - widths[1];
        fitter.SetColumnWidths(widths);
        // sizeHintForColumn is public in QAbstractItemView but protected in QTableView, hence the
        // base class reference.
        const QAbstractItemView &view = shown;
        const int secondNeed = std::max(shown.horizontalHeader()->sectionSizeHint(1), view.sizeHintForColumn(1));
        const int firstNeed = std::max(shown.horizontalHeader()->sectionSizeHint(0), view.sizeHintForColumn(0));
        // The case means something only if the second column is really cut with the current font.
        ASSERT_GT(secondNeed, widths[1]);

        fitter.FitColumnsToTexts();

        EXPECT_EQ(shown.columnWidth(1) >= secondNeed, c.secondFits);
        EXPECT_EQ(shown.columnWidth(0) == widths[0], c.firstKeepsItsWidth);
        // The first column may shrink down to what its texts need; if it was already narrower than
        // that, it must not lose anything.
        EXPECT_GE(shown.columnWidth(0), std::min(widths[0], firstNeed));
        // A column of width 0 stays closed, although its caption "D" would need room.
        EXPECT_EQ(shown.columnWidth(2), 0);
        // Widening must not push the columns past the viewport, or past their former total where
        // that was already wider.
        EXPECT_LE(shown.columnWidth(0) + shown.columnWidth(1), std::max(shown.viewport()->width(), widths[0] + widths[1]));
    }
}

TEST(TableWidgetDeathTest, NullTableEndsTheProgram)
{
    // This style runs the test program anew for the child process instead of continuing from a
    // bare fork, which is safer when threads are running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            std::string shown;
            GlobalSetBoxRunner([&shown](const SBoxRequest &request) {
                // EXPECT_EXIT matches its pattern against the child's stderr, so the box text has
                // to be written there.
                std::fprintf(stderr, "%s\n", request.text.toUtf8().constData());
                return 0;
            });
            TableOwner owner;
            CSimpleTableWidget helper(&owner);
            helper.Init(nullptr);
        },
        ::testing::ExitedWithCode(1), "CSimpleTableWidget::Init Widget = NULL");
}

TEST_F(TableWidgetTest, ListViewShowsAddedStringsAfterUpdate)
{
    QListView view;
    CSimpleViewList list(&owner);
    QString first = QStringLiteral("eins");
    // Added before there is a view: the string is kept and appears in the model once Init runs.
    list.AddString(first);
    list.Init(&view);
    EXPECT_EQ(list.mModel->rowCount(), 1);
    QString second = QStringLiteral("zwei");
    // After Init a new string waits in the helper; the model keeps 1 row until Update brings it to
    // 2.
    EXPECT_EQ(list.AddString(second), 0);
    EXPECT_EQ(list.mModel->rowCount(), 1);
    list.Update();
    EXPECT_EQ(list.mModel->rowCount(), 2);
    // Clear leaves the shown model alone, so both rows are still there for the index used below.
    list.Clear();
    EXPECT_EQ(list.mModel->rowCount(), 2);
    list.SlotClicked(list.mModel->index(1));
    list.SlotActivated(QModelIndex());
    EXPECT_EQ(boxes, (std::vector<std::string>{"Index clicked:1", "SlotActivated"}));
}

TEST_F(TableWidgetTest, TableauCutsCellsAndIcons)
{
    QTemporaryDir dir;
    QImage sheet(4 * 16, 2 * 16, QImage::Format_ARGB32);
    // Each of the 4 x 2 cells gets its own colour, so a cut at the wrong place shows in the pixel
    // value.
    for (int cell = 0; cell < 8; ++cell)
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                sheet.setPixel((cell % 4) * 16 + x, (cell / 4) * 16 + y, qRgb(cell * 30, 255 - cell * 30, 0));
    const QString path = dir.filePath(QStringLiteral("sheet.png"));
    ASSERT_TRUE(sheet.save(path));
    CQtTableau tableau;
    // A failed load returns false and leaves the image null.
    EXPECT_FALSE(tableau.LoadTableau("/nonexistent.png"));
    EXPECT_TRUE(tableau.mImage.isNull());
    ASSERT_TRUE(tableau.LoadTableau(path.toLatin1().constData()));
    // Column 1, row 1 of the sheet is cell 1 * 4 + 1 = 5, coloured 5 * 30 = 150 red and 255 - 150
    // = 105 green. Right and bottom are exclusive, which gives 16 x 16 pixels.
    const CRectT<int> cell{16, 16, 32, 32}; // the sixth cell
    // GetQImage hands over a new image that the caller has to delete.
    std::unique_ptr<QImage> part(tableau.GetQImage(&cell));
    EXPECT_EQ(part->size(), QSize(16, 16));
    EXPECT_EQ(part->pixel(0, 0), qRgb(150, 105, 0));
    QIcon icon;
    tableau.AddToIcon(&icon, &cell, QIcon::Normal, QIcon::Off);
    EXPECT_EQ(icon.availableSizes(), QList<QSize>{QSize(16, 16)});
}

} // namespace

#include "TableHelpersWidgetTest.moc"
