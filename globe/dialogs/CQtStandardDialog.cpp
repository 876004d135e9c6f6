#include "CQtStandardDialog.h"

#include "CFileIO.h"
#include "DragMoveCharm.h"
#include "GlobalMetrics.h"
#include "GlobalTrace.h"
#include "MovedInside.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QMetaObject>
#include <QScreen>

#include <algorithm>
#include <sstream>

CQtStandardDialog::CQtStandardDialog(QWidget *parent)
    : QWidget(parent)
    , mParent(parent)
{
    // Connected by name like every dialog-to-main-widget link; a parent without the slot
    // (or no parent) simply gets no keys.
    if (parent && parent->metaObject()->indexOfSlot("SlotKeyPress(int)") >= 0)
        connect(this, SIGNAL(SignalKeyPress(int)), parent, SLOT(SlotKeyPress(int)));
}

bool CQtStandardDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (mKeyPressEnabled && event->type() == QEvent::KeyPress)
        emit SignalKeyPress(static_cast<QKeyEvent *>(event)->key());
    return QObject::eventFilter(watched, event);
}

void CQtStandardDialog::InstallEventFilterRekursiv()
{
    const QList<QWidget *> children = findChildren<QWidget *>();
    for (QWidget *child : children)
        child->installEventFilter(this);
    installEventFilter(this);
}

void CQtStandardDialog::SlotMinimize()
{
    GlobalDebug1("CQtStandardDialog::SlotMinimize START", 1);
    std::stringstream line;
    line << "Minimized=" << mMinimized;
    GlobalDebug1(line, 1);
    const QRect g = geometry();
    if (!mMinimized) {
        mHeight = g.height();
        setGeometry(QRect(g.left(), g.top(), g.width(), kTitleHeight));
        mMinimized = true;
    } else {
        // Unfolded near the bottom edge, its lower part would leave the screen.
        SetDialogHeight(mHeight);
        mMinimized = false;
    }
    GlobalDebug1("CQtStandardDialog::SlotMinimize OK", 1);
}

void CQtStandardDialog::SlotMaximize()
{
    if (!mMinimized)
        return;
    if (!mMinimizeButton)
        SlotMinimize();
    else if (mMinimizeButton->isChecked())
        mMinimizeButton->click(); // unchecks it; the subclass's connection restores
}

void CQtStandardDialog::SetDialogHeight(int height)
{
    const QRect g = geometry();
    setGeometry(QRect(g.left(), g.top(), g.width(), height));
    // A page that makes a shown dialog taller must not push its lower part off the screen.
    if (isVisible() && height > g.height())
        KeepOnScreen();
}

QPoint CQtStandardDialog::KeptOnScreen(const QRect &window, const QRect &area)
{
    if (area.isEmpty())
        return window.topLeft();
    return movedInside(window, area);
}

void CQtStandardDialog::KeepOnScreen()
{
    if (!isWindow())
        return;
    const QRect g = geometry();
    const QScreen *holder = QGuiApplication::screenAt(g.center());
    if (!holder)
        holder = screen();
    if (!holder)
        return;
    const QPoint place = KeptOnScreen(g, holder->availableGeometry());
    if (place != g.topLeft())
        move(place);
}

bool CQtStandardDialog::LoadGeometry()
{
    if (mGeometry.width() <= 0)
        return false;
    move(mGeometry.topLeft());
    return true;
}

bool CQtStandardDialog::close()
{
    SaveGeometry();
    return QWidget::close();
}

SPos CQtStandardDialog::GetPos(int dx, int dy) const
{
    const QRect g = geometry();
    return {g.right() + dx, g.top() + dy};
}

SPos CQtStandardDialog::GetPos(const QWidget *widget)
{
    const QRect g = widget->geometry();
    return {g.left(), g.top()};
}

void CQtStandardDialog::SetPosition(const CQtStandardDialog *other)
{
    move(other->geometry().topLeft());
}

void CQtStandardDialog::MoveRelative(int dx, int dy)
{
    const SPos pos = GetPos(dx, dy);
    move(pos.x, pos.y);
}

void CQtStandardDialog::MoveRelative(QWidget *widget, int dx, int dy)
{
    widget->move(widget->geometry().topLeft() + QPoint(dx, dy));
}

void CQtStandardDialog::SetWidgetPosition(QWidget *widget, int x, int y)
{
    widget->move(x, y);
}

void CQtStandardDialog::SetWidgetSize(QWidget *widget, int width, int height)
{
    const QRect g = widget->geometry();
    widget->setGeometry(QRect(g.left(), g.top(), width >= 0 ? width : g.width(), height >= 0 ? height : g.height()));
}

void CQtStandardDialog::GetWidgetSize(QWidget *widget, int *width, int *height)
{
    if (width)
        *width = widget->geometry().width();
    if (height)
        *height = widget->geometry().height();
}

DragMoveCharm &CQtStandardDialog::dragMoveCharm()
{
    static DragMoveCharm *charm = new DragMoveCharm; // kept for the whole run
    return *charm;
}

void CQtStandardDialog::show()
{
    dragMoveCharm().activateOn(this);
    // A window nobody placed would open at the screen's corner, over the globe window's title
    // and top bar, where the next clicks meant for them land in the dialog.
    if (isWindow() && !testAttribute(Qt::WA_Moved) && mGeometry.width() <= 0)
        move(CenterPosition(0, 0));
    QWidget::show();
}

void CQtStandardDialog::show(const SPos &pos)
{
    dragMoveCharm().activateOn(this);
    if (!mPositioned) {
        move(pos.x, pos.y);
        mPositioned = true;
    }
    QWidget::show();
}

QPoint CQtStandardDialog::CenterPosition(int dx, int dy) const
{
    const int windowWidth = int(GlobalWindowWidth());
    const int windowHeight = int(GlobalWindowHeightValue());
    const float scale = GlobalRetinaScaleFactor();
    const int x0 = dx + windowWidth / 2 - width() / 2;
    const int y0 = dy + windowHeight / 2 - height() / 2;
    // The whole sum, the dialog's own half size included, goes to logical pixels.
    QPoint position(int(float(x0) / scale), int(float(y0) / scale));
    // The dialog is a window of its own: centred on the globe window wherever that lies on
    // the screen, and never over its top bar.
    const QWidget *window = mParent ? mParent->window() : nullptr;
    if (window && window != this) {
        const QPoint origin = window->mapToGlobal(QPoint(0, 0));
        position += origin;
        position.setY(std::max(position.y(), origin.y() + int(GlobalPanelHeight() / scale)));
    }
    return position;
}

void CQtStandardDialog::FitToLayout()
{
    // The layout sets the window's smallest size only when it is activated, at the showing at
    // the latest: a dialog set lower than its controls need would grow downwards from where it
    // was placed, below the centre it was meant for.
    if (layout())
        layout()->activate();
}

void CQtStandardDialog::showAtLastPosition(int dx, int dy)
{
    if (isVisible())
        return;
    FitToLayout();
    // A remembered place, or the centre, may lie partly off a smaller screen (a 1024 x 768
    // projector), or the dialog has grown since: its lower part would be out of reach.
    if (mGeometry.width() > 0) {
        move(mGeometry.topLeft());
        KeepOnScreen();
    } else {
        move(CenterPosition(dx, dy));
        KeepOnScreen();
        mGeometry = geometry();
    }
    dragMoveCharm().activateOn(this);
    QWidget::show();
    raise();
}

void CQtStandardDialog::showAtCenterPosition(int dx, int dy)
{
    // Centred on a small screen, a dialog larger than its free area would reach past its edges.
    FitToLayout();
    move(CenterPosition(dx, dy));
    KeepOnScreen();
}

char *CQtStandardDialog::LoadStyleSheet(const char *file)
{
    int size = 0;
    return file ? CFileIO::ReadFile(file, &size) : nullptr;
}

bool CQtStandardDialog::InitStyleSheet(QWidget *widget, const char *file)
{
    char *text = LoadStyleSheet(file);
    if (!text)
        return false;
    widget->setStyleSheet(QString::fromLatin1(text));
    delete[] text;
    return true;
}
