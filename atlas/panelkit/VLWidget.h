#pragma once

#include <QList>
#include <QPointer>
#include <QRect>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <optional>

class DragMoveCharm;
class HeaderWidget;
class QSizeGrip;
class Settings;

// The base of every floating tool window of the atlas program: a frameless tool window
// over the main window that the user drags by its body, that keeps its place (or whole
// geometry) and its "moved" mark in a settings group named like the window, that is
// pulled back inside the main window when its centre ends up on no screen, and that can
// collapse to its title bar.
class VLWidget : public QWidget
{
    Q_OBJECT

public:
    // The flags are always exactly tool window and frameless, whatever the caller
    // passes; the window manager keeps stacking and focus, so dialogs can rise above.
    explicit VLWidget(const QString &name, QWidget *parent = nullptr, Qt::WindowFlags flags = {});
    ~VLWidget() override;

    void saveWindowState();
    void restoreWindowState();
    void checkPositionValid();
    // Pulls a window whose centre lies on no screen back inside the main window.
    void reposition();
    // Moves a shown window wholly into the available area of its screen.
    void keepInsideScreen();
    virtual void centerToParent();

    QVariant getSetting(const QString &key, const QVariant &defaultValue = QVariant()) const;
    void saveSetting(const QString &key, const QVariant &value);
    void beginSettingGroup(const QString &group);
    void endSettingGroup();

    // Whether a screen holds the point (edges included); the first such screen's index
    // goes to `screen`.
    bool testPointOnScreens(int x, int y, int *screen = nullptr) const;
    void toFront();

    // The main window the panel is placed over: the one handed in, else the nearest atlas
    // frame among the panel's parents; null when there is neither.
    void setMainWindow(QWidget *window) { m_mainWindow = window; }
    QWidget *mainWindow() const;
    // The main window's panel area (a window that is not the atlas frame gives its
    // geometry) and header height; a null rectangle and 0 without a main window.
    virtual QRect mainRect() const;
    virtual int mainHeaderHeight() const;

    // Collapses the window to its title bar or restores it.
    void minMaxWidget(HeaderWidget *header, QWidget *content, int headerHeight, bool keepWidth);

    void mousePress(QMouseEvent *event);
    void mouseMove(QMouseEvent *event);
    void mouseRelease(QMouseEvent *event);

    bool eventFilter(QObject *object, QEvent *event) override;

    // The screens `testPointOnScreens` tries, in order, and the areas `keepInsideScreen`
    // keeps windows in; the application's when unset. For tests, which cannot arrange
    // real screens.
    static void setScreenGeometries(std::function<QList<QRect>()> screens);

    Settings *settings = nullptr;
    DragMoveCharm *dragCharm = nullptr;
    QSizeGrip *sizeGrip = nullptr;
    QString groupName;
    bool plainVisibility = true;
    bool keepPosition = false;
    bool rememberState = true;
    bool fullGeometry = false;
    bool centreWhenUnplaced = false;
    bool raiseOnPress = true;
    bool collapsed = false;
    int savedMinimumHeight = 0;
    std::optional<int> savedHeight;
    std::optional<int> savedWidth;
    bool moved = false;
    // Whether the last restore centred the window over the main window for want of a
    // stored place.
    bool centredUnplaced = false;
    bool leftPressed = false;
    bool pressInside = false;
    int borderWidth = 2;

private:
    void centreUnplaced();
    // Whether the window, once shown where it stands, would show nothing of itself.
    bool wouldShowNothing() const;

    QPointer<QWidget> m_mainWindow;

public slots:
    void setVisible(bool visible) override;
    virtual void showWindow();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
};
