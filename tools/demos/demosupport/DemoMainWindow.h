#pragma once

#include <QSize>

#include <memory>

class VLMapManager;
class VLSkinManager;
class VLViewControl;

// The main window on its map view with the view control over it, brought up as the
// program does: `window()` and `control()` are null until bringUp().
class DemoMainWindow
{
public:
    DemoMainWindow();
    ~DemoMainWindow();

    // Starts the view control on a window of `size`, then shows the window on its map view.
    // The catalogue, when given, goes to both as the product hands it on.
    void bringUp(const QSize &size, VLMapManager *catalogue = nullptr);

    VLSkinManager *window() const { return m_window.get(); }
    VLViewControl *control() const { return m_control.get(); }

    // Runs the event loop until every shown map view has drawn its map; false after `ms`
    // milliseconds.
    bool waitUntilDrawn(int ms) const;

private:
    std::unique_ptr<VLSkinManager> m_window;
    std::unique_ptr<VLViewControl> m_control;
};
