#pragma once

#include "UbersichtenWidget2.h"

#include <QRect>

// The map browser as the main window creates it: the window behaviour over the pages.
// It shows in front of the main window, closes through one road (Esc, Ctrl+W and its close
// button) that reports the closing to the main window, maximises to one screen and back, and, when it has no
// saved place, covers the middle half of the main window's width.
class VLUbersichtenWidget2 : public UbersichtenWidget2
{
    Q_OBJECT

public:
    explicit VLUbersichtenWidget2(QWidget *parent = nullptr);

    void centerToParent() override;
    void schliessen() override;

    // Shows the window, always at its normal size; raised only while the home panel is
    // hidden.
    void zeige();
    // Whether `zeige` raises the window: only while the main window's home panel is hidden,
    // so that the browser never covers it.
    bool raisesWhenShown() const;
    void maximizeWindowForScreen();
    // The geometry from before the last maximise; null before the first.
    QRect normalGeometry() const { return m_normalGeometry; }

signals:
    // The window closed through its own road; `name` is its object name.
    void signalClosed(const QString &name);

public slots:
    void slotShowMinMax();

private:
    QRect m_normalGeometry;
};
