/*
 * Drives the home panel through a complete main window: place on first show, page switching,
 * closing, disabling of buttons, and the name and product list. The tests act as a user would, by
 * clicking child widgets looked up by object name, and then read the panel and the window's top
 * bar buttons. The application name and the screen geometries are global to the process, so the
 * fixture sets them before each test and puts them back afterwards.
 */
#include "Button.h"
#include "GeometryAtShow.h"
#include "PanelTestServices.h"
#include "VLHomeWidget.h"
#include "VLOptionen.h"
#include "VLResultWidget.h"
#include "VLSkinManager.h"
#include "VLWidget.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLabel>
#include <QStackedWidget>
#include <QTest>

namespace {

template<typename T = QWidget>
T *homeChild(QWidget *parent, const char *name)
{
    // EXPECT and not ASSERT, since ASSERT_* only compiles in functions returning void: a missing
    // child is reported by name and null is returned.
    T *found = parent->findChild<T *>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

QWidget *homePageShown(HomeWidget *home)
{
    return homeChild<QStackedWidget>(home, "stackedWidget")->currentWidget();
}

class HomePanel : public testing::Test
{
protected:
    void SetUp() override
    {
        // The name shows at 34 pt: the program's own, not the test's long file name.
        m_name = QCoreApplication::applicationName();
        QCoreApplication::setApplicationName(QStringLiteral("Velmora Atlas"));
        // The expected places are worked out from this rectangle, which lies fully inside the
        // screen set below.
        window.setGeometry(100, 50, 1600, 1000);
        // A screen that holds the main window, which floating windows keep inside.
        VLWidget::setScreenGeometries([] { return QList<QRect>{QRect(0, 0, 1920, 1200)}; });
    }
    void TearDown() override
    {
        // An empty function takes away the fake screen, which would otherwise stay for later tests
        // in the same process.
        VLWidget::setScreenGeometries({});
        QCoreApplication::setApplicationName(m_name);
    }
    QAbstractButton *topBar(int id) { return window.topBarButtonGroup()->button(id); }

    // Declared before the window, so the services are there when it is built and are destroyed
    // after it. Both exist before SetUp runs.
    PanelTestServices services;
    VLSkinManager window{nullptr, nullptr};
    QString m_name;
};

TEST_F(HomePanel, FirstShowTakesHalfTheMainWindowCentred)
{
    VLHomeWidget *home = window.homeWidget();
    EXPECT_EQ(home->objectName(), QStringLiteral("homewidget"));
    EXPECT_FALSE(home->plainVisibility);
    // Shown at its form's size and moved only afterwards, the window manager kept that
    // size and place in some runs: the panel has its place when it is shown.
    GeometryAtShow shown(home);
    home->zeige();
    // Half of 1600 x 1000 is 800 x 500; centred, that puts x at 100 + (1600 - 800) / 2 = 500 and y
    // at 50 + (1000 - 500) / 2 = 300.
    EXPECT_EQ(shown.geometry, QRect(500, 300, 800, 500));
    EXPECT_EQ(home->geometry(), QRect(500, 300, 800, 500));
    EXPECT_EQ(window.optionenWidget(), home->optionenWidget());
}

TEST_F(HomePanel, OpensOnTheOptionsAndKeepsThePageShownLast)
{
    VLHomeWidget *home = window.homeWidget();
    EXPECT_EQ(homePageShown(home), homeChild(home, "page_optionen"));
    EXPECT_TRUE(homeChild<QAbstractButton>(home, "btnOptionen")->isChecked());

    home->zeige();
    homeChild<QAbstractButton>(home, "btnKartenManager")->click();
    EXPECT_EQ(homePageShown(home), homeChild(home, "page_kartenmanager"));
    // Hiding and showing again must not go back to the options page.
    home->hide();
    home->zeige();
    EXPECT_EQ(homePageShown(home), homeChild(home, "page_kartenmanager"));

    // Ids that name no page change nothing.
    for (int id : {0, 5, 769})
        home->slotTopBarButtonClicked(id);
    EXPECT_EQ(homePageShown(home), homeChild(home, "page_kartenmanager"));
}

TEST_F(HomePanel, ClosingReleasesTheHomeButtonAndReturnsToTheMap)
{
    const struct
    {
        const char *what;
        bool searchOpen;
        bool backToMap;
    } cases[] = {{"nothing else open", false, true}, {"search window open", true, false}};
    for (const auto &c : cases) {
        // The first row ends with this button checked, so it is released before the next row can
        // say anything about it.
        topBar(2)->setChecked(false);
        window.vlResultWidget()->setVisible(c.searchOpen);
        // Checking the button is what opens the panel; the test does not show it directly.
        topBar(0)->setChecked(true);
        VLHomeWidget *home = window.homeWidget();
        ASSERT_TRUE(home->isVisible()) << c.what;
        homeChild<Button>(home, "btnClose")->click();
        EXPECT_FALSE(home->isVisible()) << c.what;
        EXPECT_FALSE(topBar(0)->isChecked()) << c.what;
        // Closing checks button 2 only if the search window is not open.
        EXPECT_EQ(topBar(2)->isChecked(), c.backToMap) << c.what;
    }
}

TEST_F(HomePanel, OnlyTheCloseButtonCanBeDisabled)
{
    VLHomeWidget *home = window.homeWidget();
    auto *close = homeChild<Button>(home, "btnClose");
    // Only id 5 stands for the close button. Its neighbours 4 and 6 and the other ids must have no
    // effect.
    for (int id : {0, 4, 6, 768, 770})
        home->setBtnEnabled(id, false);
    EXPECT_TRUE(close->isEnabled());
    EXPECT_TRUE(homeChild(home, "btnOptionen")->isEnabled());
    home->setBtnEnabled(5, false);
    EXPECT_FALSE(close->isEnabled());
    home->setBtnEnabled(5, true);
    EXPECT_TRUE(close->isEnabled());
}

TEST_F(HomePanel, ShowsTheApplicationNameAndTheProductList)
{
    VLHomeWidget *home = window.homeWidget();
    EXPECT_EQ(homeChild<QLabel>(home, "lblName")->text(), QCoreApplication::applicationName());
    EXPECT_TRUE(homeChild<QLabel>(home, "label_5")->text().isEmpty());
    auto *list = new QWidget;
    // The panel takes the list in as a descendant, so Qt's parent ownership deletes it and the
    // test does not.
    home->setProduktWidget(list);
    EXPECT_EQ(home->produktWidget(), list);
    EXPECT_TRUE(home->isAncestorOf(list));
    // Null is ignored: the list set before stays in place.
    home->setProduktWidget(nullptr);
    EXPECT_EQ(home->produktWidget(), list);
}

} // namespace
