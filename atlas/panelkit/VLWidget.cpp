#include "VLWidget.h"

#include "ApplicationServices.h"
#include "DragMoveCharm.h"
#include "HeaderWidget.h"
#include "MovedInside.h"
#include "Settings.h"
#include "MainWindow.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QSizeGrip>
#include <QStyle>

namespace {

std::function<QList<QRect>()> &screenSource()
{
    static std::function<QList<QRect>()> source;
    return source;
}

QList<QRect> screenGeometries()
{
    if (screenSource())
        return screenSource()();
    QList<QRect> geometries;
    for (QScreen *screen : QGuiApplication::screens())
        geometries.append(screen->geometry());
    return geometries;
}

// No bypass-window-manager hint: on X11 it makes the panel an override-redirect window,
// which the window manager cannot stack dialogs above and Qt never gives the keyboard.
// The areas a window may take: the screens without task bars and docks.
QList<QRect> availableScreenAreas()
{
    if (screenSource())
        return screenSource()();
    QList<QRect> areas;
    for (QScreen *screen : QGuiApplication::screens())
        areas.append(screen->availableGeometry());
    return areas;
}

// The area of the screen a window belongs to: the one holding its centre, else the one
// it overlaps most.
QRect areaFor(const QRect &window)
{
    const QList<QRect> areas = availableScreenAreas();
    QRect best;
    int bestOverlap = -1;
    for (const QRect &area : areas) {
        if (area.contains(window.center()))
            return area;
        const QRect overlap = area.intersected(window);
        const int size = overlap.isEmpty() ? 0 : overlap.width() * overlap.height();
        if (size > bestOverlap) {
            bestOverlap = size;
            best = area;
        }
    }
    return best;
}

constexpr Qt::WindowFlags kFloatingFlags = Qt::Tool | Qt::FramelessWindowHint;

} // namespace

VLWidget::VLWidget(const QString &name, QWidget *parent, Qt::WindowFlags flags)
    : QWidget(parent, flags)
    , groupName(name)
{
    setObjectName(name);
    settings = new Settings(name);
    setWindowFlags(kFloatingFlags);
    // A tool window shown without taking the focus is never the active window: its
    // buttons must explain themselves all the same.
    setAttribute(Qt::WA_AlwaysShowToolTips);
    // A changed resolution or a new screen can leave the window partly outside.
    auto watch = [this](QScreen *screen) {
        connect(screen, &QScreen::availableGeometryChanged, this, &VLWidget::keepInsideScreen);
    };
    for (QScreen *screen : QGuiApplication::screens())
        watch(screen);
    connect(qGuiApp, &QGuiApplication::screenAdded, this, watch);
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, &VLWidget::keepInsideScreen);
    dragCharm = new DragMoveCharm;
    dragCharm->activateOn(this);
    // Installed after the charm's filter, so Qt asks this one first and it sees every
    // move before the charm consumes the moves of a drag.
    installEventFilter(this);
}

VLWidget::~VLWidget()
{
    delete sizeGrip;
    delete settings;
    delete dragCharm;
}

void VLWidget::setScreenGeometries(std::function<QList<QRect>()> screens)
{
    screenSource() = std::move(screens);
}

void VLWidget::setVisible(bool visible)
{
    if (plainVisibility) {
        QWidget::setVisible(visible);
        if (visible)
            toFront();
        return;
    }
    const bool wasVisible = isVisible();
    if (rememberState && !visible)
        saveWindowState();
    // The window takes its place and size before it is shown. Placed only afterwards, it
    // was mapped where and as large as it stood (the home panel at its form's size), and in
    // some starts under load stayed so. Polished first, so its size hint is its shown one.
    if (rememberState && visible && !wasVisible) {
        ensurePolished();
        restoreWindowState();
    }
    QWidget::setVisible(visible);
    if (rememberState && visible && wasVisible)
        toFront();
}

void VLWidget::showWindow()
{
    setVisible(true);
}

void VLWidget::saveWindowState()
{
    if (fullGeometry) {
        settings->setValue(QStringLiteral("Geometry"), saveGeometry());
        settings->setValue(QStringLiteral("rect"), geometry());
    } else {
        settings->setValue(QStringLiteral("pos"), geometry().topLeft());
    }
    settings->setValue(QStringLiteral("moved"), moved);
}

void VLWidget::restoreWindowState()
{
    moved = settings->value(QStringLiteral("moved"), false).toBool();
    centredUnplaced = false;
    if (fullGeometry) {
        const QByteArray block = settings->value(QStringLiteral("Geometry"), QByteArray()).toByteArray();
        const QRect rect = settings->value(QStringLiteral("rect"), QRect()).toRect();
        if (!block.isEmpty()) {
            if (rect.isNull())
                restoreGeometry(block);
            else
                setGeometry(rect);
            if (geometry().topLeft() == QPoint(0, 0))
                centreUnplaced();
        } else if (centreWhenUnplaced) {
            centreUnplaced();
        }
    } else {
        const QPoint pos = settings->value(QStringLiteral("pos"), QPoint(0, 0)).toPoint();
        if (pos != QPoint(0, 0))
            move(pos);
        else if (centreWhenUnplaced && !mainRect().isNull())
            centreUnplaced();
    }
    checkPositionValid();
}

void VLWidget::centreUnplaced()
{
    centerToParent();
    centredUnplaced = true;
}

bool VLWidget::wouldShowNothing() const
{
    // Asked before the window is shown, when it has no visible region yet: a window shows
    // nothing without a size, a panel inside another widget also when it lies outside it.
    if (rect().isEmpty())
        return true;
    return !isWindow() && parentWidget() && !parentWidget()->rect().intersects(geometry());
}

void VLWidget::checkPositionValid()
{
    if (wouldShowNothing()) {
        centreUnplaced();
        return;
    }
    QPoint stored = settings->value(QStringLiteral("pos"), QPoint(0, 0)).toPoint();
    const QRect rect = settings->value(QStringLiteral("rect"), QRect()).toRect();
    if (!rect.isNull())
        stored += rect.topLeft();
    if (!testPointOnScreens(stored.x(), stored.y()))
        move(mainRect().topLeft());
}

void VLWidget::reposition()
{
    if (keepPosition || !parentWidget())
        return;
    const QRect g = geometry();
    const QPoint centre((g.left() + g.right()) / 2, (g.top() + g.bottom()) / 2);
    // A window is lost when its centre is on no screen; a panel that lives inside another
    // widget (its geometry is in that widget's coordinates) when its centre has left it.
    if (isWindow() ? testPointOnScreens(centre.x(), centre.y()) : parentWidget()->rect().contains(centre))
        return;
    const double s = ApplicationServices::currentScale();
    const double m = 5 * s;
    const QRect main = mainRect();
    double x = g.left();
    if (main.left() + m > g.left())
        x = main.left() + m;
    if (g.right() > main.right() - 4)
        x = main.right() + 1 - m - g.width();
    double y = g.top();
    if (main.top() + m > g.top())
        y = main.top() + m + mainHeaderHeight();
    if (g.bottom() > main.bottom() + 1 - m)
        y = main.bottom() + 1 - m - g.height();
    move(int(x), int(y));
}

void VLWidget::keepInsideScreen()
{
    if (!isWindow() || !isVisible())
        return;
    const QRect g = geometry();
    const QRect area = areaFor(g);
    if (area.isNull() || area.contains(g))
        return;
    move(movedInside(g, area));
}

void VLWidget::centerToParent()
{
    const QRect main = mainRect();
    if (main.isNull())
        return;
    setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, sizeHint(), main));
}

QVariant VLWidget::getSetting(const QString &key, const QVariant &defaultValue) const
{
    return settings->value(key, defaultValue);
}

void VLWidget::saveSetting(const QString &key, const QVariant &value)
{
    settings->setValue(key, value);
}

void VLWidget::beginSettingGroup(const QString &group)
{
    settings->beginGroup(group);
}

void VLWidget::endSettingGroup()
{
    settings->endGroup();
}

bool VLWidget::testPointOnScreens(int x, int y, int *screen) const
{
    const QList<QRect> screens = screenGeometries();
    for (int i = 0; i < screens.size(); ++i) {
        if (screens.at(i).contains(x, y)) {
            if (screen)
                *screen = i;
            return true;
        }
    }
    return false;
}

void VLWidget::toFront()
{
    activateWindow();
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    raise();
}

QWidget *VLWidget::mainWindow() const
{
    if (m_mainWindow)
        return m_mainWindow;
    for (QWidget *ancestor = parentWidget(); ancestor; ancestor = ancestor->parentWidget())
        if (auto *frame = qobject_cast<MainWindow *>(ancestor))
            return frame;
    return nullptr;
}

QRect VLWidget::mainRect() const
{
    const QWidget *main = mainWindow();
    if (const auto *frame = qobject_cast<const MainWindow *>(main))
        return frame->mainWidgetRect();
    return main ? main->geometry() : QRect();
}

int VLWidget::mainHeaderHeight() const
{
    const auto *frame = qobject_cast<const MainWindow *>(mainWindow());
    return frame ? frame->mainHeaderHeight() : 0;
}

void VLWidget::minMaxWidget(HeaderWidget *header, QWidget *content, int headerHeight, bool keepWidth)
{
    if (collapsed) {
        collapsed = false;
        if (header)
            header->setResized(false);
        if (content)
            content->show();
        if (sizeGrip)
            sizeGrip->show();
        resize(savedWidth.value_or(width()), savedHeight.value_or(height()));
        setMinimumHeight(savedMinimumHeight);
        updateGeometry();
        return;
    }
    collapsed = true;
    if (header)
        header->setResized(true);
    savedWidth = width();
    savedHeight = height();
    if (content)
        content->hide();
    if (sizeGrip)
        sizeGrip->hide();
    savedMinimumHeight = minimumHeight();
    setMinimumHeight(int(headerHeight + 4 * ApplicationServices::currentScale()));
    resize(keepWidth ? width() : 0, 0);
}

void VLWidget::mousePress(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    moved = false;
    leftPressed = true;
    const QRect inner(QPoint(borderWidth, borderWidth), QPoint(width() - 1 - borderWidth, height() - 1 - borderWidth));
    if (inner.contains(event->pos()))
        pressInside = true;
    if (raiseOnPress)
        toFront();
}

void VLWidget::mouseMove(QMouseEvent *)
{
    if (leftPressed && pressInside)
        moved = true;
}

void VLWidget::mouseRelease(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    leftPressed = false;
    pressInside = false;
}

bool VLWidget::eventFilter(QObject *object, QEvent *event)
{
    if (object == this) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            mousePress(static_cast<QMouseEvent *>(event));
            break;
        case QEvent::MouseMove:
            mouseMove(static_cast<QMouseEvent *>(event));
            break;
        case QEvent::MouseButtonRelease:
            mouseRelease(static_cast<QMouseEvent *>(event));
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(object, event);
}

void VLWidget::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    reposition();
    keepInsideScreen();
}

void VLWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (sizeGrip) {
        const QSize hint = sizeGrip->sizeHint();
        sizeGrip->setGeometry(width() - hint.width(), height() - hint.height(), hint.width(), hint.height());
    }
    keepInsideScreen();
}

void VLWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    reposition();
    keepInsideScreen();
}
