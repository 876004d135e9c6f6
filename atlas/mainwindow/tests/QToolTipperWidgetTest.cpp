#include "QToolTipper.h"

#include <gtest/gtest.h>

#include <QHelpEvent>
#include <QMouseEvent>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QToolTip>

namespace {

// A table of two rows; the first name carries a tool-tip text, the second cell none.
class QToolTipperTest : public testing::Test
{
protected:
    void SetUp() override
    {
        model.setColumnCount(2);
        auto *named = new QStandardItem("Frankfurt a. M.");
        named->setToolTip("Frankfurt am Main, Hessen");
        model.appendRow({named, new QStandardItem("732 688")});
        model.appendRow({new QStandardItem("Kiel"), new QStandardItem("246 601")});
        view.setModel(&model);
        view.setGeometry(40, 40, 400, 300);
        tipper = new QToolTipper(&view);
        view.viewport()->installEventFilter(tipper);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    }

    void TearDown() override
    {
        QToolTip::hideText();
        tipHidden();
    }

    // The tip hides after a short delay of its own.
    static bool tipHidden() { return QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 10000); }

    QPoint cellCentre(int row, int column) { return view.visualRect(model.index(row, column)).center(); }

    // What the filter answers to a tool-tip event at a viewport position.
    bool toolTipAt(QPoint at)
    {
        QHelpEvent event(QEvent::ToolTip, at, view.viewport()->mapToGlobal(at));
        return tipper->eventFilter(view.viewport(), &event);
    }

    void moveTo(QPoint at)
    {
        QMouseEvent move(QEvent::MouseMove, at, view.viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &move);
    }

    QStandardItemModel model;
    QTableView view;
    QToolTipper *tipper = nullptr;
};

TEST_F(QToolTipperTest, ShowsTheCellsTextBoundToTheCell)
{
    EXPECT_TRUE(toolTipAt(cellCentre(0, 0)));
    ASSERT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), "Frankfurt am Main, Hessen");

    // Moving within the cell keeps the tip; leaving the cell ends it.
    moveTo(cellCentre(0, 0) + QPoint(3, 1));
    EXPECT_TRUE(QToolTip::isVisible());
    moveTo(cellCentre(1, 0));
    EXPECT_TRUE(tipHidden());
}

TEST_F(QToolTipperTest, CellWithoutTextHidesTheTip)
{
    ASSERT_TRUE(toolTipAt(cellCentre(0, 0)));
    ASSERT_TRUE(QToolTip::isVisible());
    EXPECT_TRUE(toolTipAt(cellCentre(0, 1)));
    EXPECT_TRUE(tipHidden());
}

TEST_F(QToolTipperTest, EmptyAreaAndOtherEventsAreNotConsumed)
{
    const QRect lastRow = view.visualRect(model.index(1, 0));
    EXPECT_FALSE(toolTipAt(QPoint(lastRow.center().x(), lastRow.bottom() + 40)));
    QEvent other(QEvent::Enter);
    EXPECT_FALSE(tipper->eventFilter(view.viewport(), &other));
    // An object that is not a viewport of an item view.
    QWidget plain;
    QHelpEvent event(QEvent::ToolTip, QPoint(1, 1), QPoint(1, 1));
    EXPECT_FALSE(tipper->eventFilter(&plain, &event));
}

} // namespace
