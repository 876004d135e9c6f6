/*
 * Checks the dialog frame that VLStandardUI builds: how its areas nest, how the inner margins
 * follow the scale, which areas get a background and whether retranslation reaches the title bar.
 * Each test creates a FrameServices first, since its constructor installs it as the application
 * services, and only then builds the dialog on top of it. The colours come from a table that SetUp
 * loads and TearDown drops again.
 */
#include "ApplicationServices.h"
#include "ClickLabel.h"
#include "HeaderWidget.h"
#include "SCol.h"
#include "VLStandardUI.h"
#include "VelmoraResources.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QLayout>

namespace {

// The scale is the one value a test can vary here; parent widget and message widget are null, so
// the dialogs stand alone.
class FrameServices : public ApplicationServices
{
public:
    explicit FrameServices(double scale) : m_scale(scale)
    {
        initVelmoraResources();
        install(this);
    }
    // Clears the installed pointer before this object is gone. Locals are destroyed in reverse
    // order, so a dialog declared after the services is gone by then.
    ~FrameServices() override { install(nullptr); }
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

class Dialog : public QDialog, public VLStandardUI
{
public:
    Dialog() { setupMyUi(this); }
};

class StandardFrameTest : public testing::Test
{
protected:
    // The fixture table of the look-and-feel tests: id N is rgb(N / 10, N % 10, 200).
    void SetUp() override { SCol::init(QStringLiteral(VELMORA_SOURCE_DIR "/atlas/style/tests/data/colors.txt"), true); }
    void TearDown() override { SCol::reset(); }
};

TEST_F(StandardFrameTest, FrameOfNestedAreasWithScaledInnerMargins)
{
    for (const double scale : {1.0, 1.5, 2.0}) {
        FrameServices services(scale);
        Dialog dialog;
        EXPECT_EQ(dialog.objectName(), "VLStandardUI");
        EXPECT_EQ(dialog.size(), QSize(334, 305));
        // The cast cuts off the fraction: scale 1.5 still gives a margin of 1, and 2.0 gives 2.
        const int m = int(scale);
        EXPECT_EQ(dialog.verticalLayout_1->contentsMargins(), QMargins(0, 0, 0, 0));
        EXPECT_EQ(dialog.verticalLayout_6->contentsMargins(), QMargins(m, m, m, m)) << scale;
        EXPECT_EQ(dialog.verticalLayout_4->contentsMargins(), QMargins(m, m, m, m)) << scale;
        EXPECT_EQ(dialog.verticalLayout->contentsMargins(), QMargins(0, 0, 0, 0));
        ASSERT_NE(dialog.header, nullptr);
        QWidget *bar = dialog.header->titleBarWidget();
        EXPECT_EQ(bar->objectName(), "header");
        EXPECT_EQ(bar->parentWidget(), dialog.widget_2);
        EXPECT_EQ(dialog.mainwidget->parentWidget(), dialog.widget_2);
        EXPECT_EQ(dialog.widget_2->parentWidget(), dialog.widget);
        EXPECT_EQ(dialog.widget->parentWidget(), dialog.widget1);
        EXPECT_EQ(dialog.verticalLayout->indexOf(bar), 0);
        EXPECT_EQ(dialog.verticalLayout->indexOf(dialog.mainwidget), 1);
    }
    // The name "VLStandardUI" is given only to an object without one; a name set before setup has
    // to survive.
    FrameServices services(1.0);
    QDialog named;
    named.setObjectName("ownname");
    Ui_Interface form;
    form.setupMyUi(&named);
    EXPECT_EQ(named.objectName(), "ownname");
}

TEST_F(StandardFrameTest, StylingColoursTheTwoFrameAreasOnly)
{
    for (const double scale : {1.0, 1.5}) {
        FrameServices services(scale);
        Dialog dialog;
        dialog.initUi();
        // The second call shows that styling can be repeated with the same result.
        dialog.initUi();
        // By the table's rule rgb(11, 0, 200) is id 110, the next colour is id 100 and that of the
        // title bar is id 103.
        EXPECT_EQ(dialog.widget1->styleSheet(), "background-color: rgb(11, 0, 200)");
        EXPECT_EQ(dialog.widget->styleSheet(), "background-color: rgb(10, 0, 200)");
        EXPECT_TRUE(dialog.widget_2->styleSheet().isEmpty());
        EXPECT_TRUE(dialog.mainwidget->styleSheet().isEmpty());
        // The title bar styled itself.
        EXPECT_EQ(dialog.header->titleBarWidget()->findChild<QWidget *>("widget")->styleSheet(),
                  "background-color: rgb(10, 3, 200)");
    }
}

TEST_F(StandardFrameTest, RetranslationReachesTheTitleBar)
{
    FrameServices services(1.0);
    Dialog dialog;
    auto *minimize = dialog.header->titleBarWidget()->findChild<ClickLabel *>("lblMinimize");
    auto *close = dialog.header->titleBarWidget()->findChild<ClickLabel *>("lblClose");
    // Setup alone leaves the tool tips empty; retranslateUi has to fill them, and it manages
    // without a widget argument.
    EXPECT_TRUE(minimize->toolTip().isEmpty());
    dialog.retranslateUi(nullptr);
    EXPECT_EQ(minimize->toolTip(), "Minimieren");
    EXPECT_EQ(close->toolTip(), "Beenden");
}

} // namespace
