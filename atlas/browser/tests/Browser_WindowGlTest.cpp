// The map browser window over a small product in a main window: how it prepares its pages
// and opens on the map index, its page buttons, the refresh of the checked page, closing
// through the main window, maximising and showing again, the placement over the main
// window and its texts in both languages.
#include "BrowserPageFixture.h"
#include "BrowserWindowGeometry.h"
#include "Button.h"
#include "ItemViewRows.h"
#include "ListView.h"
#include "MapIndexFixture.h"
#include "MapListPage.h"
#include "MyListModel.h"
#include "MyUI.h"
#include "PageDoppelseiten2.h"
#include "PageFavoriten2.h"
#include "PageProdukte.h"
#include "PageSachgruppen2.h"
#include "PageSzenen2.h"
#include "PageVerlauf.h"
#include "PageVerzeichnis2.h"
#include "TableWidgetUi2.h"
#include "VLHomeWidget.h"
#include "VLPsdManager.h"
#include "VLResultWidget.h"
#include "VLSgInfo.h"
#include "VLSkinManager.h"
#include "VLUbersichtenWidget2.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>

namespace {

bool samePicture(const QPixmap &a, const QPixmap &b)
{
    return !a.isNull() && a.toImage() == b.toImage();
}

} // namespace

TEST(BrowserWindowGeometry, CentredOverTheMainWindow)
{
    const struct {
        QRect main;
        QRect window;
        std::optional<QRect> placed;
    } cases[] = {
        {QRect(0, 0, 1600, 900), QRect(10, 50, 300, 400), QRect(400, 50, 800, 400)},
        {QRect(100, 20, 1000, 700), QRect(0, 300, 50, 60), QRect(350, 300, 500, 60)},
        {QRect(), QRect(10, 50, 300, 400), std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(BrowserWindowGeometry::centredOverMain(c.main, c.window), c.placed);
}

TEST(BrowserWindowGeometry, KeptInsideTheFreeArea)
{
    // Under a 63-pixel top bar a 1024 x 768 screen leaves 705 pixels.
    const QRect free(0, 63, 1024, 705);
    const QSize minimum(973, 613);
    const struct {
        QRect placed;
        QRect kept;
    } cases[] = {
        // Fits: unchanged.
        {QRect(20, 70, 980, 650), QRect(20, 70, 980, 650)},
        // Taller than the free area: shortened to it, not pushed up over the top bar.
        {QRect(0, 63, 980, 754), QRect(0, 63, 980, 705)},
        {QRect(0, 0, 980, 754), QRect(0, 63, 980, 705)},
        // Half the main window's width is less than the content takes: widened to it and
        // moved left so that the right edge stays inside.
        {QRect(256, 63, 512, 700), QRect(51, 63, 973, 700)},
        // The free area is lower than the content's least height: the least height it is.
        {QRect(0, 200, 980, 700), QRect(0, 200, 980, 613)},
        // Wider than the free area: its left edge stays visible.
        {QRect(100, 63, 1100, 650), QRect(0, 63, 1100, 650)},
    };
    for (const auto &c : cases)
        EXPECT_EQ(BrowserWindowGeometry::keptInFreeArea(free, c.placed, minimum), c.kept);
}

TEST(BrowserWindowGeometry, MaximisedOnTheScreenOfTheCorner)
{
    const QList<QRect> screens{QRect(0, 0, 1600, 1000), QRect(1600, 0, 1280, 1024)};
    const QList<QRect> available{QRect(0, 30, 1600, 970), QRect(1600, 0, 1280, 990)};
    const QRect fallback(0, 30, 1600, 970);
    const struct {
        QPoint corner;
        QRect area;
    } cases[] = {
        {QPoint(10, 10), available.at(0)},
        {QPoint(1700, 500), available.at(1)},
        {QPoint(1600, 0), available.at(1)},
        // On no screen: the default screen's area.
        {QPoint(-400, -300), fallback},
        {QPoint(5000, 10), fallback},
    };
    for (const auto &c : cases)
        EXPECT_EQ(BrowserWindowGeometry::maximisedArea(c.corner, screens, available, fallback), c.area);
}

class BrowserWindow : public BrowserInMainWindowTest<MapIndexProduct>
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(BrowserInMainWindowTest::SetUp());
        window->setGeometry(100, 50, 1600, 900);
        browser = window->ubersichtenWidget();
        browser->setMapManager(&product->catalogue.maps);
    }
    void TearDown() override
    {
        BrowserInMainWindowTest::TearDown();
    }

    QWidget *currentPage() const { return browser->currentPage(); }
    QAbstractButton *button(int id) const { return browser->buttonGroup()->button(id); }
    QAbstractButton *mainButton(int id) const { return window->topBarButtonGroup()->button(id); }

    VLUbersichtenWidget2 *browser = nullptr;
};

TEST_F(BrowserWindow, IsAFloatingWindowOfItsOwnName)
{
    EXPECT_EQ(browser->objectName(), QStringLiteral("kartenbrowserwidget2"));
    EXPECT_EQ(browser->parentWidget(), window.get());
    EXPECT_FALSE(browser->plainVisibility);
    EXPECT_TRUE(browser->fullGeometry);
    EXPECT_TRUE(browser->keepPosition);
    EXPECT_TRUE(browser->centreWhenUnplaced);
    EXPECT_FALSE(browser->raiseOnPress);
    EXPECT_NE(browser->sizeGrip, nullptr);
    EXPECT_TRUE(browser->buttonGroup()->exclusive());
    // Before the first initialize the scenes page is shown.
    EXPECT_EQ(currentPage()->objectName(), QStringLiteral("pageSzenen"));
    const QStringList pages{"pageProdukte", "pageKartenVerzeichnis", "pageDoppelseiten", "pageSachgruppen",
                            "pageSzenen",   "pageFavoriten",         "pageVerlauf"};
    for (int id = 0; id < pages.size(); ++id)
        EXPECT_EQ(browser->page(id)->objectName(), pages.at(id));
    EXPECT_EQ(browser->page(7), nullptr);
    EXPECT_EQ(browser->page(-1), nullptr);
}

TEST_F(BrowserWindow, InitializeOpensTheIndexOnItsFirstCategory)
{
    QSignalSpy scenes(browser->pageSzenen(), &PageSzenen2::signalContentShown);
    browser->initialize(1);

    EXPECT_EQ(currentPage(), browser->pageVerzeichnis());
    EXPECT_TRUE(button(1)->isChecked());
    PageVerzeichnis2 *index = browser->pageVerzeichnis();
    EXPECT_EQ(selectedRows(index->topTable()), QList<int>{0});
    // Strip row 0 is category 2, whose only subtopic is title row 3.
    EXPECT_EQ(selectedRows(index->table()), QList<int>{3});
    EXPECT_EQ(index->coverFlowIds().size(), 7);
    // Every other page was prepared too.
    // No product list handed in: an empty row.
    EXPECT_TRUE(browser->pageProdukte()->produktIds().isEmpty());
    EXPECT_EQ(scenes.count(), 1);
    EXPECT_EQ(browser->pageSzenen()->checkedFolder(), 0);
    // No subject groups: no "Themen" button, the page untouched.
    EXPECT_TRUE(button(3)->isHidden());
    EXPECT_EQ(browser->pageSachgruppen()->topTable()->model(), nullptr);
}

TEST_F(BrowserWindow, SubjectGroupsShowTheirButtonAndTheFirstGroupOfTheFile)
{
    VLSgInfo groups;
    groups.setSgInfo(7, QStringLiteral("Die Erde"), QPixmap());
    groups.setSgInfo(3, QStringLiteral("Deutschland"), QPixmap());
    groups.sgOrderMap()->insert(1, 7);
    groups.sgOrderMap()->insert(2, 3);
    groups.markUsed(7);
    groups.markUsed(3);
    // The page takes the running product's table with the catalogue.
    browser->pageSachgruppen()->setSgInfo(&groups);
    browser->initialize(1);
    EXPECT_FALSE(button(3)->isHidden());
    // The strip lists the groups in the file's order and opens on the first.
    QListView *strip = browser->pageSachgruppen()->topTable();
    ASSERT_NE(strip->model(), nullptr);
    EXPECT_EQ(strip->model()->rowCount(), 2);
    EXPECT_EQ(selectedRows(strip), QList<int>{0});
    EXPECT_EQ(strip->model()->index(0, 0).data(Qt::UserRole + 1).toInt(), 7);

    // Without them again, the button goes.
    browser->pageSachgruppen()->setSgInfo(nullptr);
    browser->initialize(1);
    EXPECT_TRUE(button(3)->isHidden());
}

TEST_F(BrowserWindow, AnIdWithoutButtonLeavesTheCurrentPage)
{
    for (int id : {-1, 7, 42}) {
        browser->initialize(id);
        EXPECT_EQ(currentPage()->objectName(), QStringLiteral("pageSzenen"));
    }
    browser->initialize(1);
    browser->initialize(9);
    EXPECT_EQ(currentPage(), browser->pageVerzeichnis());
}

TEST_F(BrowserWindow, EachButtonShowsItsPage)
{
    browser->initialize(1);
    for (int id : {0, 2, 3, 4, 5, 6, 1}) {
        SCOPED_TRACE(id);
        button(id)->click();
        EXPECT_TRUE(button(id)->isChecked());
        EXPECT_EQ(currentPage(), browser->page(id));
    }
    // Ids without page are ignored.
    browser->slotTopBarButtonClicked(12);
    EXPECT_EQ(currentPage(), browser->page(1));
}

TEST_F(BrowserWindow, CheckedButtonsRefreshTheirPageOnly)
{
    browser->initialize(1);
    QSignalSpy scenes(browser->pageSzenen(), &PageSzenen2::signalContentShown);
    // Each fill of a title list ends with its model's layout announcement.
    QSignalSpy favourites(browser->pageFavoriten()->tableUi()->model(), &QAbstractItemModel::layoutChanged);
    QSignalSpy history(browser->pageVerlauf()->tableUi()->model(), &QAbstractItemModel::layoutChanged);
    const struct {
        int button;
        int scenes;
        int favourites;
        int history;
    } cases[] = {
        {4, 1, 0, 0},
        {5, 0, 1, 0},
        {6, 0, 0, 1},
        {1, 0, 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.button);
        button(c.button)->setChecked(true);
        scenes.clear();
        favourites.clear();
        history.clear();
        browser->checkCheckedButtons();
        EXPECT_EQ(scenes.count(), c.scenes);
        EXPECT_EQ(favourites.count(), c.favourites);
        EXPECT_EQ(history.count(), c.history);
    }
    // The scenes page shows its checked folder again.
    button(4)->setChecked(true);
    scenes.clear();
    browser->checkCheckedButtons();
    ASSERT_EQ(scenes.count(), 1);
    EXPECT_EQ(scenes.first().first().toInt(), 0);
}

TEST_F(BrowserWindow, ClosingReleasesTheBrowserButtonAndReturnsToTheMap)
{
    browser->initialize(1);
    const struct {
        const char *how;
        std::function<void()> close;
    } cases[] = {
        {"close button", [this] { browser->closeButton()->click(); }},
        {"Esc", [this] { QTest::keyClick(browser, Qt::Key_Escape); }},
        {"Ctrl+W", [this] { QTest::keyClick(browser, Qt::Key_W, Qt::ControlModifier); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.how);
        mainButton(2)->setChecked(false);
        mainButton(1)->setChecked(true);
        ASSERT_TRUE(browser->isVisible());
        QApplication::setActiveWindow(browser);
        ASSERT_TRUE(QTest::qWaitFor([this] { return browser->isActiveWindow(); }, 10000));
        c.close();
        EXPECT_FALSE(browser->isVisible());
        EXPECT_FALSE(mainButton(1)->isChecked());
        // Nothing else open: the map page's button was pressed.
        EXPECT_TRUE(mainButton(2)->isChecked());
    }

    // With the search window open the map page is not chosen.
    mainButton(2)->setChecked(false);
    window->vlResultWidget()->setVisible(true);
    mainButton(1)->setChecked(true);
    browser->schliessen();
    EXPECT_FALSE(browser->isVisible());
    EXPECT_FALSE(mainButton(2)->isChecked());
}

TEST_F(BrowserWindow, ShowingAgainReturnsFromMaximised)
{
    VLPsdManager *images = MyUI::productImages();
    Button *minMax = browser->minMaxButton();
    EXPECT_TRUE(samePicture(minMax->pixmap, images->pixmapFromName(QStringLiteral("maximieren"))));
    EXPECT_EQ(minMax->toolTip(), QStringLiteral("Vergrößern"));

    browser->zeige();
    browser->setGeometry(200, 150, 700, 500);
    const QRect normal = browser->geometry();
    minMax->click();
    ASSERT_TRUE(minMax->isChecked());
    EXPECT_TRUE(samePicture(minMax->pixmap, images->pixmapFromName(QStringLiteral("minimieren"))));
    EXPECT_EQ(minMax->toolTip(), QStringLiteral("Verkleinern"));
    EXPECT_EQ(browser->normalGeometry(), normal);
    EXPECT_EQ(browser->geometry(), QGuiApplication::screenAt(normal.topLeft())->availableGeometry());

    browser->hide();
    browser->zeige();
    EXPECT_TRUE(browser->isVisible());
    EXPECT_FALSE(minMax->isChecked());
    EXPECT_EQ(browser->geometry(), normal);
    EXPECT_TRUE(samePicture(minMax->pixmap, images->pixmapFromName(QStringLiteral("maximieren"))));
    EXPECT_EQ(minMax->toolTip(), QStringLiteral("Vergrößern"));
}

TEST_F(BrowserWindow, MaximisingOffEveryScreenFillsTheDefaultScreen)
{
    browser->zeige();
    browser->setGeometry(-5000, -5000, 400, 300);
    browser->minMaxButton()->click();
    EXPECT_EQ(browser->geometry(), QGuiApplication::primaryScreen()->availableGeometry());
}

TEST_F(BrowserWindow, ZeigeRaisesOnlyWhileTheHomePanelIsHidden)
{
    // No home panel made yet, then made but hidden, then shown.
    EXPECT_TRUE(browser->raisesWhenShown());
    VLHomeWidget *home = window->homeWidget();
    home->hide();
    EXPECT_TRUE(browser->raisesWhenShown());
    home->show();
    EXPECT_FALSE(browser->raisesWhenShown());
}

TEST_F(BrowserWindow, ZeigeInFrontTakesTheKeysSoEscClosesIt)
{
    // As a window manager that leaves the focus where it is when a tool window appears.
    browser->setAttribute(Qt::WA_ShowWithoutActivating);
    browser->hide();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([this] { return window->isActiveWindow(); }, 10000));
    mainButton(1)->setChecked(true);
    ASSERT_TRUE(browser->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([this] { return browser->isActiveWindow(); }, 10000));
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : browser, Qt::Key_Escape);
    EXPECT_FALSE(browser->isVisible());
    EXPECT_FALSE(mainButton(1)->isChecked());
    EXPECT_TRUE(window->isVisible());
}

TEST_F(BrowserWindow, AnUnplacedWindowCoversTheMiddleHalfOfTheMainWindow)
{
    window->setGeometry(0, 0, 1600, 900);
    // The window's own height, as far as its content lets it shrink, but at least the height
    // its filled pages ask for: the window was sized before they were filled.
    for (int own : {400, 900}) {
        browser->setGeometry(10, 50, 300, own);
        const int height = std::max(browser->height(), browser->sizeHint().height());
        browser->centerToParent();
        const QRect main = browser->mainRect();
        EXPECT_EQ(browser->geometry(), QRect(main.left() + main.width() / 4, 50, main.width() / 2, height)) << own;
    }
}

TEST_F(BrowserWindow, AnUnplacedWindowLeavesTheTopBarFree)
{
    window->setGeometry(0, 0, 1600, 900);
    const int bar = browser->mainHeaderHeight();
    ASSERT_GT(bar, 0);
    for (int top : {0, bar - 1}) {
        browser->setGeometry(10, top, 300, 400);
        browser->centerToParent();
        EXPECT_EQ(browser->y(), browser->mainRect().top() + bar) << top;
    }
}

TEST_F(BrowserWindow, AnUnplacedWindowStaysBelowTheTopBarAndOnTheScreen)
{
    browser->initialize(1);
    const QSize least = browser->minimumSizeHint();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // A main window as high as the screen and not twice as wide as the browser's content.
    window->setGeometry(screen.left(), screen.top(), least.width() + 100, screen.height());
    const QRect main = browser->mainRect();
    const int bar = browser->mainHeaderHeight();
    ASSERT_LT(least.height(), screen.bottom() - main.top() - bar);
    ASSERT_GT(least.width(), main.width() / 2);
    // Out of its size hint taller than the free area, as on a screen 768 pixels high.
    browser->setGeometry(10, 0, 300, screen.height());
    browser->centerToParent();
    EXPECT_EQ(browser->y(), main.top() + bar);
    EXPECT_EQ(browser->geometry().bottom(), screen.bottom());
    EXPECT_EQ(browser->width(), least.width());
    EXPECT_EQ(browser->geometry().right(), main.right());
}

TEST_F(BrowserWindow, WithoutSubjectGroupsTheUnfilledPageSetsNoHeight)
{
    // The small product has no subject groups, so their page is never filled nor shown. The
    // browser is at least as high as its page stack: the empty page, whose title list kept the
    // list's default height, made the stack taller than every shown page, and the browser
    // taller than a 768-pixel screen.
    browser->initialize(1);
    ASSERT_TRUE(button(3)->isHidden());
    int tallest = 0;
    for (int id : {0, 1, 2, 4, 5, 6})
        tallest = std::max(tallest, browser->page(id)->minimumSizeHint().height());
    ASSERT_GT(browser->pageSachgruppen()->minimumSizeHint().height(), tallest);

    window->show();
    browser->zeige();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(browser));
    QApplication::processEvents();
    const QWidget *stack = currentPage()->parentWidget();
    ASSERT_NE(qobject_cast<const QStackedWidget *>(stack), nullptr);
    EXPECT_EQ(stack->minimumSizeHint().height(), tallest);

    // A product with groups fills the page, and it counts again.
    VLSgInfo groups;
    groups.setSgInfo(7, QStringLiteral("Die Erde"), QPixmap());
    groups.sgOrderMap()->insert(1, 7);
    groups.markUsed(7);
    browser->pageSachgruppen()->setSgInfo(&groups);
    browser->initialize(1);
    QApplication::processEvents();
    EXPECT_GE(stack->minimumSizeHint().height(), browser->pageSachgruppen()->minimumSizeHint().height());
    browser->pageSachgruppen()->setSgInfo(nullptr);
}

TEST_F(BrowserWindow, TextsFollowTheLanguage)
{
    browser->initialize(1);
    Button *minMax = browser->minMaxButton();
    browser->zeige();
    minMax->click();
    ASSERT_TRUE(minMax->isChecked());
    const struct {
        const char *language;
        QStringList buttons;
        const char *caption;
        const char *maximised;
        const char *normal;
    } cases[] = {
        {"en", {"Atlases", "Maps", "Pages", "Topics", "Scenes", "Favourites", "History"}, "Title", "Minimize",
         "Maximize"},
        {"de", {"Atlanten", "Karten", "Doppelseiten", "Themen", "Szenen", "Favoriten", "Verlauf"}, "Titel",
         "Verkleinern", "Vergrößern"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.language);
        ASSERT_TRUE(Application::setLanguage(QString::fromLatin1(c.language)));
        minMax->setChecked(true);
        browser->retranslateUi();
        for (int id = 0; id < c.buttons.size(); ++id)
            EXPECT_EQ(button(id)->text(), c.buttons.at(id));
        EXPECT_EQ(browser->pageVerzeichnis()->tableUi()->label(), QString::fromUtf8(c.caption));
        EXPECT_EQ(minMax->toolTip(), QString::fromUtf8(c.maximised));
        minMax->click();
        EXPECT_EQ(minMax->toolTip(), QString::fromUtf8(c.normal));
    }
}

TEST_F(BrowserWindow, LanguageSwitchKeepsThePageCaptions)
{
    // The switch as the options page makes it: only the language-change events retranslate.
    browser->initialize(1);
    browser->zeige();
    for (const auto &c : { std::make_pair("de", "Titel"), std::make_pair("en", "Title"), std::make_pair("de", "Titel") }) {
        SCOPED_TRACE(c.first);
        ASSERT_TRUE(Application::setLanguage(QString::fromLatin1(c.first)));
        QCoreApplication::processEvents();
        EXPECT_EQ(browser->pageVerzeichnis()->tableUi()->label(), QString::fromLatin1(c.second));
    }
}
