#pragma once

#include "CStr.h"
#include "SPos.h"

#include <QRect>
#include <QWidget>

class DragMoveCharm;
class QAbstractButton;

// The base of the globe program's dialogs: frameless tool windows over the globe view that
// forward key presses to the main widget, fold to their 19-pixel title strip, remember where
// they were, appear centred over the view and are moved by dragging their body.
class CQtStandardDialog : public QWidget
{
    Q_OBJECT

public:
    // The height of the forms' title strip, all a minimised dialog shows.
    static constexpr int kTitleHeight = 19;

    explicit CQtStandardDialog(QWidget *parent);
    ~CQtStandardDialog() override = default;

    virtual void SetLanguage(ELanguage language) { mLanguage = language; }
    virtual void HideDialog() { hide(); }

    // Emits SignalKeyPress for key presses while forwarding is on; never consumes the event.
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Watches every child widget that exists now, then the dialog itself.
    void InstallEventFilterRekursiv();

    void SetDialogHeight(int height);
    void SaveGeometry() { mGeometry = geometry(); }
    // Moves to the remembered top-left; false (and no move) when nothing is remembered.
    bool LoadGeometry();
    // Remembers the geometry, then hides the dialog.
    bool close();

    // The point dx beyond the right edge, dy below the top.
    SPos GetPos(int dx, int dy) const;
    static SPos GetPos(const QWidget *widget);
    void SetPosition(int x, int y) { move(x, y); }
    void SetPosition(const CQtStandardDialog *other);
    void MoveRelative(int dx, int dy);
    static void MoveRelative(QWidget *widget, int dx, int dy);
    static void SetWidgetPosition(QWidget *widget, int x, int y);
    // A negative width or height keeps that dimension.
    static void SetWidgetSize(QWidget *widget, int width, int height);
    static void GetWidgetSize(QWidget *widget, int *width, int *height);

    // A dialog shown for the first time that nobody placed opens centred on the globe window.
    void show();
    // Places the dialog at `pos` the first time only; later the user's position stays.
    void show(const SPos &pos);
    void showAtLastPosition(int dx, int dy);
    void showAtCenterPosition(int dx, int dy);

    // Where a window of `window`'s size stands when it must not leave `area`: moved as little
    // as it can; one larger than the area keeps its top-left corner on it.
    static QPoint KeptOnScreen(const QRect &window, const QRect &area);

    // The file's bytes, NUL-terminated, for the caller to delete[]; null when unreadable.
    static char *LoadStyleSheet(const char *file);
    static bool InitStyleSheet(QWidget *widget, const char *file);
    static void SetButtonIcon(QAbstractButton *, const char *) {}
    static void InitMainStylesheet() {}

    // The one drag helper of all globe dialogs.
    static DragMoveCharm &dragMoveCharm();

signals:
    void SignalKeyPress(int key);

public slots:
    void SlotMinimize();
    void SlotMaximize();

public:
    bool mWasVisible = false;
    ELanguage mLanguage = ELANGUAGE_GERMAN;
    int mHeight = 0;
    bool mMinimized = false;
    bool mPositioned = false;
    bool mKeyPressEnabled = true;
    QWidget *mParent = nullptr;
    QRect mGeometry;
    QAbstractButton *mMinimizeButton = nullptr;

private:
    // Moves a dialog that is a window of its own back onto the free area of its screen.
    void KeepOnScreen();
    // Gives the dialog the smallest size its layout allows now rather than at its showing.
    void FitToLayout();
    // The top-left that centres the dialog on the globe window (offset by dx, dy), in screen
    // pixels; never above the window's top bar.
    QPoint CenterPosition(int dx, int dy) const;
};
