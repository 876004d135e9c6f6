#include "DemoMainWindow.h"

#include "MoveZoomScene.h"
#include "VLMapManager.h"
#include "VLSkinManager.h"
#include "VLViewControl.h"
#include "VLViewObject.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGraphicsView>

DemoMainWindow::DemoMainWindow() = default;

DemoMainWindow::~DemoMainWindow()
{
    // The control goes first, so that it never reaches a half-destroyed window.
    m_control.reset();
    m_window.reset();
}

void DemoMainWindow::bringUp(const QSize &size, VLMapManager *catalogue)
{
    m_window = std::make_unique<VLSkinManager>(nullptr, nullptr);
    m_window->resize(size);
    m_window->mapView();
    m_control = std::make_unique<VLViewControl>();
    m_window->setMapManager(catalogue);
    m_control->setMapManager(catalogue);
    m_window->connectViewControl(m_control.get());
    m_control->initialize();
    // Shown only now, as the program shows its window once the view control stands: the
    // map view's resize on showing fits the first view's scene to the view. Shown before,
    // the scene kept its 1 x 1 rectangle and the single view drew (and pictured) nothing.
    m_window->show();
}

bool DemoMainWindow::waitUntilDrawn(int ms) const
{
    QDeadlineTimer deadline(ms);
    const auto busy = [this] {
        for (VLViewObject *view : { m_control->viewObject1(), m_control->viewObject2() }) {
            if (view && view->view() && view->view()->isVisible()
                && (view->scene()->isNewView() || view->scene()->isUpdateForCurrentLevel()))
                return true;
        }
        return false;
    };
    do {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    } while (busy());
    return true;
}
