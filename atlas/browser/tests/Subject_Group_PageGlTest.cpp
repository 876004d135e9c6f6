// The subject-group page over a small product: the title list of one group at a time with
// its skipped empty subtopics, badges and selection rules, the fill order of `initialize`,
// the cover-flow sequence over every group, the title list's height, and the page following
// the wheel from one group to another.
#include "BrowserPageFixture.h"
#include "HighlightScrollBar.h"
#include "HighlightScrollBarOverlay.h"
#include "ItemViewRows.h"
#include "KartenTitelWidget3.h"
#include "ListView.h"
#include "MyListModel.h"
#include "PageSachgruppen2.h"
#include "SCol.h"
#include "SubjectGroupFixture.h"
#include "TableWidgetUi2.h"
#include "TopBarWidget2.h"
#include "ViewsWidgetUi2.h"

#include <QItemSelectionModel>
#include <QListView>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>

namespace {

// Records the groups whose subtopics the page lists, in call order.
class RecordingPage : public PageSachgruppen2
{
public:
    void setContent(int group) override
    {
        filled << group;
        PageSachgruppen2::setContent(group);
    }
    QList<int> filled;
};

} // namespace

class SubjectGroupPage : public BrowserPageTest<RecordingPage, SubjectGroupProduct, GroupPageServices>
{
protected:
    QListView *groups() const { return strip(); }
    QStringList subtopics(int group) const { return product->catalogue.maps.unterthemaList(group); }

    void showPage()
    {
        page->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
    }
};

TEST_F(SubjectGroupPage, EmptySubtopicsTakeTheirNumberButGetNoRow)
{
    MyListModel *model = titleModel();
    QSignalSpy layout(model, &QAbstractItemModel::layoutChanged);
    page->setTableContent(model, 5, subtopics(5));
    EXPECT_EQ(column(model, MyListModel::TextRole), (QStringList{"Gebirge", "Flüsse"}));
    EXPECT_EQ(column(model, MyListModel::IdRole), (QStringList{"a1#5.1", "c1#5.3"}));
    EXPECT_EQ(column(model, MyListModel::FullIdRole), (QStringList{"", ""}));
    EXPECT_EQ(layout.size(), 1);

    // Every fill starts from an empty model, and announces its rows itself.
    page->setTableContent(model, 9, subtopics(9));
    EXPECT_EQ(column(model, MyListModel::TextRole), (QStringList{"Ozeane", "Küsten", "Inseln"}));
    EXPECT_EQ(layout.size(), 2);
    page->setTableContent(model, 11, subtopics(11));
    EXPECT_EQ(model->rowCount(), 0);
    EXPECT_EQ(layout.size(), 3);

    // A null model is ignored.
    page->setTableContent(nullptr, 5, subtopics(5));
    EXPECT_EQ(layout.size(), 3);
}

TEST_F(SubjectGroupPage, SelectionRulesOfTheTitleList)
{
    MyListModel *model = titleModel();
    // The first fill after construction selects nothing, later fills row 0.
    page->setTableContent(model, 5, subtopics(5));
    EXPECT_TRUE(selectedRows(titles()).isEmpty());
    titles()->clearSelection();
    page->setTableContent(model, 5, subtopics(5));
    EXPECT_EQ(selectedRows(titles()), QList<int>{0});

    // A pending id selects its row and is emptied.
    titles()->clearSelection();
    page->setPendingId(QStringLiteral("c1#5.3"));
    page->setTableContent(model, 5, subtopics(5));
    EXPECT_EQ(selectedRows(titles()), QList<int>{1});
    EXPECT_TRUE(page->pendingId().isEmpty());

    // After the wheel cleared the user's choice, the next fill selects nothing again.
    titles()->clearSelection();
    page->setCategoryFromUser(false);
    page->setPendingId(QStringLiteral("c1#5.3"));
    page->setTableContent(model, 5, subtopics(5));
    EXPECT_TRUE(selectedRows(titles()).isEmpty());
    EXPECT_TRUE(page->pendingId().isEmpty());
    EXPECT_TRUE(page->categoryFromUser());
}

TEST_F(SubjectGroupPage, BadgeCountsTheMapsOfASubtopic)
{
    MyListModel *model = titleModel();
    page->setTableContent(model, 5, subtopics(5));
    const QIcon badge = model->index(0, 0).data(MyListModel::IconRole).value<QIcon>();
    const struct {
        QIcon::Mode mode;
        QColor text;
        QColor other;
    } cases[] = {
        {QIcon::Normal, Qt::white, QColor(0, 69, 139)},
        {QIcon::Selected, QColor(0, 69, 139), Qt::white},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.mode);
        const QList<QSize> sizes = badge.availableSizes(c.mode, QIcon::On);
        ASSERT_EQ(sizes.size(), 1);
        // The tag's size at 1.5 times the scale.
        EXPECT_EQ(sizes.first(), QSize(37, 18));
        const QImage image = badge.pixmap(sizes.first(), c.mode, QIcon::On).toImage();
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
        EXPECT_EQ(qAlpha(image.pixel(image.width() - 1, image.height() - 1)), 0);
        int textPixels = 0;
        int otherPixels = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                if (pixel.alpha() != 255)
                    continue;
                textPixels += pixel.rgb() == c.text.rgb();
                otherPixels += pixel.rgb() == c.other.rgb();
            }
        }
        EXPECT_GT(textPixels, 0);
        EXPECT_EQ(otherPixels, 0);
    }
    // The same digit as a freshly drawn tag: the text is the count.
    const QImage three = ContentHelper2::drawIcon2(QStringLiteral("3"), Qt::transparent, Qt::white).toImage();
    EXPECT_EQ(badge.pixmap(QSize(37, 18), QIcon::Normal, QIcon::On).toImage().convertToFormat(three.format()),
              three);

    // One map gives "1"; a subtopic whose first map the catalogue lacks, and one without
    // maps, get neither badge nor id.
    const QImage one = ContentHelper2::drawIcon2(QStringLiteral("1"), Qt::transparent, Qt::white).toImage();
    EXPECT_EQ(model->index(1, 0).data(MyListModel::IconRole).value<QIcon>().pixmap(QSize(37, 18), QIcon::Normal,
                                                                                   QIcon::On).toImage()
                  .convertToFormat(one.format()),
              one);
    page->setTableContent(model, 9, subtopics(9));
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        EXPECT_TRUE(model->index(row, 0).data(MyListModel::IconRole).value<QIcon>().isNull());
        EXPECT_TRUE(model->index(row, 0).data(MyListModel::IdRole).toString().isEmpty());
    }
}

TEST_F(SubjectGroupPage, InitializeListsTheGivenGroupThenTheStripsFirst)
{
    page->initialize(5);
    EXPECT_EQ(page->filled, (QList<int>{5, 2}));
    EXPECT_EQ(selectedRows(groups()), QList<int>{0});
    // Group 2 has no subtopic list: its maps lie under subtopic 1.
    EXPECT_EQ(column(titleModel(), MyListModel::TextRole), QStringList{"Kein Unterthema vorhanden"});
    EXPECT_EQ(column(titleModel(), MyListModel::IdRole), QStringList{"s1#2.1"});
    EXPECT_EQ(selectedRows(titles()), QList<int>{0});
    EXPECT_EQ(column(mapTable()->titleModel(), MyListModel::IdRole), QStringList{"s1"});
    EXPECT_EQ(page->tableUi()->label(), QStringLiteral("Unterthemen"));

    // Groups in the strip's order, 1-based subtopics, the empty subtopic of group 5 walked,
    // group 7 without maps and group 11 outside the strip left out.
    const QStringList ids{"s1#2.1", "a1#5.1", "a2#5.1", "a3#5.1", "b1#5.2", "c1#5.3", "x9#9.1", "m1#9.1"};
    const QStringList files{product->thumbnail("s1"), product->thumbnail("a1"), product->placeholder(),
                            product->thumbnail("a3"), product->thumbnail("b1"), product->thumbnail("c1"),
                            product->placeholder(),   product->thumbnail("m1")};
    const QMap<QString, QString> titlesById{{"s1#2.1", "Staaten der Erde"}, {"a1#5.1", "Alpen"},
                                            {"a2#5.1", "Anden"},            {"a3#5.1", "Himalaya"},
                                            {"b1#5.2", "Becken"},           {"c1#5.3", "Flüsse Europas"},
                                            {"x9#9.1", ""},                 {"m1#9.1", "Ozeane"}};
    EXPECT_EQ(page->coverFlowIds(), ids);
    EXPECT_EQ(page->coverFlowFiles(), files);
    EXPECT_EQ(page->coverFlowTitles(), titlesById);
    EXPECT_EQ(page->scene()->mapIds(), ids);
    EXPECT_EQ(page->scene()->thumbnailFileList(), files);
}

TEST_F(SubjectGroupPage, TheWheelsTitleKeepsOneColour)
{
    page->initialize(5);
    for (int group : {2, 5, 9, -1}) {
        SCOPED_TRACE(group);
        page->scene()->setTopTextColor(QColor(1, 2, 3));
        page->setColor(group);
        EXPECT_EQ(page->scene()->titleColor(), SCol::c(250));
    }
    // A group pressed in the strip leaves it so too.
    page->scene()->setTopTextColor(QColor(1, 2, 3));
    const QModelIndex erde = groups()->model()->index(1, 0);
    groups()->selectionModel()->select(erde, QItemSelectionModel::ClearAndSelect);
    page->topTableItemClicked(erde, true);
    EXPECT_EQ(page->scene()->titleColor(), SCol::c(250));
    EXPECT_EQ(column(titleModel(), MyListModel::TextRole), (QStringList{"Gebirge", "Flüsse"}));
    EXPECT_EQ(selectedRows(titles()), QList<int>{0});
    EXPECT_EQ(column(mapTable()->titleModel(), MyListModel::IdRole), (QStringList{"a1", "a2", "a3"}));
}

TEST_F(SubjectGroupPage, TitleListIsLimitedToItsRows)
{
    showPage();
    const double s = 1.5;

    // Three rows in one column: the lowest row's bottom edge plus 20 pixels times the scale.
    page->setContent(9);
    titles()->doItemsLayout();
    const QRect third = titles()->visualRect(titleModel()->index(2, 0));
    ASSERT_EQ(titles()->visualRect(titleModel()->index(0, 0)).left(), third.left());
    EXPECT_EQ(titles()->maximumHeight(), int(20.0 * s + third.top() + third.height()));

    // All texts empty: no rows, and the list keeps only the margin.
    page->setContent(11);
    EXPECT_EQ(titleModel()->rowCount(), 0);
    EXPECT_EQ(titles()->maximumHeight(), int(20.0 * s));
}

TEST_F(SubjectGroupPage, APageFilledBehindAnotherSizesItsTitlePanelToTheList)
{
    // As in the browser window: the page waits in a stack behind the shown page.
    QStackedWidget stack;
    QWidget front;
    stack.addWidget(&front);
    stack.addWidget(page.get());
    stack.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&stack));
    ASSERT_TRUE(page->isHidden());

    page->setContent(9);
    QApplication::processEvents();
    // The panel holds its caption strip above the list, which is limited to its three rows.
    TableWidgetUi2 *panel = page->tableUi();
    const QWidget *caption = panel->findChild<QWidget *>(QStringLiteral("widget_2"));
    ASSERT_NE(caption, nullptr);
    const int fitted = caption->sizeHint().height() + titles()->maximumHeight();
    ASSERT_LT(fitted, titles()->sizeHint().height());
    // The page holds the panel at exactly this height; the browser's least height follows.
    EXPECT_EQ(panel->sizeHint().height(), fitted);

    stack.removeWidget(page.get());
    page->setParent(nullptr);
}

TEST_F(SubjectGroupPage, AGroupWithoutSubtopicsHidesTheListNotItsPanel)
{
    page->initialize(5);
    showPage();
    page->setContent(5);
    ASSERT_FALSE(titles()->isHidden());

    page->setContent(7);
    EXPECT_TRUE(titles()->isHidden());
    EXPECT_TRUE(mapTable()->isHidden());
    EXPECT_FALSE(page->tableUi()->isHidden());
    EXPECT_EQ(page->tableUi()->label(), QStringLiteral("Unterthemen"));
    // The rows of the group before stay in the model.
    EXPECT_EQ(column(titleModel(), MyListModel::TextRole), (QStringList{"Gebirge", "Flüsse"}));

    page->setContent(9);
    EXPECT_FALSE(titles()->isHidden());
    EXPECT_FALSE(mapTable()->isHidden());
}

TEST_F(SubjectGroupPage, TheWheelCarriesThePageIntoAnotherGroup)
{
    page->initialize(5);
    showPage();
    ASSERT_EQ(selectedRows(groups()), QList<int>{0});

    // The wheel's front frame lies in group 5, strip row 1.
    page->filled.clear();
    emit page->scene()->signalFrontFrame(QStringLiteral("c1#5.3"));
    EXPECT_EQ(selectedRows(groups()), QList<int>{1});
    EXPECT_EQ(page->filled, QList<int>{5});
    EXPECT_EQ(column(titleModel(), MyListModel::TextRole), (QStringList{"Gebirge", "Flüsse"}));
    // The refill chose nothing; the subtopic of the frame is chosen by its text.
    EXPECT_EQ(selectedRows(titles()), QList<int>{1});

    // A frame of the same group only moves the title.
    emit page->scene()->signalFrontFrame(QStringLiteral("a3#5.1"));
    EXPECT_EQ(page->filled, QList<int>{5});
    EXPECT_EQ(selectedRows(titles()), QList<int>{0});

    // After a resize every list's mark sits on its chosen item again.
    const struct {
        const char *name;
        HighlightScrollBar *bar;
        QAbstractItemView *view;
    } lists[] = {
        {"strip", page->topTableBar(), groups()},
        {"titles", page->tableBar(), titles()},
        {"map table", page->ktWidgetBar(), mapTable()->table()},
        {"thumbnails", page->ktThumbsBar(), mapTable()->thumbs()},
    };
    for (const auto &l : lists) {
        ASSERT_NE(l.bar, nullptr) << l.name;
        l.bar->removeHighlights(0);
    }
    page->resize(1000, 700);
    for (const auto &l : lists) {
        SCOPED_TRACE(l.name);
        const QModelIndexList chosen = l.view->selectionModel()->selectedIndexes();
        ASSERT_FALSE(chosen.isEmpty());
        const QRect rect = l.view->visualRect(chosen.first());
        ASSERT_TRUE(rect.isValid());
        const QSet<int> marks = l.bar->overlay()->highlights.value(0);
        ASSERT_EQ(marks.size(), 1);
        // Nothing scrolled sideways: the mark is the item's column.
        EXPECT_EQ(*marks.begin(), rect.left() / rect.width());
    }
}

TEST_F(SubjectGroupPage, LookupsByEntryId)
{
    const struct {
        const char *id;
        int group;
        const char *title;
        QStringList maps;
        int row;
    } cases[] = {
        {"c1#5.3", 5, "Flüsse", {"c1"}, 1},
        {"b1#5.2", 5, "", {"b1"}, 1},
        {"s1#2.1", 2, "Kein Unterthema vorhanden", {"s1"}, 0},
        {"m1#9.1", 9, "Ozeane", {"x9", "m1"}, 3},
        {"q#7.1", 7, "Kein Unterthema vorhanden", {}, 2},
        {"s1", -1, "Kein Unterthema vorhanden", {}, -1},
        {"", -1, "Kein Unterthema vorhanden", {}, -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        const QString id = QString::fromLatin1(c.id);
        EXPECT_EQ(page->verzeichnisId(id), c.group);
        EXPECT_EQ(page->titel(id), QString::fromUtf8(c.title));
        EXPECT_EQ(page->idList(id), c.maps);
        EXPECT_EQ(page->rowfrom(c.group), c.row);
    }
    product->groups.sgOrderMap()->clear();
    EXPECT_EQ(page->rowfrom(5), -1);
}

TEST_F(SubjectGroupPage, SetListContentShowsTheSubtopicsMaps)
{
    page->initialize(5);
    showPage();
    KartenTitelWidget3 *table = mapTable();
    const struct {
        const char *id;
        QStringList maps;
        const char *group;
        const char *theme;
    } cases[] = {
        {"a2#5.1", {"a1", "a2", "a3"}, "Erde", "Gebirge"},
        // The placeholder subtopic text is not shown.
        {"s1#2.1", {"s1"}, "Staaten", ""},
        {"s1", {}, "", ""},
        {"q#9.2", {}, "", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        page->setListContent(QString::fromLatin1(c.id));
        EXPECT_EQ(column(table->titleModel(), MyListModel::IdRole), c.maps);
        EXPECT_EQ(table->verzeichnisText(), QString::fromUtf8(c.group));
        EXPECT_EQ(table->themaText(), QString::fromUtf8(c.theme));
    }
}

// The title table's heading names the group as the strip does (the subject-group table is
// read in the interface language); a group the table lacks keeps the catalogue's title.
TEST_F(SubjectGroupPage, HeadingNamesTheGroupAsTheStripDoes)
{
    product->groups.setSgInfo(5, QStringLiteral("The Earth"), QPixmap());
    page->initialize(5);
    showPage();
    KartenTitelWidget3 *table = mapTable();
    const struct {
        const char *id;
        const char *group;
    } cases[] = {{"a2#5.1", "The Earth"}, {"a1#11.1", "Ohne"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        page->setListContent(QString::fromLatin1(c.id));
        EXPECT_EQ(table->verzeichnisText(), QString::fromUtf8(c.group));
    }
    EXPECT_EQ(table->themaText(), QString());
    page->setListContent(QStringLiteral("a2#5.1"));
    EXPECT_EQ(table->themaText(), QStringLiteral("Gebirge"));
}

TEST_F(SubjectGroupPage, CaptionFollowsTheLanguage)
{
    ASSERT_TRUE(Application::setLanguage(QStringLiteral("en")));
    page->retranslateUi();
    EXPECT_EQ(page->tableUi()->label(), QStringLiteral("Subtopics"));
    ASSERT_TRUE(Application::setLanguage(QStringLiteral("de")));
    page->retranslateUi();
    EXPECT_EQ(page->tableUi()->label(), QStringLiteral("Unterthemen"));
}
