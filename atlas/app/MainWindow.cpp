/*
 * Sends shortcuts and window closing through closeEvent(), where interceptClose chooses between a
 * signal and a real close.
 */
#include "MainWindow.h"

#include <QCloseEvent>

MainWindow::MainWindow(const QString &name, QWidget *parent, Qt::WindowFlags flags)
    : ApplicationWindow(name.isEmpty() ? QStringLiteral("ApplicationWindow") : name, parent, flags)
{
    setObjectName(name);
    setShortcut(QStringLiteral("Esc"), SLOT(close()));
    setShortcut(QStringLiteral("Ctrl+W"), SLOT(close()));
}

void MainWindow::showWindow()
{
    ApplicationWindow::setVisible(true);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (interceptClose) {
        emit signalClose();
        // Without this the window would close although the shutdown has yet to run.
        event->ignore();
        return;
    }
    event->accept();
    ApplicationWindow::closeEvent(event);
}
