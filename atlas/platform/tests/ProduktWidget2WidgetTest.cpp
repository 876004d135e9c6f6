// The product chooser: the card list (rebuilds that reuse cards, lookups, queued choices,
// the highlight) and the chooser window (centring, closing, its buttons, its place, the
// language menu).
#include "Application.h"
#include "Button.h"
#include "GeometryAtShow.h"
#include "ProductDetailInfo.h"
#include "Produktansicht.h"
#include "ProduktWidget2.h"
#include "QssSkin.h"
#include "ScrollArea.h"
#include "Settings.h"
#include "TestServices.h"
#include "VLProduktSelectWidget.h"
#include "VelmoraResources.h"
#include "WaitFor.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QSizeGrip>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Receives the cards' choices as the product list manager does.
class Receiver : public QObject
{
    Q_OBJECT
public:
    QList<QPair<QString, int>> calls;
    bool insideClick = false;
    int callsInsideClick = 0;
public slots:
    void slotButtonClicked(const QString &id, int kind)
    {
        calls.append({id, kind});
        callsInsideClick += insideClick ? 1 : 0;
    }
};

class Products
{
public:
    explicit Products(int count)
    {
        // Inserted out of order: the map sorts them.
        for (int i = count - 1; i >= 0; --i)
            add(QString::number(570310 + 10 * i));
    }
    ~Products() { qDeleteAll(map); }
    void add(const QString &id)
    {
        auto *info = new ProductDetailInfo;
        info->productId = id;
        info->atlasId = id;
        info->title = QStringLiteral("Atlas ") + id;
        info->description = QStringLiteral("Ein Atlas mit Karten über Länder, Städte und Flüsse; größer als üblich.");
        map.insert(id, info);
    }
    QMap<QString, ProductDetailInfo *> map;
};

class Chooser : public testing::Test
{
protected:
    void SetUp() override
    {
        initVelmoraResources();
        services.setSettingFile(dir.filePath(QStringLiteral("atlas.ini")));
        Settings::reset();
        loadKnownColours();
    }
    void TearDown() override { Settings::reset(); }

    QTemporaryDir dir;
    TestServices services;
};

QList<Produktansicht *> cardsOf(ProduktWidget2 &list)
{
    QList<Produktansicht *> cards;
    for (int i = 0; i < list.cardCount(); ++i)
        cards << list.findChild<Produktansicht *>(QStringLiteral("produkt_%1").arg(i));
    return cards;
}

TEST_F(Chooser, RebuildReusesCardsByPosition)
{
    Receiver receiver;
    ProduktWidget2 list(nullptr, &receiver);
    Products three(3);
    list.initialize(&three.map);
    const QList<Produktansicht *> first = cardsOf(list);
    ASSERT_EQ(first.size(), 3);
    EXPECT_EQ(first.at(0)->produktId(), QStringLiteral("570310"));
    EXPECT_EQ(first.at(2)->produktId(), QStringLiteral("570330"));

    // A busy card is idle again after a rebuild.
    first.at(0)->start();
    QPointer<Produktansicht> third = first.at(2);
    Products two(2);
    list.initialize(&two.map);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(third.isNull());
    EXPECT_EQ(cardsOf(list), first.mid(0, 2));
    EXPECT_TRUE(first.at(0)->findChild<QLabel *>(QStringLiteral("lblStatus"))->text().isEmpty());
    EXPECT_TRUE(first.at(0)->findChild<Button *>(QStringLiteral("btnApply"))->isEnabled());

    Products four(4);
    list.initialize(&four.map);
    const QList<Produktansicht *> now = cardsOf(list);
    ASSERT_EQ(now.size(), 4);
    EXPECT_EQ(now.mid(0, 2), first.mid(0, 2));
    EXPECT_EQ(now.at(3)->objectName(), QStringLiteral("produkt_3"));
    EXPECT_EQ(now.at(3)->produktId(), QStringLiteral("570340"));
    list.initialize(&two.map);
}

// Shows the list of the products in a window too low for all cards; the scroll bar once
// it can scroll, null when it never could.
QScrollBar *showScrolling(ProduktWidget2 &list, Products &products)
{
    list.initialize(&products.map);
    list.resize(800, 300);
    list.show();
    QScrollBar *bar = list.scrollArea()->verticalScrollBar();
    return waitFor([bar] { return bar->maximum() > 100; }, 5000) ? bar : nullptr;
}

TEST_F(Chooser, RebuildKeepsTheScrollPosition)
{
    ProduktWidget2 list;
    Products many(8);
    QScrollBar *bar = showScrolling(list, many);
    ASSERT_NE(bar, nullptr);
    bar->setValue(100);
    list.initialize(&many.map);
    EXPECT_EQ(bar->value(), 100);
}

TEST_F(Chooser, ChoiceReachesTheReceiverAfterTheClick)
{
    Receiver receiver;
    ProduktWidget2 list(nullptr, &receiver);
    Products three(3);
    list.initialize(&three.map);
    list.show();
    Button *apply = cardsOf(list).at(1)->findChild<Button *>(QStringLiteral("btnApply"));
    receiver.insideClick = true;
    QTest::mouseClick(apply, Qt::LeftButton);
    receiver.insideClick = false;
    EXPECT_TRUE(receiver.calls.isEmpty());
    ASSERT_TRUE(waitFor([&receiver] { return !receiver.calls.isEmpty(); }, 5000));
    EXPECT_EQ(receiver.calls, (QList<QPair<QString, int>>{{QStringLiteral("570320"), 4}}));
    EXPECT_EQ(receiver.callsInsideClick, 0);
}

TEST_F(Chooser, LookupsAndActions)
{
    Receiver receiver;
    ProduktWidget2 list(nullptr, &receiver);
    Products empty(0);
    list.initialize(&empty.map);
    EXPECT_EQ(list.produktAnsicht(QString()), nullptr);
    EXPECT_EQ(list.produktAnsicht(QStringLiteral("570310")), nullptr);
    EXPECT_FALSE(list.start(QStringLiteral("570310")));

    Products three(3);
    list.initialize(&three.map);
    EXPECT_EQ(list.produktAnsicht(QString()), nullptr);
    three.map.value(QStringLiteral("570320"))->active = true;
    EXPECT_EQ(list.produktAnsicht(QString()), cardsOf(list).at(1));

    Produktansicht *card = list.produktAnsicht(QStringLiteral("570330"));
    ASSERT_NE(card, nullptr);
    QSignalSpy reports(card, &Produktansicht::signalButtonClicked);
    EXPECT_TRUE(list.start(QStringLiteral("570330")));
    EXPECT_EQ(reports.count(), 1);
    // Busy: a second start reports nothing.
    EXPECT_TRUE(list.start(QStringLiteral("570330")));
    EXPECT_EQ(reports.count(), 1);
    card->setStatusText(QStringLiteral("fest"));
    list.apply(QStringLiteral("570330"));
    ASSERT_EQ(reports.count(), 2);
    EXPECT_EQ(reports.at(1).at(1).toInt(), 4);
    EXPECT_EQ(card->findChild<QLabel *>(QStringLiteral("lblStatus"))->text(), QStringLiteral("fest"));
}

TEST_F(Chooser, HighlightShowsTheCardForAMoment)
{
    ProduktWidget2 list;
    Products many(8);
    ASSERT_NE(showScrolling(list, many), nullptr);
    Produktansicht *last = list.produktAnsicht(QStringLiteral("570380"));
    QWidget *frame = last->findChild<QWidget *>(QStringLiteral("widget"));
    list.highlight(QStringLiteral("570380"));
    EXPECT_EQ(frame->styleSheet(), QssSkin::bkg(90));
    // In view, with its margin where the room allows.
    const QRect shown(last->mapTo(list.scrollArea()->viewport(), QPoint(0, 0)), last->size());
    EXPECT_TRUE(list.scrollArea()->viewport()->rect().contains(QPoint(shown.left(), shown.bottom())))
        << shown.top() << " " << shown.bottom();
    EXPECT_TRUE(waitFor([frame] { return frame->styleSheet() == QssSkin::bkg(60); }, 5000));
}

// The chooser on a screen of a given size.
class ChooserOnScreen : public VLProduktSelectWidget
{
public:
    QRect screen;
    QRect mainRect() const override { return screen; }
};

// The one screen that shown windows are kept on, for as long as it lives; the test
// display's own screen is smaller than the windows.
class OneScreen
{
public:
    explicit OneScreen(const QRect &area)
    {
        VLWidget::setScreenGeometries([area] { return QList<QRect>{area}; });
    }
    ~OneScreen() { VLWidget::setScreenGeometries({}); }
};

// 70 % of the screen each way, centred; on a projector 70 % is narrower than the window's
// smallest width, which it keeps, centred all the same, so that its right edge with the
// cards' buttons stays on the screen.
TEST_F(Chooser, WindowIsCentredOnItsScreen)
{
    ChooserOnScreen window;
    ASSERT_EQ(window.minimumWidth(), 960);
    const struct {
        QRect screen, placed;
    } cases[] = {
        {QRect(0, 0, 1920, 1080), QRect(288, 162, 1344, 756)},
        {QRect(0, 0, 1366, 768), QRect(203, 115, 960, 537)},
        {QRect(0, 0, 1024, 768), QRect(32, 115, 960, 537)},
        {QRect(1024, 0, 1024, 768), QRect(1056, 115, 960, 537)},
    };
    for (const auto &c : cases) {
        window.screen = c.screen;
        window.centerToParent();
        EXPECT_EQ(window.geometry(), c.placed) << c.screen.x() << " " << c.screen.width();
        EXPECT_TRUE(c.screen.contains(window.geometry())) << c.screen.x() << " " << c.screen.width();
    }
    window.screen = QRect(0, 0, 1920, 1080);
    window.centerToParent();
    const QRect before = window.geometry();
    window.screen = QRect();
    window.centerToParent();
    EXPECT_EQ(window.geometry(), before);
    EXPECT_EQ(window.objectName(), QStringLiteral("produktauswahlwidget"));
}

// The window manager maps the window where it stands and at the size it has when shown,
// and may keep both: the window is centred at its size by then, without a stored place,
// and at a stored place it has that size (only the place is stored).
TEST_F(Chooser, WindowHasItsPlaceAndSizeWhenShown)
{
    const struct
    {
        QPoint stored;
        QRect expected;
    } cases[] = {
        {QPoint(0, 0), QRect(240, 150, 1120, 700)},
        {QPoint(100, 80), QRect(100, 80, 1120, 700)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored.x());
        Settings::reset();
        if (!c.stored.isNull())
            Settings(QStringLiteral("produktauswahlwidget")).setValue(QStringLiteral("pos"), c.stored);
        const OneScreen screen(QRect(0, 0, 1600, 1000));
        ChooserOnScreen window;
        window.screen = QRect(0, 0, 1600, 1000);
        GeometryAtShow shown(&window);
        window.show();
        EXPECT_EQ(shown.geometry, c.expected);
        EXPECT_EQ(window.geometry(), c.expected);
    }
}

// Three cards need more than 70 % of a 1000 pixel high screen: the window grows until
// they all show, and on a low screen as far as the screen goes. The list fills after the
// window is shown, as when the server's product list arrives late.
TEST_F(Chooser, WindowGrowsUntilEveryCardShowsAsFarAsTheScreenAllows)
{
    struct Case {
        QRect screen;
        bool allShown;
    };
    for (const Case &c : {Case{QRect(0, 0, 1600, 1000), true}, Case{QRect(0, 0, 1024, 420), false}}) {
        SCOPED_TRACE(c.screen.height());
        ChooserOnScreen window;
        auto *list = new ProduktWidget2;
        window.setProduktWidget(list);
        window.screen = c.screen;
        window.centerToParent();
        const QRect placed = window.geometry();
        window.show();
        Products three(3);
        list->initialize(&three.map);
        QScrollBar *bar = list->scrollArea()->verticalScrollBar();
        if (c.allShown) {
            ASSERT_TRUE(waitFor([bar, &window, placed] { return window.height() > placed.height() && bar->maximum() == 0; },
                                5000))
                << window.height() << " " << bar->maximum();
            for (Produktansicht *card : cardsOf(*list)) {
                const QRect shown(card->mapTo(&window, QPoint(0, 0)), card->size());
                EXPECT_TRUE(window.rect().contains(shown)) << card->objectName().toStdString();
            }
        } else {
            ASSERT_TRUE(waitFor([&window, &c] { return window.height() == c.screen.height(); }, 5000))
                << window.height();
            EXPECT_GT(bar->maximum(), 0);
        }
        // Only its height changes (the test display itself may shift it sideways).
        EXPECT_GE(window.geometry().top(), c.screen.top());
        EXPECT_LE(window.geometry().bottom(), c.screen.bottom());
        EXPECT_EQ(window.width(), placed.width());
        list->initialize(nullptr);
    }
}

// The window is placed before it is shown, when its list is still laid out for another
// size (or for none) and its scroll range is stale: read then, that range made the window
// as high as the screen. Shown, it is centred at its size and grows only as far as the
// cards need.
TEST_F(Chooser, AStaleScrollRangeBeforeShowingDoesNotGrowTheWindow)
{
    const OneScreen screen(QRect(0, 0, 1600, 1000));
    ChooserOnScreen window;
    auto *list = new ProduktWidget2;
    window.setProduktWidget(list);
    window.screen = QRect(0, 0, 1600, 1000);
    Products three(3);
    list->initialize(&three.map);
    QApplication::processEvents();
    list->scrollArea()->verticalScrollBar()->setRange(0, 2000);
    GeometryAtShow shown(&window);
    window.show();
    EXPECT_EQ(shown.geometry, QRect(240, 150, 1120, 700));
    QScrollBar *bar = list->scrollArea()->verticalScrollBar();
    ASSERT_TRUE(waitFor([bar] { return bar->maximum() == 0; }, 5000)) << bar->maximum();
    QTest::qWait(50);
    EXPECT_GE(window.height(), 700);
    EXPECT_LT(window.height(), 1000) << "as high as the screen";
    for (Produktansicht *card : cardsOf(*list)) {
        const QRect place(card->mapTo(&window, QPoint(0, 0)), card->size());
        EXPECT_TRUE(window.rect().contains(place)) << card->objectName().toStdString();
    }
    list->initialize(nullptr);
}

// While the window manager takes the window just shown, Qt may read back a wrong place
// for it (the screen's top left corner, from inside the manager's frame not yet at its
// place): once on screen, the window stands where it was shown, and only then grows.
TEST_F(Chooser, AWindowReadBackElsewhereBeforeItIsOnScreenStandsWhereItWasShown)
{
    const OneScreen screen(QRect(0, 0, 1600, 1000));
    ChooserOnScreen window;
    auto *list = new ProduktWidget2;
    window.setProduktWidget(list);
    window.screen = QRect(0, 0, 1600, 1000);
    Products three(3);
    list->initialize(&three.map);
    window.show();
    window.move(0, 0);
    ASSERT_TRUE(waitFor([&window] { return window.pos() == QPoint(240, 150) && window.height() > 700; }, 5000))
        << window.x() << "," << window.y() << " " << window.height();
    EXPECT_EQ(window.width(), 1120);
    list->initialize(nullptr);
}

// A window the user has sized with its grip stays as the user left it.
TEST_F(Chooser, WindowSizedByTheUserIsNotGrown)
{
    ChooserOnScreen window;
    auto *list = new ProduktWidget2;
    window.setProduktWidget(list);
    window.screen = QRect(0, 0, 1600, 1000);
    window.centerToParent();
    window.show();
    QSizeGrip *grip = window.findChild<QSizeGrip *>();
    ASSERT_NE(grip, nullptr);
    QTest::mousePress(grip, Qt::LeftButton);
    QTest::mouseRelease(grip, Qt::LeftButton);
    window.resize(window.width(), 300);
    Products three(3);
    list->initialize(&three.map);
    QScrollBar *bar = list->scrollArea()->verticalScrollBar();
    ASSERT_TRUE(waitFor([bar] { return bar->maximum() > 0; }, 5000));
    QApplication::processEvents();
    EXPECT_EQ(window.height(), 300);
    list->initialize(nullptr);
}

TEST_F(Chooser, ClosingAsksThePlatformWhileExitOnCloseIsSet)
{
    VLProduktSelectWidget window;
    QSignalSpy close(&window, &VLProduktSelectWidget::signalClose);
    QSignalSpy network(&window, &VLProduktSelectWidget::signalNetwork);
    window.show();
    QApplication::setActiveWindow(&window);
    EXPECT_FALSE(window.close());
    EXPECT_EQ(close.count(), 1);
    EXPECT_TRUE(window.isVisible());

    QTest::keyClick(&window, Qt::Key_Escape);
    QTest::keyClick(&window, Qt::Key_W, Qt::ControlModifier);
    window.findChild<Button *>(QStringLiteral("btnClose"))->click();
    EXPECT_EQ(close.count(), 4);
    EXPECT_TRUE(window.isVisible());
    window.findChild<Button *>(QStringLiteral("btnNetwork"))->click();
    EXPECT_EQ(network.count(), 1);

    window.move(40, 50);
    window.exitOnClose = false;
    EXPECT_TRUE(window.close());
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(close.count(), 4);
    Settings group(QStringLiteral("produktauswahlwidget"));
    EXPECT_EQ(group.value(QStringLiteral("pos")).toPoint(), window.geometry().topLeft());
}

TEST_F(Chooser, LanguageMenuSwitchesTheInterfaceLanguage)
{
    ASSERT_TRUE(Application::setLanguage(QStringLiteral("de")));
    VLProduktSelectWidget window;
    ProduktWidget2 list;
    window.setProduktWidget(&list);
    Products three(3);
    list.initialize(&three.map);
    QMenu *menu = window.languageMenu();
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_EQ(menu->actions().at(0)->text(), QStringLiteral("en"));
    EXPECT_EQ(menu->actions().at(1)->text(), QStringLiteral("de"));
    EXPECT_EQ(menu->defaultAction(), menu->actions().at(0));
    Button *language = window.findChild<Button *>(QStringLiteral("btnLang"));
    EXPECT_EQ(language->text(), QStringLiteral("de"));

    // The language already shown: only the button and the default action change.
    menu->actions().at(1)->trigger();
    EXPECT_EQ(menu->defaultAction(), menu->actions().at(1));
    EXPECT_EQ(Application::language(), QStringLiteral("de"));

    // Hidden: the name label stays as it is, the cards are rebuilt in English.
    window.findChild<QLabel *>(QStringLiteral("lblName"))->setText(QStringLiteral("unberührt"));
    menu->actions().at(0)->trigger();
    EXPECT_EQ(Application::language(), QStringLiteral("en"));
    EXPECT_EQ(language->text(), QStringLiteral("en"));
    QCoreApplication::processEvents();
    EXPECT_EQ(window.findChild<QLabel *>(QStringLiteral("lblName"))->text(), QStringLiteral("unberührt"));
    EXPECT_EQ(cardsOf(list).at(0)->findChild<Button *>(QStringLiteral("btnApply"))->text(), QStringLiteral("Select"));
    window.setProduktWidget(nullptr);
    list.setParent(nullptr);
    ASSERT_TRUE(Application::setLanguage(QStringLiteral("de")));
}

} // namespace

namespace {

// Content that is tall while it is wide and short while it is narrow: each margin the list's
// scroll area gives or takes for its bar flips whether there is anything to scroll.
class WidthFlippingContent : public QWidget
{
public:
    explicit WidthFlippingContent(int threshold)
        : m_threshold(threshold)
    {
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return width >= m_threshold ? 400 : 100; }
    QSize sizeHint() const override { return {100, 100}; }

private:
    int m_threshold;
};

} // namespace

TEST(ChooserScrollArea, RoomForTheBarComesAndGoesWithTheRangeWithoutRecursingWhenItFlipsTheRange)
{
    TestServices services;
    for (const int threshold : {295, 0}) {
        SCOPED_TRACE(threshold);
        ScrollArea area;
        area.setFrameShape(QFrame::NoFrame);
        area.setWidgetResizable(true);
        area.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        QObject::connect(area.verticalScrollBar(), &QScrollBar::rangeChanged, &area, &ScrollArea::slotRangeChanged);
        auto *content = new WidthFlippingContent(threshold);
        area.setWidget(content);
        area.resize(300, 200);
        area.show();
        // Laid out without running out of stack; the content takes the viewport's width.
        QApplication::processEvents();
        EXPECT_EQ(content->width(), area.viewport()->width());
        if (threshold == 0) {
            // Always too tall: the bar's room stays.
            EXPECT_EQ(area.viewport()->width(), 290);
            EXPECT_EQ(content->height(), 400);
        }
    }
}

#include "ProduktWidget2WidgetTest.moc"
