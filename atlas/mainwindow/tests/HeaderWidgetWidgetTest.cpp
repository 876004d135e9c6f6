/*
 * Checks the title bar and its clickable labels: what a fresh bar shows, how its layouts scale,
 * which style sheets come from the colour table, and how a click travels from a label to the panel
 * as an id. The bar takes its scale from the installed application services, so the tests of the
 * bar create a ScaleServices first and the widgets after it. Form then finds the bar's inner parts
 * by object name so that they can be inspected and clicked. The last two tests use ClickLabel
 * alone, without services, for its pressed state and its signal.
 */
#include "ApplicationServices.h"
#include "ClickLabel.h"
#include "HeaderWidget.h"
#include "SCol.h"

#include <gtest/gtest.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

namespace {

// Installs itself as the application's services for as long as it lives. Declared before the
// widgets of a test, it is destroyed after them, so they never outlive the services they were
// built with.
class ScaleServices : public ApplicationServices
{
public:
    explicit ScaleServices(double scale) : m_scale(scale) { install(this); }
    ~ScaleServices() override { install(nullptr); }
    double scale() const override { return m_scale; }
    double halfScale() const override { return m_scale / 2; }
    QWidget *parentWidget() const override { return nullptr; }
    MessageWidget *messageWidget() override { return nullptr; }
    Log &log() override { return m_log; }
    bool isStandalone() const override { return false; }
    QString settingFile() const override { return QString(); }
    TitleBar *createTitleBar(QWidget *parent) override { return new HeaderWidget(parent); }

private:
    double m_scale;
    Log m_log;
};

// The parts of the bar by their object names.
struct Form
{
    // findChild searches all levels and gives null if either the name or the type does not match.
    // A renamed part, or a label that is no longer a ClickLabel, is therefore reported by the
    // check in the body.
    explicit Form(QWidget *bar)
        : label(bar->findChild<QLabel *>("label"))
        , widget(bar->findChild<QWidget *>("widget"))
        , lblMinimize(bar->findChild<ClickLabel *>("lblMinimize"))
        , lblClose(bar->findChild<ClickLabel *>("lblClose"))
        , verticalLayout(bar->findChild<QLayout *>("verticalLayout"))
        , horizontalLayout(bar->findChild<QLayout *>("horizontalLayout"))
        , horizontalLayout_2(bar->findChild<QLayout *>("horizontalLayout_2"))
    {
        EXPECT_TRUE(label && widget && lblMinimize && lblClose && verticalLayout
                    && horizontalLayout && horizontalLayout_2);
    }

    // The pointers belong to the bar, so a Form is usable only while its bar exists. Making a
    // temporary one for a single lookup is fine.
    QLabel *label;
    QWidget *widget;
    ClickLabel *lblMinimize;
    ClickLabel *lblClose;
    QLayout *verticalLayout;
    QLayout *horizontalLayout;
    QLayout *horizontalLayout_2;
};

// Stands for a panel: title-bar clicks arrive in its slotClickedItem(int).
class Panel : public QObject
{
    Q_OBJECT
public:
    // Ids in order of arrival, so one comparison checks both their sequence and their number.
    QList<int> clicked;
public slots:
    void slotClickedItem(int id) { clicked << id; }
};

TEST(HeaderWidget, FreshBarShowsOnlyTheMinimiseLabel)
{
    ScaleServices services(1.0);
    QWidget window;
    auto *header = new HeaderWidget(&window);
    // isVisible() is true only when every ancestor is shown as well, so the window must be shown
    // before the checks below can tell a hidden label from a visible one.
    window.show();
    const Form ui(header);
    EXPECT_EQ(header->objectName(), "HeaderWidget");
    EXPECT_TRUE(ui.lblMinimize->isVisible());
    EXPECT_FALSE(ui.lblClose->isVisible());
    EXPECT_FALSE(ui.label->isVisible());
    EXPECT_TRUE(ui.widget->isVisible());
    EXPECT_EQ(ui.lblMinimize->id(), 4);
    EXPECT_EQ(ui.lblClose->id(), 5);
    // The tooltips stay empty until retranslateUi() fills them; building the bar alone does not
    // set them.
    EXPECT_EQ(ui.lblMinimize->toolTip(), "");
    EXPECT_EQ(ui.lblClose->toolTip(), "");

    header->retranslateUi();
    EXPECT_EQ(ui.lblMinimize->toolTip(), "Minimieren");
    EXPECT_EQ(ui.lblClose->toolTip(), "Beenden");

    header->setTitel("Ebenen");
    EXPECT_EQ(header->titel(), "Ebenen");
}

TEST(HeaderWidget, LayoutsFollowTheScale)
{
    for (double scale : {1.0, 1.5, 2.0}) {
        // Each round needs its own services and a new bar, since the layout values are checked
        // right after construction.
        ScaleServices services(scale);
        HeaderWidget header;
        const Form ui(&header);
        // The scaled value is cut, not rounded: 5 * 1.5 = 7.5 gives 7, while the scales 1.0 and
        // 2.0 give 5 and 10.
        EXPECT_EQ(ui.horizontalLayout->spacing(), int(5 * scale)) << scale;
        EXPECT_EQ(ui.horizontalLayout->contentsMargins(),
                  QMargins(int(5 * scale), int(5 * scale), int(5 * scale), int(5 * scale)));
        EXPECT_EQ(ui.horizontalLayout_2->spacing(), int(5 * scale));
        EXPECT_EQ(ui.verticalLayout->spacing(), 0);
    }
}

TEST(HeaderWidget, StylesFromTheColourTable)
{
    ScaleServices services(1.0);
    // The colour table is shared by the whole process. It is emptied before the test and again at
    // its end so that no colours pass from one test to another.
    SCol::reset();
    QTemporaryDir dir;
    QFile file(dir.filePath("colors.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Each line holds a number, a tab and the red, green and blue parts. Entry 103 turns up below
    // as the background of both parts and entry 100 as the text colour of the label.
    file.write("100\t255,255,255\n103\t0,70,130\n");
    // Closing flushes the buffered text; init() reads the file by its name and would otherwise
    // miss it.
    file.close();
    SCol::init(file.fileName(), true);

    HeaderWidget header;
    header.initUi();
    EXPECT_EQ(Form(&header).widget->styleSheet(), "background-color: rgb(0, 70, 130)");
    EXPECT_EQ(Form(&header).label->styleSheet(),
              "background-color: rgb(0, 70, 130);color: rgb(255, 255, 255);"
              "font: 12pt \"Verdana\"; border: none;");
    SCol::reset();
}

TEST(HeaderWidget, LeftReleaseReachesThePanel)
{
    ScaleServices services(1.0);
    HeaderWidget header;
    Panel panel;
    header.connectTo(&panel);
    // A fresh bar keeps this label hidden, so it is shown here to be clicked.
    Form(&header).lblClose->show();
    header.show();
    QTest::mouseClick(Form(&header).lblMinimize, Qt::LeftButton);
    QTest::mouseClick(Form(&header).lblClose, Qt::LeftButton);
    QTest::mouseClick(Form(&header).lblClose, Qt::RightButton);
    // Three clicks but two ids: the right click on the close label adds no second 5.
    EXPECT_EQ(panel.clicked, (QList<int>{4, 5}));
}

TEST(ClickLabel, OneSignalPerLeftClick)
{
    QWidget parent;
    auto *label = new ClickLabel(&parent);
    label->setId(17);
    parent.show();
    QSignalSpy clicks(label, &ClickLabel::signalClicked);

    // Press and release are sent apart to look at the state between them: the label counts as
    // pressed while held, but the signal with its id comes only with the release.
    QTest::mousePress(label, Qt::LeftButton);
    EXPECT_TRUE(label->isPressed()) << "held down";
    EXPECT_EQ(clicks.count(), 0) << "reported at the release";
    QTest::mouseRelease(label, Qt::LeftButton);
    EXPECT_FALSE(label->isPressed());
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks.at(0).at(0).toInt(), 17);

    // Built by hand because the accepted flag is read from the event after delivery. QWidget's own
    // handler would ignore the event and let it pass to the parent, so the label must handle right
    // clicks without reporting them.
    QMouseEvent right(QEvent::MouseButtonPress, QPointF(2, 2), Qt::RightButton, Qt::RightButton,
                      Qt::NoModifier);
    QApplication::sendEvent(label, &right);
    EXPECT_TRUE(right.isAccepted()) << "a right click does not reach the parent";
    QMouseEvent rightUp(QEvent::MouseButtonRelease, QPointF(2, 2), Qt::RightButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(label, &rightUp);
    EXPECT_TRUE(rightUp.isAccepted());
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_FALSE(label->isPressed());
}

// With a second picture the pressed state outlasts the release and flips with each click, unlike
// the plain label above, which falls back at once. Both clicks still send the signal.
TEST(ClickLabel, SecondPictureMakesAToggle)
{
    QPixmap first(10, 10);
    QPixmap second(12, 10);
    ClickLabel label;
    label.setPixmap(first);
    label.setSecondPixmap(second);
    label.show();
    QSignalSpy clicks(&label, &ClickLabel::signalClicked);
    QTest::mouseClick(&label, Qt::LeftButton);
    EXPECT_TRUE(label.isPressed());
    QTest::mouseClick(&label, Qt::LeftButton);
    EXPECT_FALSE(label.isPressed());
    EXPECT_EQ(clicks.count(), 2);
    // The size hint takes the larger width of the two pictures, max(10, 12) = 12, plus 2, so the
    // label need not change its size when it toggles.
    EXPECT_EQ(label.sizeHint().width(), 12 + 2) << "the wider second picture counts";
}

} // namespace

#include "HeaderWidgetWidgetTest.moc"
