#include "Iconbutton.h"
#include "LegendePage.h"
#include "MenuButton.h"
#include "PanelTestServices.h"
#include "QssSkin.h"
#include "SearchLineEdit.h"
#include "Toolbar.h"
#include "UtilsWidget.h"
#include "VLHomeWidget.h"
#include "VLLegendeWidget.h"
#include "VLLocatorWidget2.h"
#include "VLMainWidget.h"
#include "VLOptionen.h"
#include "VLOptionenManager.h"
#include "VLResultWidget.h"
#include "VLSzeneInputWidget.h"
#include "VLTabMenu.h"
#include "VLUbersichtenWidget2.h"
#include "VLViewControl.h"
#include "VLWidget.h"
#include "WidgetSelection.h"
#include "WirtschaftManager.h"
#include "WirtschaftTabMenu.h"
#include "ZoomWidget.h"
#include "ui_VLMainWidget.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QLineEdit>
#include <QScreen>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include <memory>

namespace {

// Services with a view control, options and the frame as the running main window.
struct FrameServices : PanelTestServices
{
    explicit FrameServices(double scale = 1.0) : PanelTestServices(scale)
    {
        optionen = &state;
    }
    VLViewControl control;
    VLOptionenManager state;
};

QStringList objectNames(const QList<QWidget *> &widgets)
{
    QStringList names;
    for (const QWidget *widget : widgets)
        names << widget->objectName();
    return names;
}

TEST(MainFrame, FormAndPages)
{
    FrameServices services;
    VLMainWidget frame(QStringLiteral("VLSkinManager"), nullptr, nullptr);
    Ui::VLMainWidget *ui = frame.form();
    EXPECT_EQ(frame.objectName(), "VLSkinManager");
    EXPECT_EQ(ui->stackedWidget->currentIndex(), 0);
    EXPECT_EQ(ui->stackedWidget->widget(0)->objectName(), "normalviewPage");
    EXPECT_EQ(ui->stackedWidget->widget(1)->objectName(), "splitviewPage");
    EXPECT_EQ(ui->mapView->objectName(), "mapView");
    EXPECT_TRUE(ui->btnKarte->isHidden());
    EXPECT_TRUE(ui->btnSucheOk->isHidden());
    EXPECT_TRUE(ui->btnHome->hideLine);
    EXPECT_FALSE(ui->searchLine->lineEdit()->hasFrame());

    QButtonGroup *topBar = frame.topBarButtonGroup();
    EXPECT_EQ(frame.topBarButtonGroup(), topBar);
    EXPECT_FALSE(topBar->exclusive());
    EXPECT_EQ(topBar->button(0), ui->btnHome);
    EXPECT_EQ(topBar->button(1), ui->btnUbersichten);
    EXPECT_EQ(topBar->button(2), ui->btnKarte);
    EXPECT_EQ(frame.helpButtonGroup()->button(3), ui->btnHelp);
    EXPECT_FALSE(frame.helpButtonGroup()->exclusive());

    EXPECT_EQ(frame.mainWidgetRect(), frame.geometry());
    EXPECT_EQ(frame.mainHeaderHeight(), ui->topBarWidget->height());
}

TEST(MainFrame, ToolTipsComeWithTheFirstLanguageChange)
{
    for (double scale : {1.0, 1.5}) {
        FrameServices services(scale);
        VLMainWidget frame(QStringLiteral("VLSkinManager"), nullptr, nullptr);
        Ui::VLMainWidget *ui = frame.form();
        const QList<QWidget *> cleared{ui->btnHome, ui->btnUbersichten, ui->btnHelp, ui->searchLine};
        for (QWidget *widget : cleared)
            EXPECT_TRUE(widget->toolTip().isEmpty()) << widget->objectName().toStdString();
        EXPECT_EQ(ui->btnHome->text(), "Mein Velmora");
        EXPECT_LE(ui->topBar2->maximumWidth(), int(256 * scale + 64 * scale));

        QTranslator english;
        ASSERT_TRUE(english.load(QStringLiteral(":/lang/vl_en.qm")));
        QCoreApplication::installTranslator(&english);
        QCoreApplication::processEvents();
        const QStringList toolTips{ui->btnHome->toolTip(), ui->btnUbersichten->toolTip(), ui->btnHelp->toolTip(),
                                   ui->searchLine->toolTip()};
        const QString text = ui->btnUbersichten->text();
        const QString placeholder = ui->searchLine->lineEdit()->placeholderText();
        QCoreApplication::removeTranslator(&english);
        EXPECT_EQ(toolTips, (QStringList{"Downloads and options", "Maps, scenes and favourites", "Help",
                                         "Search the index or by page number"}));
        EXPECT_EQ(text, "Map browser");
        EXPECT_EQ(placeholder, "Search the index or by page number");
    }
}

TEST(MainFrame, LogoBarMargins)
{
    const struct
    {
        double scale;
        const char *atlasId;
        bool logo;
    } cases[] = {{1.0, "", false}, {1.0, "570310", true}, {1.5, "", false}, {1.5, "570310", true}};
    for (const auto &c : cases) {
        FrameServices services(c.scale);
        services.atlasId = QString::fromLatin1(c.atlasId);
        VLMainWidget frame(QStringLiteral("VLSkinManager"), nullptr, nullptr);
        frame.initUi();
        Ui::VLMainWidget *ui = frame.form();
        EXPECT_EQ(ui->lblLogoBar->pixmap(Qt::ReturnByValue).isNull(), !c.logo) << c.atlasId;
        const int m = int(5 * c.scale);
        const QMargins expected = c.logo ? QMargins(m, 0, m, 0) : QMargins(m, m, m, m);
        EXPECT_EQ(ui->horizontalLayout_4->contentsMargins(), expected) << c.scale << c.atlasId;
        EXPECT_EQ(ui->horizontalLayout_4->spacing(), 0);
    }
}

TEST(MainFrame, PanelsAreMadeOnceWithTheirNamesAndParents)
{
    FrameServices services;
    auto frame = std::make_unique<VLMainWidget>(QStringLiteral("VLSkinManager"), nullptr, &services.control);
    frame->setViewControl(&services.control);
    VLMainWidgetBasis *main = frame.get();
    const struct
    {
        const char *name;
        std::function<QObject *()> make;
        bool ownParent;
    } panels[] = {
        {"homewidget", [&] { return main->homeWidget(); }, true},
        {"fensterauswahlwidget", [&] { return main->widgetSelection(); }, false},
        {"suchergebniswidget", [&] { return main->vlResultWidget(); }, true},
        {"szeneneingabewidget", [&] { return main->vlSzenenInputWidget(); }, true},
        {"werkzeugewidget", [&] { return main->utilsWidget(); }, true},
        {"zoomwidget", [&] { return main->zoomWidget(); }, true},
        {"ebenenwidget", [&] { return main->tabMenu(); }, true},
        {"legendewidget", [&] { return main->legendeWidget(); }, true},
        {"navigatorwidget", [&] { return main->vlLocatorWidget(); }, true},
        {"toolbar", [&] { return main->toolbarWidget(); }, true},
        {"stempelwidget", [&] { return main->wirtschaftTabMenu(); }, true},
        {"kartenbrowserwidget2", [&] { return main->ubersichtenWidget(); }, true},
        {"", [&] { return main->wirtschaftManager(); }, false},
    };
    for (const auto &p : panels) {
        QObject *first = p.make();
        EXPECT_EQ(p.make(), first) << p.name;
        EXPECT_EQ(first->objectName(), QLatin1String(p.name)) << p.name;
        EXPECT_EQ(first->parent(), p.ownParent ? main : nullptr) << p.name;
    }
    EXPECT_FALSE(main->homeWidget()->plainVisibility);
    EXPECT_FALSE(main->ubersichtenWidget()->plainVisibility);
    EXPECT_TRUE(main->toolbarWidget()->plainVisibility);
    EXPECT_EQ(main->zoomWidget()->owner(), &services.control);
    EXPECT_EQ(main->optionenWidget(), main->homeWidget()->optionenWidget());
    EXPECT_TRUE(main->widgetSelection()->isHidden());

    // The chooser's group is the one the options ask.
    QAbstractButton *zoom = main->widgetSelection()->selectionGroup->button(2);
    zoom->setChecked(false);
    EXPECT_FALSE(services.state.isVisible(2));
    zoom->setChecked(true);
    EXPECT_TRUE(services.state.isVisible(2));
    // Gone with the window, and no longer asked.
    frame.reset();
    EXPECT_TRUE(services.state.isVisible(2));
}

TEST(MainFrame, PanelWiring)
{
    FrameServices services;
    VLMainWidget frame(QStringLiteral("VLSkinManager"), nullptr, nullptr);
    frame.setViewControl(&services.control);
    QSignalSpy passedOn(&services.control, &VLViewControl::signalToolbarClicked);
    emit frame.toolbarWidget()->signalClickedItem(7);
    ASSERT_EQ(passedOn.size(), 1);
    EXPECT_EQ(passedOn.at(0).at(0).toInt(), 7);

    // The pointer tool is pressed: the tools panel handles it itself.
    QSignalSpy tools(frame.utilsWidget()->toolGroup(), &QButtonGroup::idClicked);
    frame.wirtschaftTabMenu()->show();
    EXPECT_TRUE(tools.isEmpty());
    frame.wirtschaftTabMenu()->slotClickedItem(5); // its title bar's close button
    ASSERT_EQ(tools.size(), 1);
    EXPECT_EQ(tools.at(0).at(0).toInt(), UtilsWidget::PointerTool);

    // The layer panel's large-legend button opens the main window's legend window with the
    // legend pages, and a second click brings them back.
    VLTabMenu *layers = frame.tabMenu();
    ASSERT_NE(frame.legendeWidget(), nullptr);
    layers->externButton()->setEnabled(true);
    layers->externButton()->click();
    EXPECT_TRUE(frame.legendeWidget()->isVisible());
    EXPECT_EQ(frame.legendeWidget()->stack()->indexOf(frame.page(0)), 0);
    EXPECT_EQ(frame.legendeWidget()->stack()->indexOf(frame.page(1)), 1);
    layers->externButton()->click();
    EXPECT_FALSE(frame.legendeWidget()->isVisible());
    EXPECT_EQ(layers->stack()->indexOf(frame.page(0)), 1);

    // The signature panel's pages are reached through the panel, made when missing.
    VLMainWidget other(QStringLiteral("other"), nullptr, nullptr);
    EXPECT_EQ(other.activePage(), nullptr);
    EXPECT_NE(other.findChild<WirtschaftTabMenu *>(), nullptr);
    EXPECT_EQ(other.wirtschaftPage(QStringLiteral("page_item0")), other.wirtschaftTabMenu()->getPage(QStringLiteral("page_item0")));
    EXPECT_NE(other.wirtschaftPage(QStringLiteral("page_item0")), nullptr);
}

TEST(MainFrame, LanguageChangeRetranslatesThePanelsInOrderThenTheApplication)
{
    FrameServices services;
    VLMainWidget frame(QStringLiteral("VLSkinManager"), nullptr, nullptr);
    // Made in another order than the one of the language change.
    frame.homeWidget();
    frame.toolbarWidget();
    frame.tabMenu();
    frame.wirtschaftTabMenu();
    frame.vlResultWidget();
    frame.zoomWidget();
    EXPECT_EQ(objectNames(frame.retranslationOrder()),
              (QStringList{"ebenenwidget", "zoomwidget", "suchergebniswidget", "toolbar", "fensterauswahlwidget",
                           "stempelwidget", "homewidget"}));
    frame.legendeWidget();
    frame.utilsWidget();
    frame.vlLocatorWidget();
    frame.ubersichtenWidget();
    frame.vlSzenenInputWidget();
    EXPECT_EQ(objectNames(frame.retranslationOrder()),
              (QStringList{"ebenenwidget", "legendewidget", "zoomwidget", "werkzeugewidget", "navigatorwidget",
                           "suchergebniswidget", "kartenbrowserwidget2", "szeneneingabewidget", "toolbar",
                           "fensterauswahlwidget", "stempelwidget", "homewidget"}));

    // The application comes last: by then the panels speak the new language.
    int applicationCalls = 0;
    QString toolbarTipAtApplication;
    services.onRetranslate = [&] {
        ++applicationCalls;
        toolbarTipAtApplication = frame.toolbarWidget()->button(QStringLiteral("TB_Save"))->toolTip();
    };
    QTranslator english;
    ASSERT_TRUE(english.load(QStringLiteral(":/lang/vl_en.qm")));
    QCoreApplication::installTranslator(&english);
    QCoreApplication::processEvents();
    QCoreApplication::removeTranslator(&english);
    services.onRetranslate = nullptr;
    // One language change: installing the translator; its removal is the second.
    EXPECT_GE(applicationCalls, 1);
    EXPECT_EQ(toolbarTipAtApplication, "Save current scene");
}

TEST(MainFrame, MovesAreDebouncedAndPullTheWindowBackOntoItsScreen)
{
    FrameServices services;
    VLMainWidget frame(QStringLiteral("VLSkinManager"), nullptr, nullptr);
    frame.resize(800, 500);
    frame.move(10, 10);
    EXPECT_FALSE(frame.resizeTimer()->isActive());
    EXPECT_FALSE(frame.showTimer()->isActive());

    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    EXPECT_TRUE(QTest::qWaitFor([&] { return frame.isSettled(); }, 30000));
    for (int i = 0; i < 5; ++i)
        frame.move(20 + i, 20);
    // The window system reports the moves in its own time.
    ASSERT_TRUE(QTest::qWaitFor([&] { return frame.resizeTimer()->isActive(); }, 30000));
    EXPECT_TRUE(frame.resizeTimer()->isSingleShot());
    EXPECT_EQ(frame.resizeTimer()->interval(), 500);
    EXPECT_EQ(frame.showTimer()->interval(), 500);
    EXPECT_TRUE(frame.showTimer()->isSingleShot());
    frame.resizeTimer()->stop();

    // Panels whose centre lies on no screen come back inside the main window.
    const QRect screen = frame.screen()->geometry();
    frame.tabMenu()->resize(100, 100);
    frame.tabMenu()->show();
    frame.toolbarWidget()->show();
    frame.zoomWidget()->resize(100, 100);
    frame.zoomWidget()->hide();
    const QList<VLWidget *> moved{frame.tabMenu(), frame.zoomWidget(), frame.toolbarWidget()};
    for (VLWidget *panel : moved)
        panel->move(screen.right() + 500, screen.top() + 10);
    frame.move(screen.right() - 10, screen.top() + 10);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (VLWidget *panel : moved)
                if (screen.contains(panel->geometry().center()))
                    return false;
            return frame.geometry().left() == screen.right() - 10;
        },
        30000));
    frame.slotResizeWidget();
    EXPECT_TRUE(screen.contains(frame.geometry())) << frame.geometry().x();
    EXPECT_TRUE(screen.contains(frame.tabMenu()->geometry().center()));
    EXPECT_TRUE(screen.contains(frame.toolbarWidget()->geometry().center()));
    // A hidden panel keeps its place.
    EXPECT_FALSE(screen.contains(frame.zoomWidget()->geometry().center()));
    // The navigator is made on the way.
    EXPECT_NE(frame.findChild<VLLocatorWidget2 *>(), nullptr);

    QList<QWidget *> order;
    for (VLWidget *panel : frame.repositionOrder())
        order << panel;
    EXPECT_EQ(objectNames(order), (QStringList{"ebenenwidget", "zoomwidget", "navigatorwidget", "toolbar",
                                               "fensterauswahlwidget"}));
}

TEST(MainFrame, APanelCentredAtTheStartFollowsTheWindowUntilItSettles)
{
    // At the start the map browser can be centred before the window manager has placed
    // the main window; it must still end up centred over the placed window.
    FrameServices services;
    VLMainWidget frame(QStringLiteral("VLSkinManager"), nullptr, nullptr);
    frame.resize(900, 600);
    frame.move(10, 10);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    VLUbersichtenWidget2 *browser = frame.ubersichtenWidget();
    browser->zeige();
    ASSERT_TRUE(browser->centredUnplaced);
    ASSERT_FALSE(frame.isSettled());

    const auto moveFrameBy = [&frame](int dx) {
        const int target = frame.geometry().left() + dx;
        frame.move(frame.pos() + QPoint(dx, 0));
        return QTest::qWaitFor([&] { return frame.geometry().left() == target; }, 30000);
    };
    const int offset = browser->geometry().left() - frame.geometry().left();
    ASSERT_TRUE(moveFrameBy(40));
    EXPECT_EQ(browser->geometry().left() - frame.geometry().left(), offset);

    // A browser the user moved stays where it is, and so does every browser once the
    // window has settled.
    browser->moved = true;
    int left = browser->geometry().left();
    ASSERT_TRUE(moveFrameBy(40));
    EXPECT_EQ(browser->geometry().left(), left);
    browser->moved = false;
    ASSERT_TRUE(QTest::qWaitFor([&] { return frame.isSettled(); }, 30000));
    left = browser->geometry().left();
    ASSERT_TRUE(moveFrameBy(40));
    EXPECT_EQ(browser->geometry().left(), left);
}

TEST(MainFrame, ShownMaximisedItsNormalSizeStaysOnTheScreen)
{
    // Un-maximised, the window returns to its normal size, which is also the one stored. The
    // form's 1611 pixels are wider than the test's screen, as they are than one 1024 wide.
    const struct {
        const char *what;
        QSize size; // an empty size: the form's own
        bool fits;
        bool stored; // the size stored by a maximised window of an earlier start
    } cases[] = {
        {"the form's size", QSize(), false, false},
        {"a size that fits", QSize(800, 500), true, false},
        {"a stored size wider than the screen", QSize(1611, 600), false, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        FrameServices services;
        VLMainWidget frame(QStringLiteral("VLSkinManager"), nullptr, nullptr);
        if (c.stored) {
            QWidget earlier;
            earlier.resize(c.size);
            earlier.setWindowState(Qt::WindowMaximized);
            frame.saveSetting(QStringLiteral("Geometry"), earlier.saveGeometry());
        } else if (c.size.isValid()) {
            frame.resize(c.size);
        }
        const QSize before = c.stored ? c.size : frame.size();
        const QRect free = frame.screen()->availableGeometry();
        ASSERT_EQ(before.width() <= free.width() && before.height() <= free.height(), c.fits);

        frame.showMaximized();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
        ASSERT_TRUE(frame.isMaximized());
        const QSize normal = frame.normalGeometry().size();
        EXPECT_LE(normal.width(), free.width());
        EXPECT_LE(normal.height(), free.height());
        if (c.fits) {
            EXPECT_EQ(normal, before);
        }

        // The stored geometry brings the same size back.
        frame.hide();
        VLMainWidget again(QStringLiteral("VLSkinManager"), nullptr, nullptr);
        again.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&again));
        EXPECT_EQ(again.normalGeometry().size(), normal);
    }
}

TEST(MainFrame, TopBarButtonsShowTheKeyboardFocus)
{
    // The application's sheet draws the buttons without a border, which also took Qt's focus
    // frame away: a button reached with Tab looked as it did without the keys.
    FrameServices services;
    qApp->setStyleSheet(QssSkin::skinAppString());
    {
        VLMainWidget frame(QStringLiteral("VLSkinManager"), nullptr, nullptr);
        frame.initUi();
        frame.resize(900, 600);
        frame.show();
        frame.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
        Ui::VLMainWidget *form = frame.form();
        for (QWidget *button : {static_cast<QWidget *>(form->btnHome), static_cast<QWidget *>(form->btnUbersichten),
                                static_cast<QWidget *>(form->btnHelp)}) {
            SCOPED_TRACE(button->objectName().toStdString());
            form->searchLine->setFocus(Qt::TabFocusReason);
            const QImage without = button->grab().toImage();
            button->setFocus(Qt::TabFocusReason);
            ASSERT_TRUE(button->hasFocus());
            EXPECT_NE(button->grab().toImage(), without);
        }
    }
    qApp->setStyleSheet(QString());
}

} // namespace

namespace {

// Where the keys are after each press of Tab (or Shift+Tab) from the widget that has them.
QList<QWidget *> tabWalk(int presses, Qt::KeyboardModifiers modifiers)
{
    QList<QWidget *> reached;
    for (int i = 0; i < presses; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
        reached << QApplication::focusWidget();
    }
    return reached;
}

} // namespace

TEST(MainFrame, TabWalksTheTopBarFromLeftToRightAndOnToTheMap)
{
    // As in the running program: the controller makes the top bar's button group, and the
    // window, once active, gives the home button the keys. Qt then took the map browser's
    // button out of the Tab order, as if the two were the choices of one radio group, and
    // Tab went from "Mein Velmora" straight to the help button.
    FrameServices services;
    for (const char *language : {"de", "en"}) {
        SCOPED_TRACE(language);
        QTranslator english;
        if (QLatin1String(language) == QLatin1String("en")) {
            ASSERT_TRUE(english.load(QStringLiteral(":/lang/vl_en.qm")));
            QCoreApplication::installTranslator(&english);
        }
        VLMainWidget frame(QStringLiteral("VLSkinManager"), nullptr, nullptr);
        frame.topBarButtonGroup();
        frame.initUi();
        frame.retranslateUi();
        frame.resize(1200, 700);
        frame.show();
        frame.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
        Ui::VLMainWidget *form = frame.form();
        ASSERT_EQ(QApplication::focusWidget(), form->btnHome);

        const QList<QWidget *> topBar{form->btnHome, form->btnUbersichten, form->btnHelp, form->searchLine};
        for (int i = 1; i < topBar.size(); ++i)
            EXPECT_LT(topBar[i - 1]->mapTo(&frame, QPoint()).x(), topBar[i]->mapTo(&frame, QPoint()).x())
                << topBar[i]->objectName().toStdString();
        const QList<QWidget *> forward{form->btnUbersichten, form->btnHelp, form->searchLine, form->mapView,
                                       form->btnHome};
        EXPECT_EQ(objectNames(tabWalk(5, Qt::NoModifier)), objectNames(forward));
        // Backwards each top-bar button is reached from the one after it, the home button
        // from the map browser's, which has just taken the keys.
        const QList<QWidget *> backward{form->mapView, form->searchLine, form->btnHelp, form->btnUbersichten,
                                        form->btnHome};
        EXPECT_EQ(objectNames(tabWalk(5, Qt::ShiftModifier)), objectNames(backward));
        QCoreApplication::removeTranslator(&english);
    }
}
