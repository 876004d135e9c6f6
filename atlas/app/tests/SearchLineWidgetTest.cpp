/*
 * Checks a search line put together from an inner line edit, a clear button and a search button.
 * The fixture shows a real widget, finds the two buttons among its children and sends keys and
 * mouse events to them; the tests then read visibility, geometry, signals, menu and painted
 * pixels. Scale and language are shared state: widgets are built under the scale in force at that
 * moment, and a test that switches the language has to call retranslateUi to update a line that
 * already exists.
 */
#include "Application.h"
#include "ClearButton.h"
#include "MouseEvents.h"
#include "SearchButton.h"
#include "SearchLineEdit.h"
#include "TestServices.h"
#include "VelmoraResources.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// The members are public because the step lambdas reach them through a SearchLineTest reference;
// the test class derived from it could not use protected members that way.
class SearchLineTest : public testing::Test
{
public:
    static void SetUpTestSuite()
    {
        initVelmoraResources();
        Application::setLanguage(QStringLiteral("de"));
    }

    void SetUp() override
    {
        loadKnownColours();
        line = std::make_unique<SearchLineEdit>();
        line->setGeometry(60, 60, 240, 30);
        line->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(line.get()));
        // The buttons belong to the line, so these pointers are good for as long as it lives, and
        // each SetUp fetches them from the new line.
        clear = line->findChild<ClearButton *>();
        search = line->findChild<SearchButton *>();
        ASSERT_NE(clear, nullptr);
        ASSERT_NE(search, nullptr);
    }

    // The language is put back here and not in the test, so it is restored after a failed
    // assertion as well.
    void TearDown() override { Application::setLanguage(QStringLiteral("de")); }

    // Declared before the line, so the services are still there while the line is destroyed.
    TestServices services{1.0};
    std::unique_ptr<SearchLineEdit> line;
    ClearButton *clear = nullptr;
    SearchButton *search = nullptr;
};

TEST_F(SearchLineTest, ClearButtonFollowsTheText)
{
    struct Step {
        const char *what;
        std::function<void(SearchLineTest &)> act;
        bool clearShown;
        QString text;
    };
    // The steps share one line and build on each other: Backspace needs the "a" typed before it,
    // and the click needs "Rom", so their order matters.
    const Step steps[] = {
        {"new", [](SearchLineTest &) {}, false, ""},
        {"type a", [](SearchLineTest &t) { QTest::keyClicks(t.line.get(), "a"); }, true, "a"},
        {"delete it", [](SearchLineTest &t) { QTest::keyClick(t.line.get(), Qt::Key_Backspace); }, false, ""},
        {"type Rom", [](SearchLineTest &t) { QTest::keyClicks(t.line.get(), "Rom"); }, true, "Rom"},
        {"click clear",
         [](SearchLineTest &t) { QTest::mouseClick(t.clear, Qt::LeftButton, {}, t.clear->rect().center()); }, false,
         ""},
    };
    QSignalSpy changes(line.get(), &SearchLineExtEdit::textChanged);
    for (const Step &step : steps) {
        // One step may send several signals, as typing "Rom" does with three; the last one must
        // carry the final text. A step without a signal has to be "new", the one that changes
        // nothing.
        const int changesBefore = changes.count();
        step.act(*this);
        EXPECT_EQ(clear->isVisible(), step.clearShown) << step.what;
        EXPECT_EQ(line->lineEdit()->text(), step.text) << step.what;
        // The search line repeats every change of its inner edit.
        if (changes.count() > changesBefore)
            EXPECT_EQ(changes.last().at(0).toString(), step.text) << step.what;
        else
            EXPECT_STREQ(step.what, "new");
    }
}

TEST_F(SearchLineTest, SearchButtonWithoutMenuActsLikeReturn)
{
    // The click has to arrive as returnPressed of the inner edit, so code waiting for the Return
    // key also hears the button.
    QSignalSpy returns(line->lineEdit(), &QLineEdit::returnPressed);
    QTest::mouseClick(search, Qt::LeftButton, {}, search->rect().center());
    EXPECT_EQ(returns.count(), 1);
}

TEST_F(SearchLineTest, SearchButtonMenuOpensBelowTheLineAndTheSearchFollows)
{
    QMenu *menu = line->menu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->parent(), search);
    menu->addAction("Alle Orte");
    QSignalSpy returns(line->lineEdit(), &QLineEdit::returnPressed);

    QPoint shownAt;
    int returnsWhileOpen = -1;
    QTimer closer;
    closer.setInterval(10);
    // The press does not come back while the menu is open, so the menu is examined and closed from
    // a timer that runs inside the menu's own loop.
    QObject::connect(&closer, &QTimer::timeout, [&] {
        // The timer may fire before the menu is up; it then keeps polling until the menu is the
        // active popup.
        if (QApplication::activePopupWidget() != menu)
            return;
        shownAt = menu->pos();
        // The count is taken before the close, which shows that the search waits for the menu and
        // does not start along with it.
        returnsWhileOpen = returns.count();
        menu->close();
        closer.stop();
    });
    closer.start();
    QTest::mousePress(search, Qt::LeftButton, {}, search->rect().center());
    QTest::mouseRelease(search, Qt::LeftButton, {}, search->rect().center());

    const QPoint corner = line->mapToGlobal(QPoint(0, line->height()));
    // The button is as high as the line, so with a height of 30 the menu opens 15 pixels in from
    // the line's left edge, directly under it.
    EXPECT_EQ(shownAt, QPoint(corner.x() + search->height() / 2, corner.y()));
    EXPECT_EQ(returnsWhileOpen, 0);
    EXPECT_EQ(returns.count(), 1);

    // A right press only searches.
    closer.start();
    MouseEvents::press(search, search->rect().center(), Qt::RightButton);
    EXPECT_EQ(returns.count(), 1);
    // The timer stops itself once it has seen the menu, so a timer that is still active means no
    // menu was open.
    EXPECT_TRUE(closer.isActive());
}

TEST_F(SearchLineTest, ReplacedMenuIsDeletedLater)
{
    // QPointer turns null when the object is deleted, so the deletion can be observed without
    // touching freed memory.
    QPointer<QMenu> first = new QMenu;
    auto *second = new QMenu;
    line->setMenu(first);
    line->setMenu(first); // the same menu again stays
    // Deferred deletes wait for the event loop; flushing them here would expose a menu that was
    // wrongly scheduled for deletion when it was set again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(first.isNull());
    line->setMenu(second);
    EXPECT_EQ(line->menu(), second);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    // Setting null lets go of the second menu too, and the flush carries out a pending deletion
    // before the test ends.
    line->setMenu(nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(SearchLineTest, RoundedBackgroundIsHalfTransparentWhileDisabled)
{
    for (const bool enabled : {true, false}) {
        line->setEnabled(enabled);
        QImage image(line->size(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        // DrawChildren leaves out the window background. Together with the transparent fill, the
        // alpha values then come from what the line itself painted.
        line->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        // Inside the rounded rectangle, where the hidden clear button would be.
        const QColor inside = image.pixelColor(line->width() - 12, line->height() / 2);
        // 128 is half of 255, rounded up.
        EXPECT_EQ(inside.alpha(), enabled ? 255 : 128) << enabled;
        // Blending at half opacity can round a channel by one, hence the tolerance.
        EXPECT_NEAR(inside.green(), 60, 1) << enabled;
        EXPECT_NEAR(inside.blue(), 115, 1) << enabled;
        // The corners are round.
        EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0) << enabled;
    }
}

TEST_F(SearchLineTest, ClearButtonStyleAndSearchButtonSizeFollowTheScale)
{
    struct Case {
        double scale;
        QString styleSheet;
        int searchButtonWidth; // the magnifier 13 pixels wide at scale 1, plus 8
    };
    // The width is cut to whole pixels before the 8 are added: 13 * 1.5 = 19.5 gives 19 + 8 = 27.
    // The padding keeps its fraction, 3 * 1.5 = 4.5.
    const Case cases[] = {
        {1.0, "border: none; padding-right: 3px;", 21},
        {1.5, "border: none; padding-right: 4.5px;", 27},
        {2.0, "border: none; padding-right: 6px;", 34},
    };
    for (const Case &c : cases) {
        // The scale has to be set before the widgets are made; the fixture's line was built at 1.0
        // and is not used here.
        services.setScale(c.scale);
        ClearButton button;
        EXPECT_EQ(button.styleSheet(), c.styleSheet) << c.scale;
        EXPECT_FALSE(button.isVisibleTo(nullptr));
        EXPECT_EQ(button.focusPolicy(), Qt::NoFocus);
        EXPECT_FALSE(button.icon().isNull());
        SearchLineEdit scaled;
        scaled.resize(200, 40);
        scaled.show(); // the pending resize reaches the widget
        EXPECT_EQ(scaled.findChild<SearchButton *>()->size(), QSize(c.searchButtonWidth, 40)) << c.scale;
    }
}

TEST_F(SearchLineTest, PartsAreLaidOutOnResize)
{
    // Both sizes differ from the fixture's 240 by 30 and from each other, so each resize really
    // triggers a new layout.
    for (const QSize size : {QSize(300, 32), QSize(180, 26)}) {
        line->resize(size);
        // The expected places are worked out from the same frame option a line edit would use, so
        // the test holds for whichever style is running.
        QStyleOptionFrame option;
        option.initFrom(line.get());
        option.rect = line->contentsRect();
        option.lineWidth = line->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, line.get());
        option.midLineWidth = 0;
        option.state |= QStyle::State_Sunken;
        const QRect r = line->style()->subElementRect(QStyle::SE_LineEditContents, &option, line.get());
        const int h = size.height();

        EXPECT_EQ(search->x(), r.x() + 2);
        EXPECT_EQ(search->y(), r.y() + (r.height() - search->height()) / 2);
        EXPECT_EQ(search->height(), h);
        // The inner edit fills the space between the buttons; the h taken off its width is the
        // room for the square clear button.
        EXPECT_EQ(line->lineEdit()->geometry(),
                  QRect(search->x() + search->width(), 0, r.width() - h - search->width(), h));
        // At 300 by 32 the clear button is a 32 pixel square starting at x = 268.
        EXPECT_EQ(clear->geometry(), QRect(size.width() - h, 0, h, h));
    }
}

TEST_F(SearchLineTest, TextsInEnglish)
{
    EXPECT_EQ(line->inactiveText(), "Suche");
    EXPECT_EQ(clear->toolTip(), "Löschen");
    line->setProperty("inactiveText", "Ort");
    EXPECT_EQ(line->inactiveText(), "Ort");

    ASSERT_TRUE(Application::setLanguage(QStringLiteral("en")));
    // Retranslating also replaces a text set by hand: "Ort" becomes "Search".
    line->retranslateUi();
    EXPECT_EQ(clear->toolTip(), "Remove");
    EXPECT_EQ(line->inactiveText(), "Search");
    // A clear button on its own has a different tool tip from the one inside a line, which the
    // line sets to "Remove" when it retranslates.
    EXPECT_EQ(ClearButton().toolTip(), "Delete");
}

TEST_F(SearchLineTest, InnerEditIsFramelessOnATransparentGround)
{
    QLineEdit *inner = line->lineEdit();
    EXPECT_FALSE(inner->hasFrame());
    // Focus given to the inner edit goes to the outer line, so the two act as one field.
    EXPECT_EQ(inner->focusProxy(), line.get());
    EXPECT_EQ(inner->contextMenuPolicy(), Qt::NoContextMenu);
    // The base colour is see-through in both states so that the line's rounded background shows
    // behind the text.
    EXPECT_EQ(inner->palette().color(QPalette::Active, QPalette::Base).alpha(), 0);
    EXPECT_EQ(inner->palette().color(QPalette::Disabled, QPalette::Base).alpha(), 0);
    EXPECT_EQ(line->sizePolicy().horizontalPolicy(), QSizePolicy::Preferred);
    // The size hint is measured with a frame, which is off again afterwards.
    inner->setFrame(true);
    // A plain QLineEdit has a frame by default and serves as the reference for the expected size.
    QLineEdit framed;
    EXPECT_EQ(line->sizeHint(), framed.sizeHint());
    EXPECT_FALSE(inner->hasFrame());
}

} // namespace
