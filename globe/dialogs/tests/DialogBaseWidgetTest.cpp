// The dialog base as a user meets it: folding to the title strip, the remembered and centred
// positions, dragging by the body, keys forwarded to the main widget, style sheets.
#include "ConnectWarnings.h"
#include "CQtStandardDialog.h"
#include "DragMoveCharm.h"
#include "GlobalBoxes.h"
#include "GlobalMetrics.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <memory>

// The main widget's side of the key forwarding: the slot every dialog connects to by name.
class KeyReceiver : public QWidget
{
    Q_OBJECT

public:
    QList<int> keys;

public slots:
    void SlotKeyPress(int key) { keys.append(key); }
};

namespace {

// A 300 x 200 test dialog: a title strip with a checkable minimise button over a line edit.
class TestDialog : public CQtStandardDialog
{
public:
    explicit TestDialog(QWidget *parent) : CQtStandardDialog(parent)
    {
        setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        headline = new QWidget(this);
        headline->setFixedHeight(kTitleHeight);
        hideButton = new QPushButton(headline);
        hideButton->setCheckable(true);
        edit = new QLineEdit(this);
        layout->addWidget(headline);
        layout->addWidget(edit);
        layout->addStretch();
        setGeometry(100, 40, 300, 200);
    }

    QWidget *headline;
    QPushButton *hideButton;
    QLineEdit *edit;
};

class DialogBaseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mPrevious = qInstallMessageHandler(FailOnConnectWarnings);
        dialog = std::make_unique<TestDialog>(&parent);
        GlobalSetWindow(1000, 800);
        SetGlobalRetinaScaleFactor(1.0f);
    }
    void TearDown() override
    {
        dialog.reset();
        qInstallMessageHandler(mPrevious);
        SetGlobalRetinaScaleFactor(2.0f);
    }

    KeyReceiver parent;
    std::unique_ptr<TestDialog> dialog;
    QtMessageHandler mPrevious = nullptr;
};

TEST_F(DialogBaseTest, MinimiseFoldsToTheTitleStripAndBack)
{
    dialog->SlotMinimize();
    EXPECT_EQ(dialog->geometry(), QRect(100, 40, 300, 19));
    EXPECT_TRUE(dialog->mMinimized);
    dialog->SlotMinimize();
    EXPECT_EQ(dialog->geometry(), QRect(100, 40, 300, 200));
    EXPECT_FALSE(dialog->mMinimized);

    dialog->SlotMaximize(); // not minimised: nothing
    EXPECT_EQ(dialog->height(), 200);

    // With a registered button: unchecked → nothing; checked → one click, which restores.
    int clicks = 0;
    QObject::connect(dialog->hideButton, &QPushButton::clicked, [&] {
        ++clicks;
        dialog->SlotMinimize();
    });
    dialog->mMinimizeButton = dialog->hideButton;
    dialog->hideButton->click(); // checks it and minimises
    ASSERT_TRUE(dialog->mMinimized);
    dialog->hideButton->setChecked(false);
    dialog->SlotMaximize();
    EXPECT_TRUE(dialog->mMinimized);
    dialog->hideButton->setChecked(true);
    dialog->SlotMaximize();
    EXPECT_EQ(clicks, 2);
    EXPECT_FALSE(dialog->mMinimized);
    EXPECT_EQ(dialog->height(), 200);
    EXPECT_FALSE(dialog->hideButton->isChecked());

    // Without a button SlotMaximize restores itself.
    dialog->mMinimizeButton = nullptr;
    dialog->SlotMinimize();
    dialog->SlotMaximize();
    EXPECT_EQ(dialog->geometry(), QRect(100, 40, 300, 200));
}

TEST_F(DialogBaseTest, CentringOverTheGlobeView)
{
    const struct {
        float width, height, scale;
        int dialogWidth;
        QPoint expected;
    } cases[] = {
        {1000, 800, 1, 300, {50, 300}},
        {2000, 1600, 2, 300, {275, 350}},
        {1000, 800, 1, 301, {50, 300}},
    };
    for (const auto &c : cases) {
        GlobalSetWindow(c.width, c.height);
        SetGlobalRetinaScaleFactor(c.scale);
        dialog->resize(c.dialogWidth, 200);
        dialog->mGeometry = QRect();
        dialog->showAtCenterPosition(-300, 0);
        EXPECT_EQ(dialog->pos(), c.expected) << c.width << " " << c.dialogWidth;
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(dialog->mGeometry.width(), 0);
    }
}

// The wait box, the on-screen keyboard and the symbol dialog are centred with an offset: on a
// small screen, or larger than its free area, the dialog reached past the screen's edges.
TEST_F(DialogBaseTest, CentredDialogsStayOnTheScreen)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_GE(area.height(), 500);
    const struct {
        int dx, height;
        QPoint expected;
    } cases[] = {
        {area.width(), 200, {area.right() + 1 - 300, 300}}, // pushed past the right edge
        {-area.width(), 200, {area.left(), 300}},           // past the left edge
        {0, area.height() + 100, {350, area.top()}},         // taller than the free area
    };
    for (const auto &c : cases) {
        dialog->resize(300, c.height);
        dialog->showAtCenterPosition(c.dx, 0);
        EXPECT_EQ(dialog->pos(), c.expected) << c.dx << " " << c.height;
    }
}

TEST_F(DialogBaseTest, FirstShownOnTheGlobeWindowBelowItsTopBar)
{
    // The globe window away from the screen's corner, with its 62-pixel top bar.
    KeyReceiver window;
    window.setGeometry(200, 150, 1000, 800);
    GlobalSetPanelHeight(62.0f);
    struct SCase { int dialogHeight; QPoint expected; };
    const SCase cases[] = {
        {200, {200 + 500 - 150, 150 + 400 - 100}},
        // Taller than the view: it keeps below the top bar rather than covering it.
        {900, {200 + 500 - 150, 150 + 62}},
    };
    for (const SCase &c : cases) {
        TestDialog unplaced(&window);
        unplaced.setAttribute(Qt::WA_Moved, false);
        unplaced.resize(300, c.dialogHeight);
        unplaced.show();
        EXPECT_EQ(unplaced.pos(), c.expected) << c.dialogHeight;
        unplaced.close();
        // Once shown it keeps its place, and the place it was closed at.
        unplaced.move(unplaced.pos() + QPoint(7, 9));
        unplaced.close();
        unplaced.show();
        EXPECT_EQ(unplaced.pos(), c.expected + QPoint(7, 9)) << c.dialogHeight;
    }
    // A dialog its owner placed opens there.
    TestDialog placed(&window);
    placed.move(30, 40);
    placed.show();
    EXPECT_EQ(placed.pos(), QPoint(30, 40));
    GlobalSetPanelHeight(0.0f);
}

TEST(DialogPlacement, KeptOnScreenMovesAsLittleAsItCan)
{
    const QRect area(0, 0, 1024, 740);
    const struct {
        QRect window;
        QPoint kept;
    } cases[] = {
        {QRect(320, 100, 384, 510), {320, 100}}, // inside: stays
        {QRect(320, 283, 384, 510), {320, 230}}, // lower part off the bottom: moved up
        {QRect(900, -20, 384, 510), {640, 0}},   // off the right and the top
        {QRect(-50, 300, 384, 510), {0, 230}},   // off the left and the bottom
        {QRect(100, 300, 384, 900), {100, 0}},   // taller than the area: its top on it
    };
    for (const auto &c : cases)
        EXPECT_EQ(CQtStandardDialog::KeptOnScreen(c.window, area), c.kept) << c.window.x() << "," << c.window.y();
    EXPECT_EQ(CQtStandardDialog::KeptOnScreen(QRect(5, 6, 10, 10), QRect()), QPoint(5, 6));
}

// On a low screen the remembered place of a dialog, or a taller page, put its lower part,
// with the size grip and the lowest buttons, below the screen's bottom edge.
TEST_F(DialogBaseTest, StaysOnTheScreenAtItsRememberedPlaceAndWhenItGrows)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_GT(area.height(), 300);
    dialog->resize(300, 200);
    dialog->mGeometry = QRect(100, area.bottom() - 50, 300, 200);
    dialog->showAtLastPosition(0, 0);
    EXPECT_EQ(dialog->geometry(), QRect(100, area.bottom() + 1 - 200, 300, 200));

    dialog->move(100, area.top() + 10);
    dialog->SetDialogHeight(area.height());
    EXPECT_EQ(dialog->geometry(), QRect(100, area.top(), 300, area.height()));
    dialog->move(100, area.bottom() + 1 - 260);
    dialog->SetDialogHeight(250); // shrinking moves nothing
    EXPECT_EQ(dialog->pos(), QPoint(100, area.bottom() + 1 - 260));

    // Folded, dragged down to the bottom edge and unfolded there.
    dialog->SlotMinimize();
    dialog->move(100, area.bottom() - 30);
    dialog->SlotMinimize();
    EXPECT_EQ(dialog->geometry(), QRect(100, area.bottom() + 1 - 250, 300, 250));
}

TEST_F(DialogBaseTest, RemembersWhereItWas)
{
    EXPECT_FALSE(dialog->LoadGeometry());
    EXPECT_EQ(dialog->pos(), QPoint(100, 40));

    dialog->showAtLastPosition(-300, 0);
    EXPECT_EQ(dialog->pos(), QPoint(50, 300));
    EXPECT_TRUE(dialog->isVisible());
    dialog->move(10, 10);
    dialog->showAtLastPosition(-300, 0); // visible: stays
    EXPECT_EQ(dialog->pos(), QPoint(10, 10));

    dialog->move(222, 111);
    dialog->close();
    EXPECT_FALSE(dialog->isVisible());
    dialog->move(0, 0);
    dialog->resize(280, 150);
    dialog->showAtLastPosition(-300, 0);
    EXPECT_EQ(dialog->geometry(), QRect(222, 111, 280, 150));

    TestDialog other(&parent);
    other.show(SPos{30, 20});
    EXPECT_EQ(other.pos(), QPoint(30, 20));
    other.show(SPos{400, 400});
    EXPECT_EQ(other.pos(), QPoint(30, 20));

    const SPos right = other.GetPos(10, 0);
    EXPECT_EQ(right.x, 30 + 300 - 1 + 10);
    dialog->setGeometry(100, 40, 300, 200);
    EXPECT_EQ(dialog->GetPos(10, 0).x, 409);
    EXPECT_EQ(dialog->GetPos(10, 0).y, 40);
    QWidget panel;
    panel.setGeometry(100, 40, 300, 200);
    CQtStandardDialog::SetWidgetSize(&panel, -1, 50);
    EXPECT_EQ(panel.geometry(), QRect(100, 40, 300, 50));
    int w = 0;
    CQtStandardDialog::GetWidgetSize(&panel, &w, nullptr);
    EXPECT_EQ(w, 300);
}

TEST_F(DialogBaseTest, KeysAreForwardedAndStillReachTheControl)
{
    dialog->InstallEventFilterRekursiv();
    dialog->show();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(dialog->edit, &press);
    EXPECT_EQ(parent.keys, QList<int>{Qt::Key_A});
    EXPECT_EQ(dialog->edit->text(), QStringLiteral("a"));

    dialog->mKeyPressEnabled = false;
    QKeyEvent again(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, QStringLiteral("b"));
    QApplication::sendEvent(dialog->edit, &again);
    EXPECT_EQ(parent.keys.size(), 1);

    // A parent without the slot: no connection, no warning.
    QWidget plain;
    TestDialog orphan(&plain);
    TestDialog none(nullptr);
}

void sendMouse(QWidget *widget, QEvent::Type type, QPoint global, Qt::MouseButton button, Qt::MouseButtons buttons,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier, bool *accepted = nullptr)
{
    QCursor::setPos(global);
    QMouseEvent event(type, widget->mapFromGlobal(global), global, button, buttons, modifiers);
    const bool delivered = QApplication::sendEvent(widget, &event);
    if (accepted)
        *accepted = delivered;
}

TEST_F(DialogBaseTest, DraggedByItsBody)
{
    dialog->show();
    dialog->show(); // the charm registers the dialog once
    EXPECT_TRUE(CQtStandardDialog::dragMoveCharm().isActiveOn(dialog.get()));
    const QPoint origin = dialog->pos();
    const QPoint start = dialog->mapToGlobal(QPoint(150, 100));
    sendMouse(dialog.get(), QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    sendMouse(dialog.get(), QEvent::MouseMove, start + QPoint(15, 7), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(dialog->pos(), origin + QPoint(15, 7));
    sendMouse(dialog.get(), QEvent::MouseButtonRelease, start + QPoint(15, 7), Qt::LeftButton, Qt::NoButton);

    const QPoint moved = dialog->pos();
    const QPoint again = dialog->mapToGlobal(QPoint(150, 100));
    sendMouse(dialog.get(), QEvent::MouseButtonPress, again, Qt::LeftButton, Qt::LeftButton, Qt::ControlModifier);
    sendMouse(dialog.get(), QEvent::MouseMove, again + QPoint(20, 20), Qt::NoButton, Qt::LeftButton,
              Qt::ControlModifier);
    EXPECT_EQ(dialog->pos(), moved);
}

TEST_F(DialogBaseTest, StyleSheetsReadAsLatin1)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("s.qss"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("QLabel { font-family: \"B\xe4r\"; }");
    file.close();
    const QByteArray name = QFile::encodeName(path);
    EXPECT_TRUE(CQtStandardDialog::InitStyleSheet(dialog.get(), name.constData()));
    EXPECT_EQ(dialog->styleSheet(), QStringLiteral("QLabel { font-family: \"B\u00e4r\"; }"));
    EXPECT_FALSE(CQtStandardDialog::InitStyleSheet(dialog.get(), "/nonexistent/x.qss"));
    EXPECT_EQ(dialog->styleSheet(), QStringLiteral("QLabel { font-family: \"B\u00e4r\"; }"));
    char *text = CQtStandardDialog::LoadStyleSheet(name.constData());
    ASSERT_NE(text, nullptr);
    delete[] text;
    EXPECT_EQ(CQtStandardDialog::LoadStyleSheet("/nonexistent/x.qss"), nullptr);
}

} // namespace

#include "DialogBaseWidgetTest.moc"
