// The search line: page numbers open the atlas page in the map browser's double-page view,
// other texts go to the search window; the padding of the number and the first match.
#include "BoxAnswerer.h"
#include "CfScene.h"
#include "PageDoppelseiten2.h"
#include "PageLookup.h"
#include "PanelTestServices.h"
#include "SeitenInfo.h"
#include "VLHomeWidget.h"
#include "VLMapManager.h"
#include "ResultView2.h"
#include "VLResultWidget.h"
#include "VLSkinManager.h"
#include "VLSzeneInputWidget.h"
#include "VLUbersichtenWidget2.h"
#include "ViewsWidgetUi2.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

const QString kAtlas = QStringLiteral("570310");

// Gives 1000 ids with the page number padded to three digits, so page 7 is 570310_007_00_00.
QStringList pageIds()
{
    QStringList ids;
    for (int page = 0; page <= 999; ++page)
        ids << QStringLiteral("570310_%1_00_00").arg(page, 3, 10, QLatin1Char('0'));
    return ids;
}

TEST(PageLookupTable, NumbersArePaddedAsTypedAndFoundInOrder)
{
    // The zeros depend on the value, not on the length of the text: a number below 10 gets two,
    // one below 100 gets one. "07" therefore becomes "0007", which no id contains, and "-3"
    // becomes "00-3". "99999999999" does not fit into an int and so counts as text, like "12a".
    const struct {
        QString text;
        QString padded;
        QString found;
    } cases[] = {
        { QStringLiteral("7"), QStringLiteral("007"), QStringLiteral("570310_007_00_00") },
        { QStringLiteral("42"), QStringLiteral("042"), QStringLiteral("570310_042_00_00") },
        { QStringLiteral("123"), QStringLiteral("123"), QStringLiteral("570310_123_00_00") },
        { QStringLiteral("12"), QStringLiteral("012"), QStringLiteral("570310_012_00_00") },
        { QStringLiteral("07"), QStringLiteral("0007"), QString() },
        { QStringLiteral("007"), QStringLiteral("00007"), QString() },
        { QStringLiteral("0"), QStringLiteral("000"), QStringLiteral("570310_000_00_00") },
        { QStringLiteral("-3"), QStringLiteral("00-3"), QString() },
        { QStringLiteral("12a"), QString(), QString() },
        { QStringLiteral("99999999999"), QString(), QString() },
        { QString(), QString(), QString() },
    };
    const QStringList ids = pageIds();
    for (const auto &c : cases) {
        EXPECT_EQ(PageLookup::isPageNumber(c.text), !c.padded.isEmpty()) << c.text.toStdString();
        EXPECT_EQ(PageLookup::padded(c.text), c.padded) << c.text.toStdString();
        EXPECT_EQ(PageLookup::find(ids, kAtlas, c.text), c.found) << c.text.toStdString();
    }
}

TEST(PageLookupTable, FirstIdContainingTheNumberAnywhereWins)
{
    // The atlas id itself holds "031": only the rest of each id counts.
    const QStringList pages = { QStringLiteral("570310_001_00_00"), QStringLiteral("570310_031_00_00") };
    EXPECT_EQ(PageLookup::find(pages, kAtlas, QStringLiteral("31")), QStringLiteral("570310_031_00_00"));
    // A match outside the page-number field wins when it comes first.
    const QStringList ids = { QStringLiteral("570310_002_012"), QStringLiteral("570310_012_00_00") };
    // "12" is padded to "012", which the first id holds in its last field.
    EXPECT_EQ(PageLookup::find(ids, kAtlas, QStringLiteral("12")), QStringLiteral("570310_002_012"));
}

// A main window whose map browser knows 1000 pages, with a separate ViewsWidgetUi2 lent to the
// double-page page. The window owns the browser, so the raw pointer and page() are valid only
// until TearDown resets the window.
class SearchLine : public testing::Test
{
protected:
    void SetUp() override
    {
        for (const QString &id : pageIds()) {
            auto *info = new SeitenInfo;
            info->id = id;
            info->titel = id;
            // These ids are what a typed page number is looked up in; "42" leads to
            // 570310_042_00_00.
            catalogue.tables().seitenInfos.insert(id, info);
        }
        services.atlasId = kAtlas;
        window = std::make_unique<VLSkinManager>(nullptr, nullptr);
        window->setMapManager(&catalogue);
        window->setGeometry(0, 0, 1200, 800);
        window->show();
        browser = window->ubersichtenWidget();
        browser->setMapManager(&catalogue);
        // The least double-page page gets its view area from here.
        views = std::make_unique<ViewsWidgetUi2>();
        views->setMapManager(&catalogue);
        views->addPreview();
        page()->useViews(views.get(), views->mCfScene);
    }
    void TearDown() override
    {
        // Detaches the views while the page still exists, since the page is destroyed with the
        // window and must not keep pointers to views that go next.
        page()->useViews(nullptr, nullptr);
        window.reset();
        views.reset();
    }
    PageDoppelseiten2 *page() const { return browser->pageDoppelseiten(); }

    PanelTestServices services;
    VLMapManager catalogue;
    std::unique_ptr<VLSkinManager> window;
    std::unique_ptr<ViewsWidgetUi2> views;
    VLUbersichtenWidget2 *browser = nullptr;
};

TEST_F(SearchLine, FoundPageTurnsTheDoublePageViewToIt)
{
    // Views 2 and 3 are kept as they are; from 0 and 1 the page lookup switches to 3.
    const struct {
        int viewBefore;
        int viewAfter;
    } cases[] = { { 1, 3 }, { 0, 3 }, { 2, 2 }, { 3, 3 } };
    for (const auto &c : cases) {
        views->showViewSelection(c.viewBefore);
        ASSERT_EQ(views->view(), c.viewBefore);
        // Both signals write into one list, which shows their order as well: the frame comes to
        // the front before its map view changes.
        QStringList order;
        QObject::connect(views->mCfScene, &CfScene::signalFrontFrame, window.get(),
                         [&order](const QString &id) { order << QStringLiteral("front ") + id; });
        QObject::connect(views->mCfScene, &CfScene::signalChangeMapView, window.get(),
                         [&order](const QString &id) { order << QStringLiteral("change ") + id; });
        // No answers are prepared because no box may appear.
        BoxAnswerer answers({});
        EXPECT_EQ(window->showDoppelseite(QStringLiteral("42")), QStringLiteral("570310_042_00_00"));
        EXPECT_TRUE(browser->buttonGroup()->button(2)->isChecked());
        EXPECT_EQ(views->view(), c.viewAfter) << c.viewBefore;
        EXPECT_EQ(order, QStringList({ QStringLiteral("front 570310_042_00_00"), QStringLiteral("change 570310_042_00_00") }));
        EXPECT_TRUE(answers.texts.isEmpty());
        // The lambdas refer to this round's list, so they must be gone before the next round emits
        // the signals again.
        QObject::disconnect(views->mCfScene, nullptr, window.get(), nullptr);
    }
}

TEST_F(SearchLine, MissingPageAndEmptyTextGiveTheirMessage)
{
    // A number without a page is reported as typed, "-3" or "07", not in its padded form. It must
    // not fall through to the text search, so the search window stays hidden and without a term.
    const struct {
        QString text;
        QString message;
    } cases[] = {
        { QStringLiteral("-3"), QStringLiteral("Die Seite -3 ist nicht vorhanden.") },
        { QStringLiteral("07"), QStringLiteral("Die Seite 07 ist nicht vorhanden.") },
        { QString(), QStringLiteral("Bitte geben Sie einen Suchbegriff oder eine Seitenzahl ein.") },
    };
    for (const auto &c : cases) {
        BoxAnswerer answers({ QMessageBox::Ok });
        window->suchen(c.text);
        ASSERT_EQ(answers.texts.size(), 1) << c.text.toStdString();
        EXPECT_EQ(answers.titles.first(), QStringLiteral("Information"));
        EXPECT_EQ(answers.texts.first(), c.message);
        EXPECT_FALSE(window->vlResultWidget()->isVisible());
        EXPECT_TRUE(window->vlResultWidget()->searchTerm().isEmpty());
    }
}

TEST_F(SearchLine, PageNumberResetsAnOpenSearchWindowAndShowsTheBrowser)
{
    VLResultWidget *results = window->vlResultWidget();
    results->sucheNach(QStringLiteral("Berlin"));
    // A remembered key that the page jump has to clear, while the search term itself is kept.
    results->resultView(2)->setLastSearchKey(QStringLiteral("Berlin"));
    results->show();
    BoxAnswerer answers({});
    window->suchen(QStringLiteral("7"));
    EXPECT_TRUE(results->isVisible());
    // The search of the map shown runs again next time; the text stays.
    EXPECT_TRUE(results->resultView(2)->lastSearchKey().isEmpty());
    EXPECT_EQ(results->searchTerm(), QStringLiteral("Berlin"));
    EXPECT_TRUE(browser->isVisible());
    EXPECT_TRUE(answers.texts.isEmpty());
}

TEST_F(SearchLine, SearchTermsGoToTheSearchWindow)
{
    for (const QString &term : { QStringLiteral("12a"), QStringLiteral("99999999999"), QStringLiteral("Rom") }) {
        // Both panels are shown first, so that their being hidden afterwards is the work of the
        // search.
        window->homeWidget()->zeige();
        browser->zeige();
        BoxAnswerer answers({});
        window->suchen(term);
        EXPECT_EQ(window->vlResultWidget()->searchTerm(), term);
        EXPECT_TRUE(window->vlResultWidget()->isVisible());
        EXPECT_FALSE(window->homeWidget()->isVisible());
        EXPECT_FALSE(browser->isVisible());
        EXPECT_TRUE(answers.texts.isEmpty());
        // Hidden again so that the next term has to open the window by itself.
        window->vlResultWidget()->hide();
    }
}

TEST_F(SearchLine, WindowsOpenedFromTheTopBarTakeTheKeys)
{
    // The panels are fetched before anything is opened, so each case can first hide its panel and
    // then watch it appear.
    const struct
    {
        const char *what;
        QWidget *panel;
        std::function<void()> open;
    } cases[] = {
        {"search window", window->vlResultWidget(), [this] { window->suchen(QStringLiteral("Rom")); }},
        {"home panel", window->homeWidget(), [this] { window->topBarButtonGroup()->button(0)->setChecked(true); }},
        {"scene dialog from the map toolbar", window->vlSzenenInputWidget(), [this] { window->slotToolbarClicked(1); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // As a window manager that leaves the focus where it is when a tool window appears.
        c.panel->setAttribute(Qt::WA_ShowWithoutActivating);
        c.panel->hide();
        window->activateWindow();
        // Activation arrives through the event loop, so it is waited for. The main window must
        // hold it first; otherwise the panel could be active without open() having done anything.
        ASSERT_TRUE(QTest::qWaitFor([this] { return window->isActiveWindow(); }, 10000));
        BoxAnswerer answers({});
        c.open();
        ASSERT_TRUE(QTest::qWaitFor([&c] { return c.panel->isActiveWindow(); }, 10000));
        // Esc closes the window, as its own key, and asks nothing.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : c.panel, Qt::Key_Escape);
        EXPECT_FALSE(c.panel->isVisible());
        // Esc must stop at the panel and not close the main window behind it.
        EXPECT_TRUE(window->isVisible());
        EXPECT_TRUE(answers.texts.isEmpty());
    }
}

} // namespace
