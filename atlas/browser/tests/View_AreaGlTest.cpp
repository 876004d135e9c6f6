// The view area of a browser page: its map counter in both languages, the four views of
// its switch, and the one preview page of the program.
#include "Application.h"
#include "CfScene.h"
#include "CoverFlowFixture.h"
#include "PreviewScene.h"
#include "ViewSelection.h"
#include "ViewsWidgetUi2.h"

#include <QButtonGroup>
#include <QGraphicsView>
#include <QStackedWidget>

namespace {

// Gives each test a fresh view area inside a window of its own, with helpers that find the area's
// widgets by their object names.
class ViewArea : public testing::Test
{
protected:
    void SetUp() override { loadKnownColours(); }
    // The language is set by a static call and not on the area, so a test that switches to English
    // has to be followed by a return to German.
    void TearDown() override { Application::setLanguage(QStringLiteral("de")); }

    template <typename T = QWidget>
    static T *child(const QWidget &parent, const char *name)
    {
        // The search covers nested children too. A name that is not found records a failure but
        // still returns null, so a caller that uses the result at once would crash after the
        // message.
        T *found = parent.findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    template <typename T = QWidget>
    T *child(const char *name) const
    {
        return child<T>(area, name);
    }
    QLabel *counter() const { return child<QLabel>("lblCountText"); }
    QStackedWidget *stack() const { return child<QStackedWidget>("stackedWidget"); }
    QAbstractButton *button(const char *name) const { return child<QAbstractButton>(name); }

    CategoryServices services;
    QWidget window;
    // Declared after its parent window and so destroyed before it. In the other order the window
    // would try to delete this member as one of its children.
    ViewsWidgetUi2 area{&window};
};

TEST_F(ViewArea, TheCounterNamesTheMapOrTheNumberOfMaps)
{
    // A current number of 0 asks for the total alone, with its own singular: {0, 5} gives "5
    // Karten", while {3, 12} gives "Karte 3/12". With {-1, 0} the counter is hidden, which the
    // null texts stand for.
    const struct {
        int current, total;
        const char *german;
        const char *english;
    } cases[] = {
        {0, 1, "1 Karte", "1 map"},
        {0, 5, "5 Karten", "5 maps"},
        {3, 12, "Karte 3/12", "Map 3/12"},
        {-1, 0, nullptr, nullptr},
    };
    window.show();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.current);
        Application::setLanguage(QStringLiteral("de"));
        area.setCountText(c.current, c.total);
        EXPECT_EQ(counter()->isHidden(), c.german == nullptr);
        if (c.german) {
            EXPECT_EQ(counter()->text(), QString::fromUtf8(c.german));
        }
        // A language change rebuilds the counter from the numbers it was given.
        ASSERT_TRUE(Application::setLanguage(QStringLiteral("en")));
        // The new text need not be there when setLanguage() returns, so the wait keeps processing
        // events for up to ten seconds until it appears.
        if (c.english)
            EXPECT_TRUE(QTest::qWaitFor([&] { return counter()->text() == QString::fromUtf8(c.english); },
                                        10000))
                << counter()->text().toStdString();
        else
            EXPECT_TRUE(counter()->isHidden());
    }
}

TEST_F(ViewArea, EachViewShowsItsPageBarsAndButton)
{
    // Has to come before the table is used: the stack gets its third page, index 2, only through
    // this call. The last row repeats view 1 so that the way from the preview page back to the
    // cover flow is covered as well.
    area.addPreview();
    const struct {
        int view;
        bool bar, counter, titleStrip;
        QAbstractButton *checked;
        int page;
    } cases[] = {
        {0, true, false, false, button("btnShowList"), 1},
        {1, true, true, true, button("btnShowCoverflow"), 0},
        {2, true, false, true, button("btnShowPreviewLarge"), 2},
        {3, true, false, true, button("btnShowPreview"), 2},
        {1, true, true, true, button("btnShowCoverflow"), 0},
    };
    // Counts real page changes only. Views 2 and 3 share page 2, so the step between them must not
    // emit the signal; from a start on page 0 the five rows make four changes.
    QSignalSpy pages(stack(), &QStackedWidget::currentChanged);
    int changes = 0;
    int page = stack()->currentIndex();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.view);
        area.showViewSelection(c.view);
        // isHidden() reads the widget's own state and not whether its parents are on screen, which
        // matters because this test does not show the window.
        EXPECT_EQ(!child("wViewSelection")->isHidden(), c.bar);
        EXPECT_EQ(!counter()->isHidden(), c.counter);
        EXPECT_EQ(!child("wTitel")->isHidden(), c.titleStrip);
        EXPECT_TRUE(c.checked->isChecked());
        EXPECT_FALSE(c.checked->isHidden());
        EXPECT_EQ(area.view(), c.view);
        EXPECT_EQ(stack()->currentIndex(), c.page);
        changes += c.page != page ? 1 : 0;
        page = c.page;
    }
    EXPECT_EQ(pages.size(), changes);
    // Views outside 0 to 3 change nothing.
    area.showViewSelection(7);
    area.showViewSelection(-1);
    EXPECT_EQ(area.view(), 1);
    EXPECT_EQ(stack()->currentIndex(), 0);
}

TEST_F(ViewArea, TheSwitchReportsClicksOfKnownButtonsOnly)
{
    // A switch outside any view area starts with no button checked, reported as -1. An id without
    // a button must neither emit a click nor alter that.
    ViewSelection bare;
    EXPECT_EQ(bare.currentSelection(), -1);
    QSignalSpy clicked(bare.buttonGroup(), &QButtonGroup::idClicked);
    bare.button(7);
    EXPECT_TRUE(clicked.isEmpty());
    EXPECT_EQ(bare.currentSelection(), -1);

    QSignalSpy views(&area, &ViewsWidgetUi2::signalViewSelection);
    area.viewSelection()->button(7);
    area.viewSelection()->button(0);
    // One signal for two calls shows that id 7 stayed silent. This check also has to prove that a
    // signal came at all, since value() on an empty spy yields an invalid QVariant, which converts
    // to 0 as well.
    EXPECT_EQ(views.size(), 1);
    EXPECT_EQ(views.value(0).value(0).toInt(), 0);
    EXPECT_EQ(area.view(), 0);
    // The preview's way back is the cover flow.
    area.slotBack();
    EXPECT_EQ(area.view(), 1);
}

// Each test runs in a process of its own (ctest), so the program's one preview page is
// still to be added here.
TEST_F(ViewArea, ThePreviewPageIsAddedOncePerProgram)
{
    EXPECT_TRUE(button("btnShowPreviewLarge")->isHidden());
    area.addPreview();
    EXPECT_EQ(stack()->count(), 3);
    EXPECT_FALSE(button("btnShowPreviewLarge")->isHidden());
    EXPECT_TRUE(button("btnShowPreview")->isHidden());
    area.addPreview();
    EXPECT_EQ(stack()->count(), 3);

    // The first area already holds the page, so a second one keeps its two pages and its preview
    // button stays hidden.
    ViewsWidgetUi2 second;
    second.addPreview();
    EXPECT_EQ(child<QStackedWidget>(second, "stackedWidget")->count(), 2);
    EXPECT_TRUE(child<QAbstractButton>(second, "btnShowPreviewLarge")->isHidden());
}

TEST_F(ViewArea, TheCoverFlowAndThePreviewShareTheTitleLabel)
{
    EXPECT_EQ(area.mCfScene->titleLabel(), child<QLabel>("label"));
    EXPECT_EQ(child<QGraphicsView>("coverFlowView")->scene(), area.mCfScene);
    EXPECT_TRUE(child<QLabel>("label")->isHidden());
    EXPECT_EQ(child<QLabel>("label")->styleSheet(), QStringLiteral("font: \"Lucida Sans Unicode\", 12pt"));
    // Asked for without addPreview(), so the scene does not depend on the page being in the stack.
    // The second call must return the same object and not build another.
    PreviewScene *preview = area.previewScene();
    EXPECT_EQ(area.previewScene(), preview);
    EXPECT_EQ(preview->mTitleLabel.data(), child<QLabel>("label"));
    EXPECT_FLOAT_EQ(preview->upperZoomLimit(), 1.0f);
    EXPECT_FLOAT_EQ(preview->lowerZoomLimit(), 0.05f);
}

} // namespace
