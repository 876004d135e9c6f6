#include "VLSkinManager.h"

#include "BasisApplication.h"
#include "UbersichtenWidget2.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGraphicsView>

VLSkinManager::VLSkinManager(QWidget *parent, QObject *)
    : VLMainWidgetBasis(QStringLiteral("VLSkinManager"), parent)
{
}

void VLSkinManager::repaintRequest(bool painting)
{
    const QList<QGraphicsView *> views = findChildren<QGraphicsView *>();
    if (views.isEmpty() || views.first()->updatesEnabled() == painting)
        return;
    for (QGraphicsView *view : views)
        view->setUpdatesEnabled(painting);
}

void VLSkinManager::reset()
{
    m_normalView = true;
}

void VLSkinManager::deinitialize()
{
}

KartenbrowserState &VLSkinManager::saveLastState()
{
    m_lastState.clear();
    m_lastState.cleared = false;
    return m_lastState;
}

void VLSkinManager::slotInitialize()
{
    emit signalInitialized();
}

void VLSkinManager::slotStart()
{
    if (BasisApplication::hasLoadFileOnStartup()) {
        const QString file = BasisApplication::getLoadFileOnStartup();
        BasisApplication::removeLoadFileOnStartup();
        emit signalLoadSzene(file);
        return;
    }
    // Without a scene to open the user starts in the map browser.
    if (QAbstractButton *browser = topBarButtonGroup()->button(1))
        browser->setChecked(true);
}

void VLSkinManager::slotToolbarClicked(int)
{
}
