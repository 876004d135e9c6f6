#pragma once

#include "ApplicationWindow.h"

// The base of the atlas main window. Esc, Ctrl+W and the window's close button do not
// close it: while `interceptClose` is set, a close request only emits signalClose(), so
// that closing goes through the program's orderly shutdown, which clears the flag and
// then closes the window itself.
class MainWindow : public ApplicationWindow
{
    Q_OBJECT

public:
    // An empty name keeps the settings under "ApplicationWindow"; the object name is the
    // name as given.
    explicit MainWindow(const QString &name, QWidget *parent = nullptr,
                        Qt::WindowFlags flags = Qt::WindowFlags());

    bool interceptClose = true;

    // Where the floating panels are placed: the whole window here; the atlas frame keeps
    // a header and borders of its own out of it.
    virtual QRect mainWidgetRect() const { return geometry(); }
    // The height of that header above the panels' area.
    virtual int mainHeaderHeight() const { return 0; }

public slots:
    void showWindow() override;

signals:
    void signalClose();

protected:
    void closeEvent(QCloseEvent *event) override;
};
