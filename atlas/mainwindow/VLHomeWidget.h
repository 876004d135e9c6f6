#pragma once

#include "HomeWidget.h"

// The home panel as the main window shows it: it keeps its whole geometry, is centred at
// half the main window's size while it has no place of its own, is left alone when the
// map panels are put back in place, and on closing releases the top bar's home button
// and lets the main window return to the map.
class VLHomeWidget : public HomeWidget
{
    Q_OBJECT

public:
    explicit VLHomeWidget(QWidget *parent = nullptr);

    void initialize(int) {}
    // Raises the panel and shows it on the page shown last.
    void zeige();
    // Releases the top bar's home button.
    void setClosed();

    void schliessen() override;
    void centerToParent() override;

public slots:
    void slotShowDownloadManager();

signals:
    // The top bar's home button is to be released; the main window does it.
    void signalHomeButtonReleased();
    // The panel has closed through its own road.
    void signalClosed(const QString &name);
};
