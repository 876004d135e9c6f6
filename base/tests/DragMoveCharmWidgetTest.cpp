/*
 * Drives a DragMoveCharm with synthetic mouse events and compares the window position before and
 * after. The fixture shows a frameless window, activates the charm on it and keeps one global
 * press point, to which each test adds its offsets. An EventSpy on the same window shows which
 * events still get past the charm.
 */
#include "DragMoveCharm.h"
#include "EventSpy.h"
#include "MouseEvents.h"

#include <gtest/gtest.h>

namespace {

using Types = QList<QEvent::Type>;
using M = MouseEvents;

class DragMoveCharmTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Without a frame, pos() and the corner set by setGeometry are the same point.
        window.setWindowFlags(Qt::FramelessWindowHint);
        window.setGeometry(100, 100, 200, 150);
        window.show();
        charm.activateOn(&window);
        // Taken once in global coordinates, because the window moves during a drag and a local
        // point would move with it.
        start = window.mapToGlobal(QPoint(20, 20));
    }

    // The delta counts from the press point, not from the previous event.
    void at(QEvent::Type type, QPoint delta, Qt::MouseButton button, Qt::MouseButtons buttons,
            Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        M::sendGlobal(&window, type, start + delta, button, buttons, modifiers);
    }

    // Declared first, so the window exists before the spy takes its address and outlives both spy
    // and charm.
    QWidget window;
    EventSpy spy{&window};
    DragMoveCharm charm;
    QPoint start;
};

TEST_F(DragMoveCharmTest, LeftDragMovesByTheMouseMovement)
{
    const QPoint origin = window.pos();
    at(QEvent::MouseButtonPress, QPoint(), Qt::LeftButton, Qt::LeftButton);
    at(QEvent::MouseMove, QPoint(13, 7), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(window.pos(), origin + QPoint(13, 7));
    // The offset replaces the earlier one: the window ends at (-4, 30) from its origin, not at the
    // sum (9, 37).
    at(QEvent::MouseMove, QPoint(-4, 30), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(window.pos(), origin + QPoint(-4, 30));
    at(QEvent::MouseButtonRelease, QPoint(-4, 30), Qt::LeftButton, Qt::NoButton);
    at(QEvent::MouseMove, QPoint(50, 50), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(window.pos(), origin + QPoint(-4, 30)) << "a release ends the drag";
    // The single MouseMove listed is the one sent after the release; the two moves of the drag are
    // missing.
    EXPECT_EQ(spy.types, (Types{QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                QEvent::MouseMove}))
        << "presses and releases pass on, moves of a drag are consumed";
}

TEST_F(DragMoveCharmTest, AnyReleaseEndsTheDrag)
{
    const QPoint origin = window.pos();
    at(QEvent::MouseButtonPress, QPoint(), Qt::LeftButton, Qt::LeftButton);
    // The right button is released while the left one is still reported as held, and the drag ends
    // all the same.
    at(QEvent::MouseButtonRelease, QPoint(), Qt::RightButton, Qt::LeftButton);
    at(QEvent::MouseMove, QPoint(10, 10), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(window.pos(), origin);
}

TEST_F(DragMoveCharmTest, ModifiersAndOtherButtonsMoveNothing)
{
    const QPoint origin = window.pos();
    at(QEvent::MouseButtonPress, QPoint(), Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier);
    at(QEvent::MouseMove, QPoint(10, 10), Qt::NoButton, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(window.pos(), origin);
    at(QEvent::MouseButtonPress, QPoint(), Qt::RightButton, Qt::RightButton);
    at(QEvent::MouseMove, QPoint(10, 10), Qt::NoButton, Qt::RightButton);
    EXPECT_EQ(window.pos(), origin);

    // A drag under way ignores moves with a modifier held.
    at(QEvent::MouseButtonPress, QPoint(), Qt::LeftButton, Qt::LeftButton);
    at(QEvent::MouseMove, QPoint(10, 10), Qt::NoButton, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(window.pos(), origin);
}

TEST_F(DragMoveCharmTest, SecondActivationChangesNothing)
{
    charm.activateOn(&window);
    const QPoint origin = window.pos();
    at(QEvent::MouseButtonPress, QPoint(), Qt::LeftButton, Qt::LeftButton);
    at(QEvent::MouseMove, QPoint(6, 3), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(window.pos(), origin + QPoint(6, 3)) << "moved once, not twice";

    // Deactivated in mid-drag without a release, so the next move with the left button held must
    // find no drag left over.
    charm.deactivateFrom(&window);
    at(QEvent::MouseMove, QPoint(30, 30), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(window.pos(), origin + QPoint(6, 3));
    EXPECT_FALSE(charm.isActiveOn(&window));
}

} // namespace
